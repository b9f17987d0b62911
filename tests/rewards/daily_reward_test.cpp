// The seven-day calendar on an injected local clock: when a tile falls due, the automatic
// opening and claim, the one attempt per visit, the advance through the week and the labels.

#include "rewards/daily_reward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/game_constants.h"
#include "core/player_data.h"
#include "rewards/reward_world.h"

namespace sky {
namespace {

// The clock sits behind a shared pointer because the calendar's `localTime` function keeps its own
// copy of that pointer: a test that assigns `*v.now` changes the time the calendar reads next,
// without rebuilding the menu.
struct Visit {
  std::shared_ptr<LocalDateTime> now = std::make_shared<LocalDateTime>();
  dailyReward* calendar = nullptr;
  Ref<Entity> panel;
  std::unique_ptr<test::RewardWorld> w;

  // A menu visit at `at` of a player whose store holds `rewardDay` and `lastLogIn` (0: fresh).
  Visit(LocalDateTime at, int rewardDay, int lastLogIn) {
    *now = at;
    // Both functions run inside RewardWorld's constructor, before `w` is assigned, so they may
    // fill `calendar` and `panel` but must not reach for `w`.
    w = std::make_unique<test::RewardWorld>(
        [this](Scene& scene, Ref<MainMenuManager> menu) {
          DailyRewardPanel built = BuildDailyRewardPanel(scene, menu);
          calendar = built.calendar;
          panel = built.panel;
          menu->DailyRewardPanel = built.panel;
          auto clock = now;
          calendar->localTime = [clock] { return *clock; };
        },
        [rewardDay, lastLogIn] {
          // A value of 0 is left unwritten, so a fresh visit starts with the key absent, as on a
          // new install, and not with a stored zero.
          if (rewardDay > 0) PlayerData().SetInt(keys::kRewardDay, rewardDay);
          if (lastLogIn > 0) PlayerData().SetInt(keys::kLastLogIn, lastLogIn);
        });
  }
  int RewardDay() const { return PlayerData().GetInt(keys::kRewardDay, 0); }
  int LastLogIn() const { return PlayerData().GetInt(keys::kLastLogIn, 0); }
  // The panel counts as open when it is on top of the menu's stack; an empty stack is checked
  // first because `back()` on it is undefined.
  bool PanelOpen() const { return !w->menu->panelStack.empty() && w->menu->panelStack.back() == panel; }
};

LocalDateTime At(int year, int month, int day, int hour = 10) { return {year, month, day, hour, 0, 0}; }

TEST(DailyReward, AFreshInstallOpensThePanelAndClaimsDayOneWithItsReveal) {
  Visit v(At(2026, 3, 14), 0, 0);
  v.w->world.StepGameSeconds(0.05);
  EXPECT_TRUE(v.calendar->isRewardActive) << "due within a second of the menu opening";
  EXPECT_EQ(GameConstants::GetTurnOnDailyMission(), 1);
  EXPECT_TRUE(v.calendar->Claim->interactable);
  EXPECT_FALSE(v.PanelOpen());
  v.w->world.StepRealSeconds(2.0);
  EXPECT_TRUE(v.PanelOpen());
  const auto& calls = v.w->ads->calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "event Dailyreward_button"), calls.end());
  EXPECT_EQ(GameConstants::GetGold(), 0);
  // The total is now 5.15 s. The claim must come after the check at 2.05 s, where the open panel
  // had paid nothing yet, and before this point.
  v.w->world.StepRealSeconds(3.1);
  EXPECT_EQ(GameConstants::GetGold(), 250) << "day 1's bundle";
  EXPECT_NE(v.w->Reveal(), nullptr);
  EXPECT_EQ(v.RewardDay(), 1);
  EXPECT_EQ(v.LastLogIn(), 14);
  EXPECT_EQ(PlayerData().GetInt(keys::kFirstrunDailyReward, 0), 1);
  EXPECT_FALSE(v.calendar->Claim->interactable);
  // Index 0 is day 1: the claimed tile is fully opaque at once, while day 2 stays dimmed at 0.4
  // until its own claim.
  EXPECT_EQ(v.calendar->reward_backgrounds[0]->BgImage->color.a, 1.0f);
  EXPECT_EQ(v.calendar->reward_backgrounds[1]->BgImage->color.a, 0.4f);
}

struct DueCase {
  const char* what;
  LocalDateTime now;
  // This is a day of the month, 1 to 31, with no month or year, so the calendar compares day
  // numbers: 31 against 1 differs and is due, 15 against 15 is not, even a month apart.
  int lastLogIn;
  bool due;
};

