// Each reward of a watched ad, paid through the real scenes with the local ad network: the player
// presses the game's button, watches the ad our interface draws to its end and closes it with its
// close button; closed early, the same ad pays nothing.
#include <gtest/gtest.h>

#include "ad_world.h"
#include "ads/ads_manager.h"
#include "content/ad_service_builder.h"
#include "content/ad_settings.h"
#include "core/game_constants.h"
#include "platform/app/asset_paths.h"
#include "platform/input/virtual_axes.h"
#include "platform/services/outside_services.h"
#include "scenarios/gameplay_world.h"

namespace sky::test {
namespace {

class AdGameWorld : public GameplayWorld {
public:
  explicit AdGameWorld(ConsentRegion consent = ConsentRegion::NotRequired)
      : services_(GetRuntime(), {.consent = {.region = consent, .choiceFile = World().DataDir() / "consent"},
                                 .analytics = {.logFile = World().DataDir() / "events.db"}}) {
    AdsManager::initializeOnce = false;
    GetRuntime().SetService<Reachability>(&checker_);
    AdSettings settings = LoadAdSettings(AssetPaths::Resolve("data/ads.json"));
    for (auto& [id, unit] : settings.units) unit.fillRate = 1.0;  // every load fills, so runs repeat
    {
      Runtime::Construction construction(GetRuntime());
      BuildAdService(ActiveScene(), settings, false);
    }
    RealSeconds(10.0);  // the network starts and every format loads
  }
  ~AdGameWorld() { GetRuntime().SetService<Reachability>(nullptr); }

  LocalAdNetwork& Network() { return services_.Ads(); }
  bool AdOnScreen() {
    Entity* ad = GetRuntime().Scenes().PersistentScene().Find("AdsManager/FullScreenAd");
    return ad && ad->ActiveInTree();
  }
  ConsentService& Consent() { return services_.Consent(); }
  // A click at the centre of a widget of the ad service.
  void PressAdWidget(const std::string& path) {
    Entity* widget = GetRuntime().Scenes().PersistentScene().Find(path);
    ASSERT_TRUE(widget && widget->ActiveInTree()) << path << " is not on screen";
    const glm::vec2 centre = widget->GetComponent<UiRect>()->ScreenBounds().Center();
    for (auto kind : {PointerEvent::Kind::Down, PointerEvent::Kind::Up}) {
      Device().BeginFrame();
      Device().PushPointer({kind, 0, centre});
      Frames(1);
    }
  }
  // Waits for the ad to cover the game, then watches it for `seconds` and presses its close button.
  void WatchAndClose(double seconds) {
    ASSERT_TRUE(RunUntil([&] { return AdOnScreen(); }, 30.0)) << "no ad came";
    RealSeconds(seconds);
    PressAdWidget("AdsManager/FullScreenAd/CloseButton");
    Frames(3);
    EXPECT_FALSE(AdOnScreen());
  }
  // A level's failure or completion asks for an interstitial: the player closes it after its
  // countdown.
  void CloseTheInterstitial() {
    WatchAndClose(5.2);
    ASSERT_FALSE(Network().Showing());
  }
  static constexpr double kToTheEnd = 15.2;
  static constexpr double kEarly = 5.2;

  bool Shown(const std::string& path) {
    Entity* e = Find(path);
    return e && e->ActiveInTree();
  }
  void FlyLessonToItsEnd() {
    Fly(0, 0);
    ContinueObjective();
    Autopilot();
    ASSERT_TRUE(RunUntil([&] { return Shown("RewardPanel"); }, 200.0));
  }
  void FinishLesson() {
    Press("RewardPanel/Card/NoThanks");
    CloseTheInterstitial();
    ASSERT_TRUE(RunUntil([&] { return Shown("ResultPanel/Background/WinButtons"); }, 30.0));
  }
  void CrashLesson() {
    Fly(0, 2);
    ContinueObjective();
    RealSeconds(5.0);
    GetRuntime().Service<JoystickAxes>()->SetAxis("Vertical", -1.0f);
    Buttons().SetAxis("Vertical", 1.0f);
    ASSERT_TRUE(RunUntil([&] { return Shown("ResultPanel/Background/LoseButtons/Skip"); }, 60.0));
    CloseTheInterstitial();
  }

private:
  Reachability checker_{ScriptedChecker()};
  OutsideServices services_;
};

TEST(AdRewardsScenario, SkipLevelUnlocksAndFliesTheNextLessonOnlyWhenTheAdIsWatched) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    AdGameWorld w;
    w.CrashLesson();
    w.Press("ResultPanel/Background/LoseButtons/Skip");
    w.WatchAndClose(watched ? AdGameWorld::kToTheEnd : AdGameWorld::kEarly);
    w.Frames(3);
    EXPECT_EQ(w.Store().GetInt("LeanrnerModeLevelUnlock3", 0), watched ? 1 : 0);
    EXPECT_EQ(GameConstants::GetLevelSelected(), watched ? 3 : 2);
    EXPECT_EQ(w.Shown("ResultPanel/Background/LoseButtons"), !watched)
        << "skipped: the next lesson is flying";
  }
}

