/*
 * Refreshes a record's lock state from the store, for learner levels only.
 */
#include "gameplay/level_details.h"

#include "core/game_constants.h"

namespace sky {

void LevelDetails::LoadIsLevelLocked() {
  if (ModeNumber == game_mode::kLearner)
    isUnlocked = GameConstants::GetLearnerModeLevelUnlock(LevelNumber - 1);
}

}  // namespace sky