TEST(DailyReward, ATileFallsDueOnADayOfTheMonthOtherThanTheLastClaim) {
  const DueCase cases[] = {
      {"claimed on the 31st, opened on the 1st", At(2026, 4, 1, 0), 31, true},
      {"the same day, later", At(2026, 3, 31, 23), 31, false},
      {"the same day of the month a month later", At(2026, 4, 15), 15, false},
      {"the day after that", At(2026, 4, 16), 15, true},
  };
  for (const DueCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Two days are already claimed, so a due visit claims the third: the counter goes from 2 to 3
    // and the gold is 3 x 250 = 750. A visit with nothing due changes neither.
    Visit v(c.now, 2, c.lastLogIn);
    v.w->world.StepRealSeconds(5.5);
    EXPECT_EQ(v.RewardDay(), c.due ? 3 : 2);
    EXPECT_EQ(GameConstants::GetGold(), c.due ? 750 : 0);
    EXPECT_EQ(v.PanelOpen(), c.due);
  }
}

TEST(DailyReward, TheDayAfterAVisitWithNoTileDueTheTileFallsDueWhileTheMenuIsOpen) {
  // The visit starts on the day already claimed, so nothing is due. Moving the clock from 23:00 on
  // the 14th to midnight on the 15th then has to be noticed by the running menu, and 1.1 s leaves
  // room for one check.
  Visit v(At(2026, 3, 14, 23), 1, 14);
  v.w->world.StepGameSeconds(2.0);
  EXPECT_FALSE(v.calendar->isRewardActive);
  *v.now = At(2026, 3, 15, 0);
  v.w->world.StepGameSeconds(1.1);
  EXPECT_TRUE(v.calendar->isRewardActive) << "the check runs every second";
}

TEST(DailyReward, TheSeventhClaimStartsTheWeekAgainAndASecondPressDoesNothing) {
  // Six days are stored and the last claim was yesterday, so the automatic claim is the seventh.
  // It pays 3000 gold and 5 diamonds, and the counter wraps to 0 instead of reaching 7.
  Visit v(At(2026, 3, 20), 6, 19);
  v.w->world.StepRealSeconds(5.5);
  EXPECT_EQ(GameConstants::GetGold(), 3000);
  EXPECT_EQ(GameConstants::GetDiamond(), 5);
  EXPECT_EQ(v.RewardDay(), 0);
  EXPECT_TRUE(v.calendar->Claim->interactable) << "the seventh claim leaves the button as it was";
  // The button still accepts presses, so the refusal has to come from the one attempt per visit.
  // Without it the counter of 0 would let this press claim day 1, giving 3250 gold and a counter
  // of 1.
  v.calendar->Claim->Invoke();
  v.w->world.StepRealSeconds(1.0);
  EXPECT_EQ(GameConstants::GetGold(), 3000);
  EXPECT_EQ(v.RewardDay(), 0);
}

TEST(DailyReward, AClaimPressedBeforeATileIsDueUsesUpTheVisit) {
  Visit v(At(2026, 3, 14, 23), 1, 14);
  // This call pays nothing but spends the visit's attempt. Day 2's 500 gold is therefore not paid
  // later, and the stored day and date stay as they were, which leaves the tile claimable on
  // another visit.
  v.calendar->GetDailyReward();  // before anything is due
  *v.now = At(2026, 3, 15, 0);
  v.w->world.StepRealSeconds(6.5);
  EXPECT_TRUE(v.PanelOpen()) << "the tile still falls due and the panel opens";
  EXPECT_EQ(GameConstants::GetGold(), 0) << "but the automatic claim does nothing";
  EXPECT_EQ(v.RewardDay(), 1);
  EXPECT_EQ(v.LastLogIn(), 14);
}

TEST(DailyReward, TilesStartLockedBeyondTheClaimedDaysAndLabelTheirRewards) {
  Visit v(At(2026, 3, 14), 3, 14);
  // The last claim carries today's date, so the calendar has no reason to open by itself and the
  // test opens the panel.
  v.w->menu->OpenPanel(v.panel);
  v.w->world.StepFrames(2);
  const char* const labels[] = {"250", "500", "750", "1000", "1250", "1500", "3000"};
  // ASSERT stops the test here on a wrong count, since the loop below indexes seven tiles.
  ASSERT_EQ(v.calendar->reward_backgrounds.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const DailyRewardTile& tile = *v.calendar->reward_backgrounds[static_cast<std::size_t>(i)];
    EXPECT_EQ(tile.DayNumberText->text, "Day " + std::to_string(i + 1));
    EXPECT_EQ(tile.RewardNumberText->text, labels[i]);
    EXPECT_EQ(tile.BgImage->color.a, i < 3 ? 1.0f : 0.4f);
    EXPECT_EQ(tile.AchivedOrNot->sprite, i < 3 ? tile.Achieved : tile.Locked);
  }
}

}  // namespace
}  // namespace sky
