#pragma once
// assets/data/levels.json as the scenes use it: the level records and their layouts, taken from
// one parse of the file the first time a scene asks and kept for the rest of the process (the
// menu and the gameplay scene are rebuilt at every load; the file does not change meanwhile).

#include "content/level_catalog.h"
#include "content/level_layout.h"

namespace sky {

struct LevelFile {
  LevelCatalog catalog;
  LevelLayouts layouts;

  // Both parts from the file's parsed root; data::DataError on any fault.
  static LevelFile Read(const data::DataNode& root);
};

// The shipped file, or null when it is missing or bad (said once, in one error line naming the
// file and the bad value: the menu then lists no learner levels and the gameplay scene has none).
const LevelFile* SharedLevelFile();

}  // namespace sky
