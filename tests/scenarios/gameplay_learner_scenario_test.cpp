// A learner level flown in the real gameplay scene, from the objective panel through the
// checkpoints to the result: stars, pay, the next level unlocked and the win buttons.
#include "gameplay_world.h"

namespace sky::test {
namespace {

TEST(GameplayLearnerScenarioTest, AFirstLevelFlownToItsFinishPaysAndUnlocksTheNext) {
  GameplayWorld w;
  w.Fly(0, 0);
  ASSERT_TRUE(w.Level()) << "the first learner level is on";
  EXPECT_EQ(w.Level()->levelDetails.LevelNumber, 1);
  w.ContinueObjective();
  w.Autopilot();
  ASSERT_TRUE(w.RunUntil([&] { return w.Find("ResultPanel")->ActiveSelf(); }, 200.0)) << "never finished";
  EXPECT_TRUE(w.Scoring().isWinOrLose);
  ASSERT_TRUE(w.RunUntil([&] { return w.Find("ResultPanel/Background/WinButtons")->ActiveSelf(); }, 30.0));
  EXPECT_EQ(w.Scoring().starsEarned, 5);
  const LevelDetails& level = w.Level()->levelDetails;
  EXPECT_EQ(w.Store().GetInt(keys::kGold), level.Gold);
  EXPECT_EQ(w.Store().GetInt(keys::kXp), level.Xp);
  EXPECT_EQ(w.Store().GetInt(keys::kWing), level.Wing);
  EXPECT_EQ(GameConstants::GetLearnerModeLevelUnlock(1), 1) << "the second level is open";
  EXPECT_TRUE(w.Find("ResultPanel/Background/WinButtons/Next")->ActiveInTree());
  EXPECT_FALSE(w.Find("ResultPanel/Background/LoseButtons")->ActiveSelf());
}

}  // namespace
}  // namespace sky::test
