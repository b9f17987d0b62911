// The fortune wheel built by the real panel builder: where the disc stops and what it pays, the
// spin counter and the ad spin, the ticks, the lights and the free-spin countdown.

#include "rewards/fortune_wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/game_constants.h"
#include "core/player_data.h"
#include "platform/audio/audio_clip.h"
#include "rewards/fortune_wheel_config.h"
#include "rewards/reward_world.h"
#include "rewards/timer_for_spin.h"

namespace sky {
namespace {

// Prizes of 1, 2, 3 ... diamonds, so the amount paid names the segment.
std::vector<BundleRecord> NumberedPrizes(int count) {
  std::vector<BundleRecord> prizes;
  // Amounts start at 1 so that paying segment 0 differs from paying nothing.
  for (int i = 0; i < count; ++i) prizes.push_back({.name = "Prize " + std::to_string(i), .diamonds = i + 1});
  return prizes;
}

struct Wheel {
  FortuneWheel* wheel = nullptr;
  Ref<Entity> panel;
  std::unique_ptr<test::RewardWorld> w;

  // The constructor returns with the panel open and two frames run, so tests can press the spin
  // button at once. `beforeBuild` is the place to change stored spins or times, because the panel
  // is built after it has run.
  explicit Wheel(SpinnerPanelDesc desc = {}, std::function<void()> beforeBuild = {}) {
    w = std::make_unique<test::RewardWorld>(
        [this, desc](Scene& scene, Ref<MainMenuManager> menu) {
          panel = BuildSpinnerPanel(scene, menu, desc);
          menu->SpinnerPanel = panel;
          wheel = panel->GetComponent<FortuneWheel>();
        },
        beforeBuild);
    w->menu->OpenSpinnerPanel();
    w->world.StepFrames(2);
  }
  float DiscAngle() const { return WheelPointer::AngleOf(*wheel->wheelToRotate); }
  std::string Counter() const { return wheel->RemainingSpins->text; }
};

// The same angle, modulo 360.
::testing::AssertionResult SameAngle(float a, float b) {
  // Takes the shorter way round the circle: 359.98 and 0.01 differ by 359.97 one way but by 0.03
  // the other, and so count as equal.
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  if (std::min(d, 360.0f - d) < 0.05f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " and " << b << " differ by " << d;
}

struct StopCase {
  int prizes;
  int target;
  int turns;
  float startAngle;
  float restAngle;  // where the disc comes to rest, 0..360
};

// The rest angle is target x segment + turns x 360 - 21, modulo 360, with the segment in whole
// degrees. For target 0 of 8 with 2 turns that is 0 + 720 - 21 = 699, or 339. This lies within the
// last 45 degrees before a full turn, which belong to segment 0.
TEST(FortuneWheel, TheDiscRestsShortOfItsTargetAndPaysTheSegmentUnderThePointer) {
  const StopCase cases[] = {
      {8, 3, 5, 0.0f, 114.0f},                                // 3 x 45 + 1800 - 21 = 1914
      {8, 3, 5, 200.0f, 114.0f},                              // whatever the start
      {8, 0, 2, 90.0f, 339.0f},    {7, 6, 3, 10.0f, 285.0f},  // 51-degree segments: 6 x 51 - 21
      {12, 11, 1, 300.0f, 309.0f},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.prizes) + " prizes, target " + std::to_string(c.target));
    Wheel t({.prizes = NumberedPrizes(c.prizes), .duration = 3, .speedMultiplier = c.turns});
    // The disc is turned before the spin to show that the starting angle has no part in the
    // result: the two cases with target 3 both rest at 114.
    WheelPointer::SetAngle(*t.wheel->wheelToRotate, c.startAngle);
    t.w->world.StepFrames(1);
    const int target = c.target;
    // Replaces the wheel's own choice of segment, so the stop and the prize are known beforehand.
    t.wheel->pickTarget = [target](int) { return target; };
    t.wheel->onClickSpinNow();
    t.w->world.StepGameSeconds(1.5);
    EXPECT_TRUE(t.wheel->spinning);
    EXPECT_FALSE(t.wheel->SpinButton->ActiveSelf());
    EXPECT_FALSE(t.wheel->Cross->interactable);
    // 3.1 s have now passed, just over the spin's 3 s. The payout is due at 5.5 s, which the later
    // step of 2.5 s passes by 0.1 s.
    t.w->world.StepGameSeconds(1.6);
    EXPECT_TRUE(SameAngle(t.DiscAngle(), c.restAngle));
    EXPECT_EQ(t.wheel->SelectedReward(), c.target);
    EXPECT_EQ(GameConstants::GetDiamond(), 0) << "paid 2.5 s after the stop";
    t.w->world.StepGameSeconds(2.5);
    EXPECT_EQ(GameConstants::GetDiamond(), c.target + 1);
    EXPECT_FALSE(t.wheel->spinning);
    EXPECT_TRUE(t.wheel->SpinButton->ActiveSelf());
    EXPECT_TRUE(t.wheel->Cross->interactable);
    EXPECT_NE(t.w->Reveal(), nullptr) << "with its chest reveal";
  }
}

TEST(FortuneWheel, ASpinOfNoDurationJumpsToItsRestAndPaysLater) {
  Wheel t({.prizes = NumberedPrizes(8), .duration = 0, .speedMultiplier = 5});
  t.wheel->pickTarget = [](int) { return 5; };
  t.wheel->onClickSpinNow();
  t.w->world.StepFrames(2);
  EXPECT_TRUE(SameAngle(t.DiscAngle(), 5 * 45 - 21));
  // The wait of 2.5 s before the payout holds without a spin too: the checks at about 2.4 s and
  // 2.6 s stand on either side of it.
  t.w->world.StepGameSeconds(2.4);
  EXPECT_EQ(GameConstants::GetDiamond(), 0);
  t.w->world.StepGameSeconds(0.2);
  EXPECT_EQ(GameConstants::GetDiamond(), 6);
}

TEST(FortuneWheel, TheStoredSpinIsUsedThenTheNextSpinAsksForAnAd) {
  Wheel t({.prizes = NumberedPrizes(8), .duration = 1, .speedMultiplier = 1});
  EXPECT_EQ(t.Counter(), "Remaining Spins: 1");
  EXPECT_FALSE(t.wheel->AdBanner->ActiveSelf());
  // Drops the calls recorded while the panel opened, so the next comparison sees just what the
  // press caused.
  t.w->ads->Take();
  t.wheel->onClickSpinNow();
  // The stored spin is taken at the press and not at the payout.
  EXPECT_EQ(t.Counter(), "Remaining Spins: 0");
  EXPECT_EQ(t.w->ads->Take(), std::vector<std::string>{"event spin_to_win_spinstart"});
  EXPECT_FALSE(t.wheel->AdBanner->ActiveSelf()) << "the banner waits for the payout";
  // One second of spin and 2.5 s of waiting end at 3.5 s, so the payout is over and the wheel can
  // offer the ad spin.
  t.w->world.StepGameSeconds(3.6);
  EXPECT_TRUE(t.wheel->AdBanner->ActiveSelf());

  t.wheel->onClickSpinNow();
  EXPECT_EQ(t.w->ads->Take(), std::vector<std::string>{"rewarded 2"});
  EXPECT_FALSE(t.wheel->spinning) << "the spin waits for the ad's reward";
  t.wheel->StartSpin();  // the ad service's reward for code 2
  EXPECT_TRUE(t.wheel->spinning);
  EXPECT_EQ(GameConstants::GetSpinner(), 0) << "an ad spin uses no stored spin";
}

// Two spins are stored, and each press takes one even though the second finds the disc turning.
TEST(FortuneWheel, ASecondRequestWhileSpinningIsUsedUpWithoutRestartingTheDisc) {
  Wheel t({.prizes = NumberedPrizes(8), .duration = 2, .speedMultiplier = 3},
          [] { GameConstants::SetSpinner(2); });
  t.wheel->pickTarget = [](int) { return 2; };
  t.wheel->onClickSpinNow();
  t.w->world.StepGameSeconds(1.0);
  // Were the disc restarted, it would aim at segment 6, which pays 7 diamonds, and would pay later
  // than the check below.
  t.wheel->pickTarget = [](int) { return 6; };
  t.wheel->onClickSpinNow();
  EXPECT_EQ(GameConstants::GetSpinner(), 0);
  t.w->world.StepGameSeconds(3.7);
  EXPECT_EQ(GameConstants::GetDiamond(), 3) << "the first spin's target";
}

TEST(FortuneWheel, PinsTickAsTheyPassThePointerOnAPoolOfFivePlayers) {
  Wheel t({.prizes = NumberedPrizes(8), .duration = 4, .speedMultiplier = 5});
  // A long tick keeps each player busy, so the pool fills.
  FortuneWheelConfig::Instance()->tingSound =
      AudioClip::FromSamples(std::vector<std::int16_t>(44100 * 30, 0), 44100, 1);
  t.wheel->onClickSpinNow();
  t.w->world.StepGameSeconds(4.2);
  unsigned plays = 0;
  // Counts the plays over the whole pool. Each silent clip lasts 30 s, far longer than the 4.2 s
  // stepped, so a player that has started is never free again and the total cannot pass five.
  for (const Ref<AudioSource>& player : t.wheel->audSource) plays += player->PlayCount();
  EXPECT_EQ(t.wheel->audSource.size(), 5u);
  EXPECT_EQ(plays, 5u) << "more than 40 pins passed; the ticks beyond five were dropped";
}

TEST(FortuneWheel, TwentyFourLightsStandElevenDegreesApartWithAGapOfSevenPositions) {
  Wheel t({.prizes = NumberedPrizes(8), .lights = 24});
  ASSERT_EQ(t.wheel->lightCount(), 24);
  EXPECT_EQ(t.wheel->anglePerLight, 11.0f);
  for (int k = 0; k < 24; ++k) {
    // The first seven lights take positions 0 to 6 and the rest skip positions 7 to 13. Light 7
    // therefore stands at position 14, which is -154 degrees, and light 23 at position 30, which
    // is -330.
    const int position = k < 7 ? k : k + 7;
    EXPECT_TRUE(SameAngle(WheelPointer::AngleOf(t.wheel->lightObjs[static_cast<std::size_t>(k)]->GetEntity()),
                          -11.0f * static_cast<float>(position)))
        << "light " << k;
  }
  EXPECT_EQ(t.wheel->anglePerReward, 45.0f);
}

struct Countdown {
  const char* what;
  // A negative value stands for stored text that cannot be read as a time.
  int minutesAgo;
  const char* label;  // "" when the timer hides
};

TEST(FortuneWheel, TheFreeSpinCountdownRunsThirtyMinutesFromItsStoredTime) {
  const Countdown cases[] = {{"stored 10 minutes ago", 10, "Next Free Spin: 0:20:00"},
                             {"stored 40 minutes ago", 40, ""},
                             {"stored text that is no time", -1, ""}};
  for (const Countdown& c : cases) {
    SCOPED_TRACE(c.what);
    const LocalDateTime now{2026, 5, 1, 12, 0, 0};
    Wheel t({}, [&] {
      PlayerData().SetString(
          keys::kTimerKey,
          c.minutesAgo < 0
              ? "soon"
              : FormatLocalDateTime(FromSecondsSinceEpoch(SecondsSinceEpoch(now) - c.minutesAgo * 60)));
    });
    Entity& label = *t.panel->FindChild("Side/TimerForSpin");
    auto& timer = *label.GetComponent<TimerForSpin>();
    timer.localTime = [now] { return now; };
    // The panel was already opened in Wheel's constructor, before the test's clock was set, so the
    // timer may have hidden its label by then. Switching it off first makes the next line a real
    // activation in either case.
    label.SetActive(false);
    label.SetActive(true);  // read the stored time again with the test's clock
    t.w->world.StepFrames(1);
    // At 12:00 a time stored at 11:50 runs out at 12:20, leaving 20 minutes, while one stored at
    // 11:20 ran out at 11:50 and hides the label. Unreadable text hides it as well.
    EXPECT_EQ(label.ActiveSelf(), *c.label != '\0');
    if (*c.label) {
      EXPECT_EQ(timer.timerText->text, c.label);
    }
  }
}

}  // namespace
}  // namespace sky
