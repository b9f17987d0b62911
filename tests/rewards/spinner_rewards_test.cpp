// Paying a bundle and its chest reveal in the menu: the crediting (with the daily-mission
// multiplier), the reveal's steps and clocks, its tiles and where it returns.

#include "rewards/spinner_rewards.h"

#include <gtest/gtest.h>

#include "core/game_constants.h"
#include "platform/ui/ui_image.h"
#include "rewards/reward_world.h"

namespace sky {
namespace {

using test::RewardWorld;
using Strings = std::vector<std::string>;

// GiveReward credits a bundle at once and then starts a chest reveal on the menu's overlay, and
// these tests check both halves. The balances are read through GameConstants, while the reveal is
// followed by stepping the game clock and the real clock and looking at which children of the
// panel are active. AddPrize puts a bundle with the given amounts into the test scene, without
// granting it. The reveal goes through a short wait, a closed chest, an open chest, the tiles and
// a last pause, so each step in a test builds on the time already spent.
SpinnerRewards& AddPrize(RewardWorld& w, int gold, int diamonds, int xp, int spins) {
  SpinnerRewards& prize = w.world.GetScene().CreateEntity("Prize").AddComponent<SpinnerRewards>();
  prize.Gold = gold;
  prize.Diamonds = diamonds;
  prize.Xp = xp;
  prize.Spinner = spins;
  return prize;
}

// One row of the crediting table. The stored gold and the bundle's own Gold are kept apart because
// repeated grants make them differ.
struct Crediting {
  const char* what;
  int dailyMission;  // "DailyMission"
  int count;         // "DailyMissionCount"
  int grants;        // times the same bundle is paid
  int gold;          // "Gold" afterwards
  int shownGold;     // the bundle's Gold afterwards (what the reveal shows)
};

// In a daily mission the gold is multiplied by count + 1 and written back into the bundle. With
// count 2, 100 becomes 300; a second grant multiplies that 300 again to 900, so the store holds
// 1200. Outside a mission the count of 5 has no effect.
TEST(SpinnerRewards, CreditsEveryAmountAndMultipliesGoldOnlyInADailyMission) {
  const Crediting cases[] = {
      {"outside a daily mission", 0, 5, 1, 100, 100},
      {"outside, granted twice", 0, 5, 2, 200, 100},
      {"first daily mission", 1, 0, 1, 100, 100},
      {"third daily mission", 1, 2, 1, 300, 300},
      {"third daily mission, granted again", 1, 2, 2, 300 + 900, 900},
  };
  for (const Crediting& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, and before the setters, so that no balance carries over from the
    // row before.
    RewardWorld w;
    GameConstants::SetIsDailyMission(c.dailyMission);
    GameConstants::SetDailyMissionCount(c.count);
    SpinnerRewards& prize = AddPrize(w, 100, 2, 50, 1);
    for (int i = 0; i < c.grants; ++i) prize.GiveReward();
    EXPECT_EQ(GameConstants::GetGold(), c.gold);
    EXPECT_EQ(prize.Gold, c.shownGold);
    EXPECT_EQ(GameConstants::GetDiamond(), 2 * c.grants);
    EXPECT_EQ(GameConstants::GetXp(), 50 * c.grants);
    EXPECT_EQ(GameConstants::GetSpinner(), 1 + c.grants) << "a new player owns one spin";
  }
}

TEST(SpinnerRewards, TheRevealShowsTheChestThenOneTileForEachAmountHalfASecondApart) {
  RewardWorld w;
  SpinnerRewards& prize = AddPrize(w, 100, 0, 50, 1);
  prize.GiveReward();
  EXPECT_EQ(GameConstants::GetGold(), 100) << "credited before the reveal starts";
  ASSERT_NE(w.Reveal(), nullptr);
  // Kept as a reference because Reveal() returns null once the panel is hidden.
  Entity& panel = w.Reveal()->GetEntity();
  EXPECT_TRUE(w.menu->ChestRewardParent->ActiveSelf());

  // Enough for the short first wait, but not for the second that the chest stays closed.
  w.world.StepGameSeconds(0.15);
  EXPECT_TRUE(panel.FindChild("ChestImageContainer/ClosedChest")->ActiveInTree());
  EXPECT_FALSE(panel.FindChild("ChestImageContainer/OpenChest")->ActiveSelf());
  EXPECT_FALSE(panel.GetComponent<UiImage>()->Enabled()) << "the background is off under the chest";
  EXPECT_FALSE(panel.FindChild("TextTitle")->ActiveSelf());
  w.world.StepGameSeconds(1.0);
  EXPECT_TRUE(panel.FindChild("ChestImageContainer/OpenChest")->ActiveInTree());
  EXPECT_FALSE(panel.FindChild("ChestImageContainer/ClosedChest")->ActiveSelf());
  // The open chest stays for two real seconds; the extra 0.05 carries the clock past the change.
  w.world.StepRealSeconds(2.05);
  EXPECT_FALSE(panel.FindChild("ChestImageContainer")->ActiveSelf());
  EXPECT_TRUE(panel.FindChild("TextTitle")->ActiveSelf());
  EXPECT_EQ(w.TileTexts(), Strings{"100 Gold"});
  w.world.StepRealSeconds(0.5);
  EXPECT_EQ(w.TileTexts(), (Strings{"100 Gold", "50 Xp"})) << "no tile and no wait for 0 diamonds";
  w.world.StepRealSeconds(0.5);
  EXPECT_EQ(w.TileTexts(), (Strings{"100 Gold", "50 Xp", "1x Spinner"}));

  // The half-second wait follows the last tile too, and then come the 2.5 s. At 2.9 s the reveal
  // is still up, and at 3.1 s it is gone.
  w.world.StepRealSeconds(0.5 + 2.4);
  EXPECT_NE(w.Reveal(), nullptr) << "the tiles stay 2.5 s after the last";
  w.world.StepRealSeconds(0.2);
  EXPECT_FALSE(w.menu->ChestRewardParent->ActiveSelf());
  EXPECT_EQ(w.Reveal(), nullptr);
}

TEST(SpinnerRewards, TheChestWaitsOnTheGameClockAndTheTilesOnTheRealOne) {
  RewardWorld w;
  w.world.StepFrames(1);  // the menu sets the time scale to 1 in its first frame
  AddPrize(w, 10, 0, 0, 0).GiveReward();
  Entity& panel = w.Reveal()->GetEntity();
  // A scale of 0 stops game time while real time runs on, so three real seconds would get through
  // any wait that used the real clock.
  w.world.GetTime().SetTimeScale(0.0f);
  w.world.StepRealSeconds(3.0);
  EXPECT_FALSE(panel.FindChild("ChestImageContainer")->ActiveSelf()) << "the first wait is game time";
  w.world.GetTime().SetTimeScale(1.0f);
  // Lets just the first wait pass, so the chest is showing but still closed when game time stops
  // again.
  w.world.StepGameSeconds(0.2);
  w.world.GetTime().SetTimeScale(0.0f);
  w.world.StepRealSeconds(3.0);
  EXPECT_TRUE(panel.FindChild("ChestImageContainer/ClosedChest")->ActiveSelf()) << "nor does the chest open";
  w.world.GetTime().SetTimeScale(1.0f);
  w.world.StepGameSeconds(1.0);
  w.world.GetTime().SetTimeScale(0.0f);
  // Game time stands still here, so the tile can appear only if its wait runs on real time.
  w.world.StepRealSeconds(2.1);
  EXPECT_EQ(w.TileTexts(), Strings{"10 Gold"}) << "after the chest opens, real time drives the rest";
}

TEST(SpinnerRewards, ABundleOfNothingShowsTheChestAndAnEmptyRow) {
  RewardWorld w;
  AddPrize(w, 0, 0, 0, 0).GiveReward();
  // At normal scale both clocks advance together: up to 0.15 s of first wait, 1 s closed and 2 s
  // open bring the row up before 3.3 s.
  w.world.StepRealSeconds(3.3);
  EXPECT_TRUE(w.TileTexts().empty());
  EXPECT_NE(w.Reveal(), nullptr);
  // With no tiles there are no half-second waits, so only the 2.5 s pause is left.
  w.world.StepRealSeconds(2.6);
  EXPECT_EQ(w.Reveal(), nullptr);
}

TEST(SpinnerRewards, ADailyMissionRevealEndsInTheMainMenuScene) {
  RewardWorld w;
  bool menuLoaded = false;
  w.world.GetRuntime().Scenes().Register("MainMenu", [&](Scene&) { menuLoaded = true; });
  w.world.StepFrames(2);  // the menu clears "DailyMission" as it opens; the flight sets it again
  GameConstants::SetIsDailyMission(1);
  // Count 0 means a multiplier of 1, so the 200 gold stays 200.
  GameConstants::SetDailyMissionCount(0);
  AddPrize(w, 200, 0, 0, 0).GiveReward();
  // Longer than the whole reveal with one tile, which takes a little over 6 s.
  w.world.StepRealSeconds(7.0);
  EXPECT_TRUE(menuLoaded);
  EXPECT_EQ(GameConstants::GetGold(), 200);
}

// There is no menu manager in this world, so no reveal can be shown, and the credit must not
// depend on one.
TEST(SpinnerRewards, WithNoOverlayOwnerTheBundleIsStillCredited) {
  test::TestWorld world;
  SpinnerRewards& prize = world.GetScene().CreateEntity("Prize").AddComponent<SpinnerRewards>();
  prize.Gold = 40;
  prize.GiveReward();
  world.StepRealSeconds(1.0);
  EXPECT_EQ(GameConstants::GetGold(), 40);
}

}  // namespace
}  // namespace sky
