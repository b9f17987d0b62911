#pragma once

// How a save written by an earlier version of the game is brought up to the current layout.

#include <cstdint>
#include <span>

namespace sky {

// One step of the save file's history: SQL that turns a file of version `from` into one of
// version `from + 1`. It runs inside the migration's transaction, so it must not BEGIN or COMMIT.
struct StoreMigration {
  std::int32_t from;
  const char* sql;
};

// Every version a save file has had: `firstVersion`, then one more per step, in order
// (steps[i].from == firstVersion + i). The last version reached is the current one, which new
// files are created at.
struct StoreHistory {
  std::int32_t firstVersion;
  std::span<const StoreMigration> steps;

  std::int32_t CurrentVersion() const { return firstVersion + static_cast<std::int32_t>(steps.size()); }
};

// The game's own history. Add a step here, and bump store_schema::kVersion, whenever the layout
// or the meaning of stored values changes.
StoreHistory GameStoreHistory();

}  // namespace sky
