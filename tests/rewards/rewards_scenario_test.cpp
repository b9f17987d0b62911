// The reward panels in the real menu scene, driven by taps: a fresh install's first daily reward,
// a wheel spin on the stored spin, an ad spin through the local ad network, and the rank track
// after a flight.

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "content/ad_service_builder.h"
#include "content/ad_settings.h"
#include "core/game_constants.h"
#include "platform/app/asset_paths.h"
#include "platform/services/outside_services.h"
#include "rewards/flight_to_glory_manager.h"
#include "rewards/fortune_wheel.h"
#include "rewards/fortune_wheel_config.h"
#include "scenarios/gameplay_world.h"
#include "support/daily_reward_claimed.h"

namespace sky::test {
namespace {

// The tests drive the real menu and flight scenes by taps and clock steps, then read the balances
// back through GameConstants and the texts off the panels. MenuRun adds the lookups they share:
// whether a panel shows, whether the chest reveal runs and which prize the stopped wheel points
// at. A test first puts stored values and services in place, then opens the menu, then presses.
// Tests about the wheel or the rank track mark the daily reward as claimed beforehand, since its
// panel would otherwise open by itself over the menu.
class MenuRun : public GameplayWorld {
public:
  void OpenMenu() {
    GetRuntime().Scenes().LoadNow("MainMenu");
    Frames(2);
  }
  // A path that leads nowhere counts as not shown, so a test can poll for a panel before it
  // exists. ActiveInTree also makes a panel under a switched-off parent count as hidden.
  bool Shown(const std::string& path) {
    Entity* e = Find(path);
    return e && e->ActiveInTree();
  }
  bool RevealRunning() { return Shown("ChestRewardParent/RewardShowingPanel"); }
  // Needs the menu scene to be loaded, as both lookups are dereferenced straight away.
  FortuneWheel& Wheel() { return *Find("SpinnerPanel")->GetComponent<FortuneWheel>(); }
  // The prize of the segment under the pointer, as the player reads it on the disc.
  const SpinnerRewards& PrizeUnderPointer() {
    FortuneWheel& wheel = Wheel();
    const float disc = WheelPointer::AngleOf(*wheel.wheelToRotate);
    for (const Ref<WheelPart>& part : wheel.wheelParts) {
      // The sum is the angle of the segment's middle from the pointer. Adding 720 keeps it
      // positive for sums down to -720, because fmod keeps the sign of its input. Disc 350, part
      // 30 and centre -15 give 1085, which becomes 5.
      float d = std::fmod(disc + WheelPointer::AngleOf(part->GetEntity()) + part->arcCentre + 720.0f, 360.0f);
      // Folds the angle to between -180 and 180, so a segment just short of the pointer is near it
      // too: 340 becomes -20.
      if (d > 180.0f) d -= 360.0f;
      if (std::abs(d) < part->arcHalfWidth) {
        // Ties the label on the disc to the prize entity with the same index, so the returned
        // amounts are those the player was shown.
        EXPECT_EQ(part->valueText->text,
                  FortuneWheelConfig::Instance()->prizes[part->myIndex]->GetEntity().Name());
        return *FortuneWheelConfig::Instance()->prizes[part->myIndex];
      }
    }
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and the first prize is returned to let the test finish.
    ADD_FAILURE() << "no segment under the pointer";
    return *FortuneWheelConfig::Instance()->prizes[0];
  }
};

TEST(RewardsScenario, AFreshInstallOpensTheDailyRewardAndPaysDayOneWithItsChest) {
  MenuRun run;
  run.OpenMenu();
  ASSERT_TRUE(run.RunUntil([&] { return run.Shown("DailyRewardPanel"); }, 4.0)) << "it opens by itself";
  EXPECT_EQ(GameConstants::GetGold(), 0);
  ASSERT_TRUE(run.RunUntil([&] { return run.RevealRunning(); }, 4.0));
  // The gold is in the store as soon as the reveal starts, not when it ends.
  EXPECT_EQ(GameConstants::GetGold(), 250);
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(run.Store().GetInt("Reward Day", -1), 1);
  ASSERT_TRUE(run.RunUntil([&] { return !run.RevealRunning(); }, 10.0));
  run.RealSeconds(2.0);  // the top bar counts up
  EXPECT_EQ(run.Find("DailyRewardPanel/TopBar/Gold/CoinText")->GetComponent<Text>()->text, "250");
  run.Press("DailyRewardPanel/Close");
  run.Frames(2);
  EXPECT_TRUE(run.Shown("MainmenuPanel"));
  EXPECT_FALSE(run.Shown("DailyRewardPanel"));
  EXPECT_TRUE(run.Find("ModeSelectionPanel") != nullptr);
  EXPECT_EQ(run.Store().GetInt("DailyMissionTurnOn", 0), 1);
}

TEST(RewardsScenario, ASpinOnTheStoredSpinPaysTheSegmentUnderThePointer) {
  MenuRun run;
  MarkDailyRewardClaimedToday(run.Store());
  run.OpenMenu();
  run.Press("MainmenuPanel/SpinnerButton");
  run.Frames(2);
  EXPECT_EQ(run.Wheel().RemainingSpins->text, "Remaining Spins: 1");
  run.Press("SpinnerPanel/Side/SpinButton");
  // The stored spin is taken at the press, before the wheel has stopped.
  EXPECT_EQ(run.Wheel().RemainingSpins->text, "Remaining Spins: 0");
  EXPECT_FALSE(run.Shown("SpinnerPanel/Side/SpinButton"));
  ASSERT_TRUE(run.RunUntil([&] { return run.RevealRunning(); }, 15.0));
  // The disc is read only once the reveal runs, when the wheel has come to rest on its segment.
  const SpinnerRewards& prize = run.PrizeUnderPointer();
  EXPECT_EQ(GameConstants::GetGold(), prize.Gold);
  EXPECT_EQ(GameConstants::GetDiamond(), prize.Diamonds);
  EXPECT_EQ(GameConstants::GetXp(), prize.Xp);
  // The player's one free spin is used up, so what remains is just what the prize added: 1 - 1 +
  // prize.Spinner.
  EXPECT_EQ(GameConstants::GetSpinner(), prize.Spinner);
  EXPECT_TRUE(run.Shown("SpinnerPanel/Side/SpinButton"));
  EXPECT_EQ(run.Shown("SpinnerPanel/Side/AdBanner"), prize.Spinner == 0)
      << "shown when the next spin is paid by an ad";
}

TEST(RewardsScenario, WithNoSpinLeftTheSpinButtonPlaysAnAdWhoseRewardSpinsTheWheel) {
  MenuRun run;
  OutsideServices services(run.GetRuntime(), {.consent = {.region = ConsentRegion::NotRequired},
                                              .analytics = {.logFile = run.World().DataDir() / "events.db"}});
  Reachability::Config scripted;
  scripted.mode = Reachability::Mode::Scripted;
  Reachability checker(scripted);
  // The runtime holds a bare pointer to this local object, so it is taken out again at the end of
  // the test, before the checker is destroyed.
  run.GetRuntime().SetService<Reachability>(&checker);
  // This flag is static and outlives each test in the process, so it is reset before the ad
  // service is built.
  AdsManager::initializeOnce = false;
  AdSettings settings = LoadAdSettings(AssetPaths::Resolve("data/ads.json"));
  for (auto& [id, unit] : settings.units) unit.fillRate = 1.0;
  {
    Runtime::Construction construction(run.GetRuntime());
    BuildAdService(run.ActiveScene(), settings, false);
  }
  MarkDailyRewardClaimedToday(run.Store());
  // Takes away the free first spin, which leaves the ad as the only way to spin.
  GameConstants::SetSpinner(0);
  run.OpenMenu();
  run.RealSeconds(10.0);  // the network starts and the ads load
  run.Press("MainmenuPanel/SpinnerButton");
  run.Frames(2);
  run.Press("SpinnerPanel/Side/SpinButton");
  auto adOnScreen = [&] {
    // The ad is looked up in the persistent scene, which stays when OpenMenu replaces the active
    // one.
    Entity* ad = run.GetRuntime().Scenes().PersistentScene().Find("AdsManager/FullScreenAd");
    return ad && ad->ActiveInTree();
  };
  ASSERT_TRUE(run.RunUntil(adOnScreen, 30.0)) << "no ad came";
  // The press alone must not turn the wheel; the spin has to wait for the ad's reward.
  EXPECT_FALSE(run.Wheel().spinning);
  run.RealSeconds(15.2);  // watched to its end
  Entity* close = run.GetRuntime().Scenes().PersistentScene().Find("AdsManager/FullScreenAd/CloseButton");
  ASSERT_TRUE(close && close->ActiveInTree());
  const glm::vec2 centre = close->GetComponent<UiRect>()->ScreenBounds().Center();
  // Press and release go in separate frames, so the button sees the pointer down before it comes
  // up.
  for (auto kind : {PointerEvent::Kind::Down, PointerEvent::Kind::Up}) {
    run.Device().BeginFrame();
    run.Device().PushPointer({kind, 0, centre});
    run.Frames(1);
  }
  ASSERT_TRUE(run.RunUntil([&] { return run.Wheel().spinning; }, 2.0)) << "the ad's reward spins the wheel";
  ASSERT_TRUE(run.RunUntil([&] { return run.RevealRunning(); }, 15.0));
  const SpinnerRewards& prize = run.PrizeUnderPointer();
  EXPECT_EQ(GameConstants::GetGold(), prize.Gold);
  EXPECT_EQ(GameConstants::GetSpinner(), prize.Spinner) << "no stored spin was used";
  EXPECT_EQ(run.Wheel().RemainingSpins->text, "Remaining Spins: 0");
  run.GetRuntime().SetService<Reachability>(nullptr);
}

TEST(RewardsScenario, AfterAFlightTheRankTrackShowsTheNewXp) {
  MenuRun run;
  MarkDailyRewardClaimedToday(run.Store());
  // Five short of the 100 XP at which the next rank begins, so the flight's pay carries the player
  // over it.
  GameConstants::SetXp(95);
  run.Fly(0, 0);
  run.ContinueObjective();
  run.Autopilot();
  ASSERT_TRUE(run.RunUntil([&] { return run.Shown("ResultPanel/Background/WinButtons"); }, 240.0));
  const int xp = GameConstants::GetXp();
  // Guards the checks below: with 100 XP or less the track would not be part way into its second
  // stage.
  ASSERT_GT(xp, 100) << "the lesson pays XP";
  run.Press("ResultPanel/Background/WinButtons/Home");
  ASSERT_TRUE(run.RunUntil([&] { return run.SceneName() == "MainMenu"; }, 5.0));
  run.Frames(2);
  run.Press("MainmenuPanel/TopBar/RankReward");
  run.RealSeconds(1.5);
  auto& manager = *run.Find("FlightToGloryPanel")->GetComponent<FlightToGloryManager>();
  EXPECT_EQ(manager.FirstStagePilotText->text, "Amateur Pilot");
  EXPECT_EQ(manager.SecondStagePilotText->text, "Trained Pilot");
  EXPECT_EQ(manager.XpText->text, std::to_string(xp) + " XP");
  // The slider counts from the start of the stage, not from zero: 120 XP would show as 20.
  EXPECT_EQ(manager.slider->Value(), static_cast<float>(xp - 100));
}

}  // namespace
}  // namespace sky::test
