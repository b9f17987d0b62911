// A level record's lock: learner records read it from the store, the others keep what was authored.
#include "gameplay/level_details.h"

#include <gtest/gtest.h>

#include "core/game_constants.h"
#include "support/test_world.h"

namespace sky {
namespace {

TEST(LevelDetails, LearnerRecordsTakeTheirLockFromTheStoreOthersKeepTheAuthoredValue) {
  test::TestWorld world;
  GameConstants::SetLearnerModeLevelUnlock(2, 1);
  GameConstants::SetLearnerModeLevelUnlock(0, 0);
  struct Case {
    int mode, number, authored, expected;
  };
  for (const Case& c :
       {Case{0, 3, 0, 1}, Case{0, 1, 1, 0}, Case{0, 4, 1, 0}, Case{2, 3, 0, 0}, Case{2, 1, 1, 1}}) {
    LevelDetails details{.ModeNumber = c.mode, .LevelNumber = c.number, .isUnlocked = c.authored};
    details.LoadIsLevelLocked();
    EXPECT_EQ(details.isUnlocked, c.expected) << "mode " << c.mode << " level " << c.number;
  }
}

}  // namespace
}  // namespace sky
