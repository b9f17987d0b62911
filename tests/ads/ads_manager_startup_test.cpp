// The ad service's start-up on the virtual clock: the network's initialisation and its re-arming
// while offline, the connectivity loop's periods, the staggered first loads, the banner walk and
// rotation, the rectangles, the consent flow and analytics.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ad_world.h"

namespace sky::test {
namespace {

using ::testing::ElementsAre;

TEST(AdsStartup, ConnectedTheNetworkStartsAfterThreeSecondsAndTheBannersLoadOneAfterAnother) {
  AdWorld w;
  // Brackets the three second delay: nothing has started at 2.9 s, and at 3.1 s it has. The
  // network then takes the fixture's 0.5 s to initialise, so no unit can load before about 3.5 s.
  w.At(2.9);
  EXPECT_FALSE(AdsManager::initializeOnce);
  EXPECT_EQ(w.Network().LoadsRequested("b1"), 0);
  w.At(3.1);
  EXPECT_TRUE(AdsManager::initializeOnce);
  EXPECT_TRUE(w.Ads().iConnected);
  w.At(3.8);  // initialised at 3.5; the first request is queued to the next frame
  EXPECT_TRUE(w.Ads().AdSdkLoaded);
  EXPECT_EQ(w.Network().LoadsRequested("b1"), 1);
  EXPECT_EQ(w.Network().LoadsRequested("b2"), 0) << "the next banner waits for the first one's answer";
  // b1 is requested at about 3.5 s and answers half a second later, which is what lets b2's
  // request go out before this point.
  w.At(4.3);
  EXPECT_EQ(w.Network().LoadsRequested("b2"), 1);
  EXPECT_TRUE(w.BannersShown().empty()) << "views are created hidden";
  // The formats follow 0.3, 0.5, 1.0, 1.5 and 2.0 seconds after the first request.
  w.At(5.7);
  for (const char* unit : {"i1", "r1", "ao", "ri", "rv"})
    EXPECT_EQ(w.Network().LoadsRequested(unit), 1) << unit;
  EXPECT_EQ(w.Network().LoadsRequested("i2"), 1) << "the interstitial walk moves on after i1 answered";
  // The walk ended with b2's answer: the rotation shows b1 for 30 s, then b2.
  EXPECT_THAT(w.BannersShown(), ElementsAre("b1"));
  // The rotation starts when b2 answers, at about 4.5 s, so b1's 30 seconds end near 34.5 s. The
  // two looks fall on either side of that moment.
  w.At(34.0);
  EXPECT_THAT(w.BannersShown(), ElementsAre("b1"));
  w.At(35.5);
  EXPECT_THAT(w.BannersShown(), ElementsAre("b2"));
}

// Two independent timers meet here. The start-up routine looks at 3, 8, 13 and so on up to 33 s,
// while the connectivity loop does the checking. A returning network is therefore noticed by the
// loop first and acted on at the routine's next look.
TEST(AdsStartup, OfflineTheRoutineLooksEveryFiveSecondsAndTheLoopFindsTheNetworkWhenItReturns) {
  AdWorld w({.network = ReachabilityStatus::NoDnsConnection});
  w.At(3.1);
  EXPECT_FALSE(AdsManager::initializeOnce);
  EXPECT_FLOAT_EQ(w.Ads().CheckintervalSdk, 5.0f);
  EXPECT_TRUE(w.Ads().ConnectivityLoopRunning());
  w.At(30.0);
  w.Checker().SetScriptedNetwork(ReachabilityStatus::Connected);
  // The loop checks at 20 (read at 25), then every 7 + 5 s: the next check is at 32.
  w.At(31.9);
  // Status() gives the result of the last check, not the scripted value, so it stays stale until
  // something looks again.
  EXPECT_EQ(w.Checker().Status(), ReachabilityStatus::NoDnsConnection) << "nothing has looked yet";
  w.At(32.1);
  EXPECT_EQ(w.Checker().Status(), ReachabilityStatus::Connected);
  // The loop's finding alone doesn't start the network; that waits for the routine, about a second
  // later.
  EXPECT_FALSE(AdsManager::initializeOnce);
  w.At(33.1);  // the routine's look at 3 + 5 * 6 s
  EXPECT_TRUE(AdsManager::initializeOnce);
  EXPECT_TRUE(w.Ads().iConnected);
}

TEST(AdsStartup, ConnectivityLoopPeriodsFollowWhatEachCheckFinds) {
  struct Case {
    const char* name;
    ReachabilityStatus found;
    bool connected;  // iConnected after the first read at 25 s
    bool runsOn;     // the loop goes on after it
  };
  // A lost connection clears the flag but keeps the loop going, so a return can be found. A walled
  // garden ends the loop.
  for (const Case& c : {Case{"connected", ReachabilityStatus::Connected, true, true},
                        Case{"no connection", ReachabilityStatus::NoDnsConnection, false, true},
                        Case{"walled garden", ReachabilityStatus::WalledGarden, false, false}}) {
    SCOPED_TRACE(c.name);
    // The network is up at creation, so the loop alone reads the change.
    AdWorld w;
    // By now the start-up routine has done its work and set iConnected, so a change made here can
    // only arrive through the loop's check at 20 s and its read at 25 s.
    w.At(10.0);
    w.Checker().SetScriptedNetwork(c.found);
    w.At(25.1);
    EXPECT_EQ(w.Ads().iConnected, c.found == ReachabilityStatus::WalledGarden ? true : c.connected)
        << "a walled garden leaves the flag as it was";
    EXPECT_EQ(w.Ads().ConnectivityLoopRunning(), c.runsOn);
  }
}

TEST(AdsStartup, ALoopAlreadyRunningKeepsItsOwnPeriod) {
  AdWorld w;
  ASSERT_TRUE(w.Ads().ConnectivityLoopRunning());
  // If this call restarted the loop with its one second period, the lost network would be found
  // long before 19.9 s and the first check below would fail.
  w.Ads().StartConnectivityLoop(1.0);  // a retry asks for one: nothing changes
  w.Checker().SetScriptedNetwork(ReachabilityStatus::NoDnsConnection);
  w.At(19.9);
  EXPECT_EQ(w.Checker().Status(), ReachabilityStatus::Connected) << "no check before the first 20 s wait";
  w.At(20.1);
  EXPECT_EQ(w.Checker().Status(), ReachabilityStatus::NoDnsConnection);
}

TEST(AdsStartup, ThePausedGameHoldsTheLoopsAndTheRotation) {
  AdWorld w;
  w.At(6.0);
  ASSERT_THAT(w.BannersShown(), ElementsAre("b1"));
  // b1 has shown since about 4.5 s, so some 28.5 game seconds of its turn remain. Sixty real
  // seconds with the scale at zero would be two full turns if the rotation ran on real time.
  w.World().GetTime().SetTimeScale(0.0f);
  w.World().StepRealSeconds(60.0);
  EXPECT_THAT(w.BannersShown(), ElementsAre("b1")) << "the rotation waits in game time";
  w.World().GetTime().SetTimeScale(1.0f);
  // Covers the 28.5 seconds left of b1's turn but not b2's whole turn after it, so exactly one
  // change is seen.
  w.World().StepGameSeconds(30.0);
  EXPECT_THAT(w.BannersShown(), ElementsAre("b2"));
}

TEST(AdsStartup, RectanglesReplaceTheBottomBannersAndTheNextShowUsesTheNextRectangle) {
  AdWorld w;
  w.Ads().HideRectBannerAd();  // none shows: nothing happens
  w.At(8.0);
  ASSERT_THAT(w.BannersShown(), ElementsAre("b1"));
  w.Ads().ShowRectBannerAd();
  EXPECT_THAT(w.BannersShown(), ElementsAre("r1")) << "the bottom banners hide while a rectangle shows";
  // A second show while a rectangle is up neither replaces it nor moves on to r2.
  w.Ads().ShowRectBannerAd();
  EXPECT_THAT(w.BannersShown(), ElementsAre("r1"));
  // Leaves the rectangle up for 52 s, longer than a banner's 30 second turn, so a rotation still
  // running would show.
  w.At(60.0);
  EXPECT_THAT(w.BannersShown(), ElementsAre("r1")) << "no rotation while it shows";
  w.Ads().HideRectBannerAd();
  EXPECT_THAT(w.BannersShown(), ElementsAre("b1")) << "the rotation starts again where it was";
  // Hiding with nothing showing must not advance the choice. With two rectangles, a second advance
  // would wrap round and bring r1 back instead of r2.
  w.Ads().HideRectBannerAd();
  w.Ads().ShowRectBannerAd();
  EXPECT_THAT(w.BannersShown(), ElementsAre("r2"));
}

TEST(AdsStartup, TheTemporaryRectangleShowsOnlyWhenAskedAndLeavesTheRotationAlone) {
  AdWorld w;
  w.At(8.0);
  w.Ads().RequestTempRectBanner();
  // The load has answered by now, half a second after the request, so the rectangle stays away
  // because nobody asked to show it and not because it lacks an ad.
  w.At(9.0);
  EXPECT_THAT(w.BannersShown(), ElementsAre("b1"));
  w.Ads().ShowTempRectBanner();
  EXPECT_THAT(w.BannersShown(), ElementsAre("b1", "rt"));
  // The flag stays down although a rectangle is visible: the temporary one is kept apart from the
  // ordinary rectangles, which hide the bottom banners.
  EXPECT_FALSE(w.Ads()._isBannerShowing);
  w.Ads().HideTempRectBanner();
  EXPECT_THAT(w.BannersShown(), ElementsAre("b1"));
}

TEST(AdsStartup, ABannerThatFailsKeepsItsViewAndTheWalkMovesOn) {
  AdWorld w;
  // Must come before the clock moves, because b1's first load goes out during start-up.
  w.Network().SetUnit("b1", {.fillRate = 0.0, .latencySeconds = 0.5});
  w.At(6.0);
  EXPECT_FALSE(w.Ads().bannerReferences[0].isBannerLoaded);
  EXPECT_NE(w.Ads().bannerReferences[0].Banner, 0u);
  EXPECT_EQ(w.Network().LoadsRequested("b2"), 1);
  EXPECT_TRUE(w.BannersShown().empty()) << "b1 is shown, but holds no ad";
  // The failed banner still takes its full 30 second turn, with nothing on screen, before b2 gets
  // its own at about 34.5 s.
  w.At(36.0);
  EXPECT_THAT(w.BannersShown(), ElementsAre("b2"));
}

TEST(AdsStartup, EmptyInventoriesShowNoBanner) {
  AdSettings settings = FixtureAdSettings(0.5);
  // Cleared before the world is built, so the manager starts with no entries at all. Both the
  // rotation and the choice of the next rectangle have to cope with a list of size zero.
  settings.banners.clear();
  settings.rectangles.clear();
  AdWorld w({}, settings);
  w.At(40.0);
  w.Ads().ShowRectBannerAd();
  EXPECT_TRUE(w.BannersShown().empty());
}

TEST(AdsStartup, MemoryTrimsTheInventoriesAndTheSmallestDevicesStartNothingAtCreation) {
  struct Case {
    int memoryMb;
    std::size_t interstitials, rectangles;
    bool startsAtCreation;
  };
  // Each pair straddles a limit, and both limits belong to the lower tier. From three
  // interstitials and two rectangles, 1024 MB keeps one of each and starts nothing, 1025 MB keeps
  // the same but starts, 3072 MB keeps two interstitials, and 3073 MB keeps everything.
  for (const Case& c :
       {Case{1024, 1, 1, false}, Case{1025, 1, 1, true}, Case{3072, 2, 1, true}, Case{3073, 3, 2, true}}) {
    SCOPED_TRACE(c.memoryMb);
    // A new world for each case also clears the process-wide initializeOnce, so one row's start
    // can't leak into the next.
    AdWorld w({.memoryMb = c.memoryMb});
    EXPECT_EQ(w.Ads().interstitialReferences.size(), c.interstitials);
    EXPECT_EQ(w.Ads().rectBannerReference.size(), c.rectangles);
    EXPECT_EQ(w.Ads().ConnectivityLoopRunning(), c.startsAtCreation);
    w.At(4.0);
    EXPECT_EQ(AdsManager::initializeOnce, c.startsAtCreation);
  }
}

TEST(AdsStartup, TestAdsReplaceEveryUnitIdBeforeAnyLoad) {
  AdWorld w({.testAds = true});
  // The ids are read before the clock moves, which shows they are replaced while the service is
  // being built. Rectangles and the temporary rectangle take the banner test unit, having no
  // format of their own.
  const AdsManager& ads = w.Ads();
  for (const auto& banner : ads.bannerReferences)
    EXPECT_EQ(banner.bannerID, AdsManager::TestUnit(AdFormat::Banner));
  for (const auto& rect : ads.rectBannerReference)
    EXPECT_EQ(rect.rectBannerID, AdsManager::TestUnit(AdFormat::Banner));
  EXPECT_EQ(ads.tempBanner.rectBannerID, AdsManager::TestUnit(AdFormat::Banner));
  for (const auto& entry : ads.interstitialReferences) {
    EXPECT_EQ(entry.interstitialId, AdsManager::TestUnit(AdFormat::Interstitial));
  }
  EXPECT_EQ(ads.rewardedVideoAdID, AdsManager::TestUnit(AdFormat::Rewarded));
  EXPECT_EQ(ads.rewardedInterstitialAdID, AdsManager::TestUnit(AdFormat::RewardedInterstitial));
  EXPECT_EQ(ads.appOpenId, AdsManager::TestUnit(AdFormat::AppOpen));
  w.At(6.0);
  EXPECT_EQ(w.Network().LoadsRequested("b1"), 0);
  EXPECT_FALSE(w.BannersShown().empty()) << "the test units fill";
}

TEST(AdsStartup, TheFirstEventAfterTheConnectionStartsAnalyticsAndIsDropped) {
  AdWorld w;
  w.Ads().LogEvent("MainMenu");  // not connected yet: dropped
  // The connection is up from about 3 s, so the next event is the first to find it and to begin
  // initialising analytics, which is done by 4.0 s.
  w.At(3.5);
  w.Ads().LogEvent("Play_button");  // starts the dependency check, dropped
  EXPECT_FALSE(w.Ads().AnalyticsInitialized);
  w.At(4.0);
  EXPECT_TRUE(w.Ads().AnalyticsInitialized);
  w.Ads().LogEvent("mode_selection_panel_opened");
  w.Ads().LogEvent("Lvl1_selected");
  EXPECT_THAT(w.GetAnalytics().EventsThisRun(), ElementsAre("mode_selection_panel_opened", "Lvl1_selected"));
  // Reads the file back from disk, so events must be written as they are logged and not held until
  // the service shuts down.
  const auto logged = Analytics::ReadLog(w.World().DataDir() / "events.db");
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[1].name, "Lvl1_selected");
  EXPECT_NEAR(logged[1].runSeconds, 4.0, 0.05);
}

// ---- Consent --------------------------------------------------------------------------------

TEST(AdsConsent, ARequiredFormShowsOnceAndTheAnswerIsKeptForTheNextRun) {
  const auto file = [](AdWorld& w) { return w.World().DataDir() / "config" / "consent"; };
  AdWorld w({.consent = ConsentRegion::Required});
  w.At(1.0);
  EXPECT_TRUE(w.Consent().FormShowing());
  EXPECT_EQ(w.Consent().Status(), ConsentStatus::Required);
  // A refusal counts as an answer: the status becomes Obtained and the ad network still starts.
  w.Consent().Answer(false);
  w.At(4.0);
  EXPECT_FALSE(w.Consent().FormShowing()) << "the reloaded form is not shown again once obtained";
  EXPECT_EQ(w.Consent().Status(), ConsentStatus::Obtained);
  EXPECT_TRUE(AdsManager::initializeOnce);
  ASSERT_TRUE(std::filesystem::exists(file(w)));

  // A second service on the same file stands in for the next run. It has the status as soon as it
  // is constructed, without requesting an update.
  ConsentService again({.region = ConsentRegion::Required, .choiceFile = file(w)});
  EXPECT_EQ(again.Status(), ConsentStatus::Obtained) << "the next run does not ask again";
  // The answer is optional, and an empty optional doesn't equal false, so this passes only when a
  // refusal was really kept.
  EXPECT_EQ(again.KeptAnswer(), false);
}

TEST(AdsConsent, NotRequiredTheNetworkStartsThroughTheStartUpRoutineAndThePollGoesOn) {
  AdWorld w({.consent = ConsentRegion::NotRequired, .memoryMb = 4096});
  w.At(1.0);
  EXPECT_EQ(w.Consent().Status(), ConsentStatus::NotRequired);
  EXPECT_FALSE(w.Consent().FormShowing());
  // The same three second start as in the connected case, with no form shown on the way.
  w.At(3.1);
  EXPECT_TRUE(AdsManager::initializeOnce);
}

TEST(AdsConsent, AnAnswerFromAnEarlierRunStartsTheNetworkEvenOnTheSmallestDevices) {
  // The kept answer is written before the consent service is constructed, as the service finds it
  // on the file. At 1024 MB creation starts nothing, so a running network here can only come from
  // the consent flow.
  AdWorld w({.consent = ConsentRegion::Required, .memoryMb = 1024, .keptConsent = true});
  EXPECT_FALSE(w.Ads().ConnectivityLoopRunning()) << "start-up stops after trimming";
  w.At(3.1);
  EXPECT_TRUE(AdsManager::initializeOnce) << "the consent flow starts the routine";
  w.At(5.0);
  EXPECT_FALSE(w.Consent().FormShowing());
}

}  // namespace
}  // namespace sky::test