TEST(AdRewardsScenario, DoubleRewardPaysTheLessonAgainOnlyWhenTheAdIsWatched) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    AdGameWorld w;
    w.FlyLessonToItsEnd();
    w.FinishLesson();
    w.RealSeconds(5.0);  // the pay counts up
    const int paid = w.Store().GetInt("Gold", 0);
    ASSERT_GT(paid, 0);
    w.Press("ResultPanel/Background/WinButtons/DoubleReward");
    w.WatchAndClose(watched ? AdGameWorld::kToTheEnd : AdGameWorld::kEarly);
    w.RealSeconds(3.0);
    EXPECT_EQ(w.Store().GetInt("Gold", 0), watched ? 2 * paid : paid);
  }
}

// The scene's prize list pays a bundle through the chest reveal; with no bundle in the list the
// prize path completes the level at once. Either way a watched prize ad ends the level through
// the prize, and an ad closed early through the declined offer, which asks for an interstitial.
TEST(AdRewardsScenario, TheLevelEndPrizeIsPaidWhenTheRewardedInterstitialIsWatched) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    AdGameWorld w;
    w.FlyLessonToItsEnd();
    // The offer's countdown runs out and the prize ad comes.
    w.WatchAndClose(watched ? AdGameWorld::kToTheEnd : AdGameWorld::kEarly);
    const bool interstitial = w.RunUntil([&] { return w.Network().Showing().has_value(); }, 4.0);
    EXPECT_EQ(interstitial, !watched) << "only the declined offer asks for an interstitial";
    if (interstitial) w.CloseTheInterstitial();
    ASSERT_TRUE(w.RunUntil(
        [&] { return w.Shown("ResultPanel/Background/WinButtons") || w.Shown("ChestRewardParent"); }, 30.0));
    if (watched && !w.Game().prizes.empty()) {
      EXPECT_TRUE(w.Shown("ChestRewardParent")) << "the prize is revealed";
    }
    if (!watched) {
      EXPECT_EQ(w.Store().GetInt("Gold", 0), 100) << "the lesson's own pay, no prize";
    }
  }
}

TEST(AdRewardsScenario, TryingAnAircraftFliesItInFreeFlightOnlyWhenTheAdIsWatched) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    AdGameWorld w;
    w.GetRuntime().Scenes().LoadNow("MainMenu");
    w.Frames(3);
    w.Press("MainmenuPanel/FreeFlightButton");
    w.Frames(2);
    w.Press("PlaneSelectionPanel/NextButton");
    w.Frames(2);
    ASSERT_TRUE(w.Shown("PlaneSelectionPanel/TryThisButton")) << "a locked aircraft can be tried";
    const int selected = GameConstants::GetAirPlaneSelected();
    w.Press("PlaneSelectionPanel/TryThisButton");
    w.WatchAndClose(watched ? AdGameWorld::kToTheEnd : AdGameWorld::kEarly);
    w.RealSeconds(4.0);
    EXPECT_EQ(GameConstants::GetAirPlaneSelected() != selected, watched);
    EXPECT_EQ(w.SceneName() == "GamePlay", watched);
    EXPECT_EQ(w.Store().GetInt("AirplaneUnlock1", 0), 0) << "a try does not buy the aircraft";
  }
}

TEST(AdRewardsScenario, TheConsentDialogCoversTheGameUntilThePlayerAnswersAndTheAnswerIsKept) {
  AdGameWorld w(ConsentRegion::Required);
  Entity* dialog = w.GetRuntime().Scenes().PersistentScene().Find("AdsManager/ConsentDialog");
  ASSERT_TRUE(dialog && dialog->ActiveInTree()) << "a first run asks";
  EXPECT_TRUE(AdsManager::initializeOnce) << "the ads start meanwhile, as the consent flow says";
  w.PressAdWidget("AdsManager/ConsentDialog/Card/NonPersonalised");
  w.Frames(2);
  EXPECT_FALSE(dialog->ActiveInTree());
  EXPECT_EQ(w.Consent().Status(), ConsentStatus::Obtained);
  EXPECT_EQ(w.Consent().KeptAnswer(), false);
  w.RealSeconds(3.0);
  EXPECT_FALSE(dialog->ActiveInTree()) << "answered, it is not asked again";
}

}  // namespace
}  // namespace sky::test
