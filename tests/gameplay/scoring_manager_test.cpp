// Scoring: the star rating, the pay and its doubling, the result display's pace and its four
// endings, and whole flights on the small gameplay scene that end in a result.
#include "gameplay/scoring_manager.h"

#include <gtest/gtest.h>

#include "core/game_constants.h"
#include "gameplay/free_flying_level_manager.h"
#include "level_play_world.h"
#include "platform/ui/ui_image.h"

namespace sky::test {
namespace {

// The rating depends on the share of the limit used: up to a fifth gives 5 stars, up to two fifths
// gives 4. Both borders belong to the better rating, so 20 of 100 s is still 5 and 20.01 s is 4.
// With 240 s the borders are 48 and 96. A limit of zero must work too: no time taken gives 5, any
// time 3.
TEST(ScoringManager, StarRating) {
  struct Case {
    float limit, taken;
    int stars;
  };
  const Case cases[] = {
      {100, 15, 5}, {100, 20, 5}, {100, 20.01f, 4}, {100, 35, 4},  {100, 40, 4},
      {100, 41, 3}, {100, 59, 3}, {100, 79, 3},     {100, 500, 3},  // slower than two fifths: always 3
      {0, 0, 5},    {0, 0.5f, 3}, {240, 47, 5},     {240, 95, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScoringManager::StarRating(c.limit, c.taken), c.stars)
        << c.limit << " s limit, " << c.taken << " s";
  }
}

// The choice of level lives in the stored constants, which the level start reads. The tests here
// call this after building the world and before StartGamePlay.
void StoreLearnerLevel(int index) {
  GameConstants::SetModeSelected(0);
  GameConstants::SetLevelSelected(index);
}

TEST(ScoringManager, DoubleRewardPaysTheLevelTwiceInAllAndShowsTheDoubledFigures) {
  struct Case {
    int gold, xp, wing;
  };
  for (const Case& c : {Case{100, 20, 5}, Case{7, 0, 3}, Case{0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.gold) + "/" + std::to_string(c.xp) + "/" + std::to_string(c.wing));
    LevelPlaySetup setup;
    setup.gold = c.gold;
    setup.xp = c.xp;
    setup.wing = c.wing;
    LevelPlayWorld world(setup);
    StoreLearnerLevel(0);
    world.StartGamePlay();
    ScoringManager& scoring = world.Scoring();
    scoring.LevelComplete();
    // The total and the stored gold are checked before any time passes: the pay is booked at
    // completion and does not wait for the display.
    EXPECT_EQ(scoring.TotalRewardEarned, c.gold + c.xp + c.wing);
    EXPECT_EQ(GameConstants::GetGold(), c.gold);
    // Long enough for the display to finish, so the doubling below starts from settled figures.
    world.World().StepRealSeconds(12.0);
    EXPECT_EQ(world.TextOf("Result/Total"), std::to_string(c.gold + c.xp + c.wing));

    world.Game().DoubleReward();
    world.Game().DoubleReward();  // the ad watched again pays nothing more
    EXPECT_EQ(GameConstants::GetGold(), 2 * c.gold);
    EXPECT_EQ(GameConstants::GetXp(), 2 * c.xp);
    EXPECT_EQ(GameConstants::GetWing(), 2 * c.wing);
    // Gives the shown figures time to reach the doubled amounts. For the first row the total goes
    // from 125 to 250.
    world.World().StepRealSeconds(2.0);
    EXPECT_EQ(world.TextOf("Result/Gold"), std::to_string(2 * c.gold));
    EXPECT_EQ(world.TextOf("Result/Xp"), std::to_string(2 * c.xp));
    EXPECT_EQ(world.TextOf("Result/Wings"), std::to_string(2 * c.wing));
    EXPECT_EQ(world.TextOf("Result/Total"), std::to_string(2 * (c.gold + c.xp + c.wing)));
    EXPECT_EQ(world.Find("Result/PanelBG").GetComponent<UiImage>()->sprite, "ui/result_win.png");
  }
}

TEST(ScoringManager, TheResultDisplayRevealsStarsAndCountsOnRealTimeThenShowsTheWinButtons) {
  LevelPlayWorld world;
  StoreLearnerLevel(0);
  world.StartGamePlay();
  world.Game().GamePaused();  // the display's pace does not depend on game time past its first frame
  world.Game().GameResume();
  ScoringManager& scoring = world.Scoring();
  scoring.LevelComplete();
  // Almost no time has passed of the 100 s limit, so all five stars are due. The timing below
  // depends on that number, hence the assert.
  ASSERT_EQ(scoring.starsEarned, 5);
  EXPECT_TRUE(world.Active("Result/PanelBG"));
  world.Game().ChangeTimeScale(nullptr);
  world.Game().ChangeTimeScale(nullptr);  // 3x: real-time waits are unaffected

  // Counts the visible stars, Star0 to Star4, without regard to which ones they are.
  auto starsShown = [&] {
    int shown = 0;
    for (int i = 0; i < 5; ++i) shown += world.Active("Result/Star" + std::to_string(i)) ? 1 : 0;
    return shown;
  };
  // A star appears every half second, the first after about 0.01 s. So one shows at 0.1 s, two at
  // 0.6 s and all five at 2.6 s, before any label.
  world.World().StepRealSeconds(0.1);
  EXPECT_EQ(starsShown(), 1);
  world.World().StepRealSeconds(0.5);
  EXPECT_EQ(starsShown(), 2);
  world.World().StepRealSeconds(2.0);
  EXPECT_EQ(starsShown(), 5);
  EXPECT_FALSE(world.Active("Result/GoldLabel"));
  world.World().StepRealSeconds(2.2);  // 4.8 s: the labels appear after 0.01 + 2.5 + 1 + 1 s
  EXPECT_TRUE(world.Active("Result/GoldLabel"));
  EXPECT_TRUE(world.Active("Result/Gold"));
  EXPECT_FALSE(world.Active("Result/Total"));
  world.World().StepRealSeconds(3.5);  // 8.3 s
  EXPECT_TRUE(world.Active("Result/Total"));
  EXPECT_FALSE(world.Active("Result/Win"));
  world.World().StepRealSeconds(2.0);  // 10.3 s
  EXPECT_TRUE(world.Active("Result/Win"));
  EXPECT_FALSE(world.Active("Result/Lose"));
  EXPECT_EQ(world.TextOf("Result/Gold"), "100");
  EXPECT_EQ(world.TextOf("Result/Xp"), "20");
  EXPECT_EQ(world.TextOf("Result/Wings"), "5");
  EXPECT_EQ(world.TextOf("Result/Total"), "125");
  // A learner level waits on its buttons. The daily and career tests below leave the scene by
  // themselves instead.
  EXPECT_EQ(world.ActiveScene(), "GamePlay");
}

TEST(ScoringManager, ASecondStartOfTheDisplayWhileItRunsIsIgnored) {
  LevelPlayWorld world;
  StoreLearnerLevel(0);
  world.StartGamePlay();
  world.Scoring().LevelComplete();
  world.World().StepRealSeconds(5.0);
  // The first display is 5 s in. A restart here would push the win buttons, which come later than
  // 8.3 s into a run, beyond 13.3 s, so finding them at 10.5 s shows that the call changed
  // nothing.
  world.Scoring().UpdateUI();  // the chest reveal's end
  world.World().StepRealSeconds(5.5);
  EXPECT_TRUE(world.Active("Result/Win")) << "the first display ran to its end on time";
}

TEST(ScoringManager, TheTimeTakenRunsFromSceneStartInRealTimeThroughPauses) {
  LevelPlayWorld world;
  StoreLearnerLevel(0);
  world.StartGamePlay();
  world.World().StepRealSeconds(10.0);
  world.Game().GamePaused();
  world.World().StepRealSeconds(20.0);
  world.Game().GameResume();
  world.World().StepRealSeconds(12.0);
  world.Scoring().LevelComplete();
  // 10 + 20 + 12 s, the paused stretch included. Leaving the pause out would give 22 s and 4
  // stars, so the rating below tells the two apart as well.
  EXPECT_NEAR(world.Scoring().timeTaken, 42.0f, 0.1f);
  EXPECT_EQ(world.Scoring().starsEarned, 3) << "42 s of a 100 s limit";
}

TEST(ScoringManager, AFailurePaysNothingAndEndsWithTheLoseButtons) {
  LevelPlayWorld world;
  StoreLearnerLevel(0);
  world.StartGamePlay();
  world.Scoring().LevelLose();
  EXPECT_EQ(world.Find("Result/PanelBG").GetComponent<UiImage>()->sprite, "ui/result_lose.png");
  world.World().StepRealSeconds(10.0);
  EXPECT_TRUE(world.Active("Result/Lose"));
  EXPECT_FALSE(world.Active("Result/Win"));
  EXPECT_FALSE(world.Active("Result/Star0"));
  EXPECT_EQ(world.TextOf("Result/Total"), "0");
  EXPECT_EQ(GameConstants::GetGold(), 0);
}

TEST(ScoringManager, AFailedDailyMissionReturnsToTheMenu) {
  LevelPlayWorld world;
  GameConstants::SetModeSelected(2);
  GameConstants::SetIsDailyMission(1);
  world.StartGamePlay();
  world.Scoring().LevelLose();
  ASSERT_TRUE(world.RunUntilLoaded("MainMenu", 12.0));
  // Rules out a jump to the menu straight after the loss, which would also satisfy the wait above.
  EXPECT_GT(world.GetTime().RealTime(), 7.5) << "after the whole display";
}

TEST(ScoringManager, ACompletedCareerMissionReturnsToFreeFlight) {
  LevelPlayWorld world;
  GameConstants::SetModeSelected(1);
  world.StartGamePlay();
  world.Scoring().LevelComplete();
  ASSERT_TRUE(world.RunUntilLoaded("GamePlay", 12.0));
  // The mission was played in the same scene that is loaded again, so the scene name proves
  // little. The stored mode of -1 and the exchange of LevelManager for FreeFlyingLevelManager show
  // that free flight has begun.
  EXPECT_EQ(GameConstants::GetModeSelected(), -1);
  EXPECT_TRUE(world.Ads().Logged("Replay_button"));
  EXPECT_NE(world.GetRuntime().FindFirst<FreeFlyingLevelManager>(), nullptr);
  EXPECT_EQ(world.GetRuntime().FindFirst<LevelManager>(), nullptr);
}

TEST(ScoringManager, ADailyMissionWithoutItsBundleStillEndsInTheMenu) {
  LevelPlayWorld world;
  GameConstants::SetModeSelected(4);
  GameConstants::SetIsDailyMission(1);
  world.StartGamePlay();
  // Emptied only after the level has started, so that completion itself meets the missing reward.
  world.Scoring().DailyMissionReward.Reset();
  world.Scoring().LevelComplete();
  // One second is far less than the display takes, so this path must go to the menu without
  // playing it, and it pays no gold.
  ASSERT_TRUE(world.RunUntilLoaded("MainMenu", 1.0));
  EXPECT_EQ(GameConstants::GetGold(), 0);
}

// ---- Whole flights ----------------------------------------------------------------------------

TEST(LevelFlight, ALearnerLevelFlownToItsFinishPaysRatesAndUnlocksTheNext) {
  LevelPlayWorld world;
  world.RemoveAds();  // the reward offer then ends as a declined one
  StoreLearnerLevel(0);
  world.StartGamePlay();
  world.Flight().PlaceFlying({600.0f, 150.0f, 300.0f}, 0.0f, 80.0f);
  // Nobody steers in this test. Without gravity the aircraft keeps its height and stays on the
  // line through the checkpoints.
  world.Aircraft().GetComponent<RigidBody>()->SetUseGravity(false);

  // Through the three checkpoints to the finish volume at z = 900..1100.
  ASSERT_TRUE(world.World().RunUntil([&] { return !world.Level().once; }, 30.0));
  EXPECT_EQ(world.Level().checkpointcount, 3);
  // The last checkpoint is stored as an index from zero, so 2 stands for the third. It has to be
  // read here, because it is back at -1 by the time the win buttons show.
  EXPECT_EQ(GameConstants::GetLastCheckPoint(), 2);
  ASSERT_TRUE(world.World().RunUntil([&] { return world.Active("Result/Win"); }, 30.0));
  EXPECT_EQ(world.Scoring().starsEarned, 5);
  EXPECT_EQ(GameConstants::GetGold(), 100);
  EXPECT_EQ(GameConstants::GetXp(), 20);
  EXPECT_EQ(GameConstants::GetWing(), 5);
  EXPECT_EQ(GameConstants::GetLearnerModeLevelUnlock(1), 1);
  EXPECT_EQ(GameConstants::GetLastCheckPoint(), -1);
}

TEST(LevelFlight, ACrashShowsTheLosePanelAfterTwoAndAHalfRealSeconds) {
  LevelPlayWorld world;
  StoreLearnerLevel(0);
  world.StartGamePlay();
  // Nose down into the hills from low height.
  world.Flight().PlaceFlying({600.0f, 60.0f, 300.0f}, 0.0f, 60.0f);
  // Attitude and velocity are set after PlaceFlying, which would otherwise overwrite them with
  // level flight.
  world.Aircraft().GetTransform().SetRotation(Transform::FromEuler({80.0f, 0.0f, 0.0f}));
  world.Aircraft().GetComponent<RigidBody>()->SetVelocity(
      {0.0f, -120.0f, 10.0f});  // one impact past full health
  ASSERT_TRUE(world.World().RunUntil([&] { return !world.Level().once; }, 20.0));
  // The level's once flag drops when the flight ends, by a crash as well as by a finish, so this
  // is the moment from which the panel's delay is measured.
  const double crashedAt = world.GetTime().RealTime();
  EXPECT_TRUE(world.Aircraft().GetComponent<AeroplaneController>()->IsAirplaneDestroyed());
  ASSERT_TRUE(world.World().RunUntil([&] { return world.Active("Result/PanelBG"); }, 5.0));
  EXPECT_NEAR(world.GetTime().RealTime() - crashedAt, 2.5, 0.05);
  EXPECT_EQ(world.Find("Result/PanelBG").GetComponent<UiImage>()->sprite, "ui/result_lose.png");
  // The logged name counts levels from one, so the stored index 0 appears as Lvl1.
  EXPECT_TRUE(world.Ads().Logged("Lvl1_failed"));
  ASSERT_TRUE(world.World().RunUntil([&] { return world.Active("Result/Lose"); }, 12.0));
}

}  // namespace
}  // namespace sky::test
