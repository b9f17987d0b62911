#pragma once
// Every learner and career level record, read from assets/data/levels.json. The main menu reads
// the learner records for its level list; the gameplay scene builder reads each record with its
// layout (level_layout.h) to build the level objects; the level manager of each level object
// holds its record. Both scenes take the file from SharedLevelFile (level_file.h), read once.
//
// File format (one JSON object):
//
//   {
//     "levels": [
//       {
//         "ModeNumber": 0,                     required int 0..5: 0 learner, 1 pick-and-drop,
//                                              2 air drop, 3 rescue, 4 racing, 5 bonus
//         "LevelNumber": 1,                    required int: one-based number within its mode;
//                                              the k-th record of a mode in file order must be k
//         "LevelSprite": "ui/levels/l1.png",   optional string, default "": tile picture
//         "LevelNumberSprite": "ui/n/1.png",   optional string, default "": tile number picture
//         "MaxLevelTime": 120,                 required int >= 0: seconds, sets the star rating
//         "Gold": 100, "Xp": 20, "Wing": 5,    required ints >= 0: paid on completion
//         "isUnlocked": 1,                     optional 0 or 1, default 1 (learner records take
//                                              it from the store instead)
//         "MainMenuAirplaneModel": "trainer",  optional string, default "": model id shown in the menu
//         "GameplayAirplane": "trainer",       optional string, default "": model id flown when the
//                                              level places no aircraft of its own
//         "LevelObjective": "Take off ...",    required string: shown before the flight
//         "layout": { ... }                    the level's objects (start point, checkpoints,
//                                              opponents, ...), read by LevelLayouts, not here
//       }
//     ],
//     ...                                      other top-level members belong to the scene
//                                              builder (free-flight maps, prizes) and are not read here
//   }
//
// Any other member of a level record, a wrong type, a value out of range or a number out of order
// is a data::DataError naming the file and the JSON pointer of the bad value.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/data_node.h"
#include "gameplay/level_details.h"

namespace sky {

class LevelCatalog {
public:
  static constexpr int kModeCount = 6;  // modes 0..5 have records; free flight has none

  // Reads and checks the file; data::DataError on any fault.
  static LevelCatalog Load(const std::filesystem::path& file);
  // The same from text; `fileName` names it in errors.
  static LevelCatalog Parse(std::string_view jsonText, const std::string& fileName);
  // The same from the file's parsed root.
  static LevelCatalog Read(const data::DataNode& root);

  // The records of a mode in level order (index = LevelNumber - 1); empty for free flight and
  // unknown modes.
  const std::vector<LevelDetails>& Levels(int mode) const;
  // Record `index` (zero-based) of `mode`, or null.
  const LevelDetails* Find(int mode, int index) const;

private:
  std::array<std::vector<LevelDetails>, kModeCount> byMode_;
};

}  // namespace sky
