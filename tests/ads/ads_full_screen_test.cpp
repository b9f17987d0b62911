// The full-screen formats on the virtual clock: when a show is honoured, the loading overlay, the
// rewarded request in progress, the give-up of a load that never answers, and the app-open ad on
// resume.
#include <gtest/gtest.h>

#include "ad_world.h"

namespace sky::test {
namespace {

// After start-up every format has loaded once (the last, the rewarded ad, at about 6 s).
constexpr double kLoaded = 8.0;

// Traces the show against the clock. Requested at 8.0 s, the ad is absent 0.4 s later and on
// screen at 0.6 s. At 3.1 s the overlay is gone, but the ad has run for only about 2.6 of its 5
// seconds, so closing is refused.
TEST(AdsFullScreen, AnInterstitialShowsHalfASecondAfterTheRequestAndTheOverlayGoesWithinThreeSeconds) {
  AdWorld w;
  w.At(kLoaded);
  w.Ads().ShowInterstitialAd();
  EXPECT_TRUE(w.Overlay());
  w.World().StepRealSeconds(0.4);
  EXPECT_EQ(w.Showing(), "");
  w.World().StepRealSeconds(0.2);
  EXPECT_EQ(w.Showing(), "i1");
  EXPECT_FALSE(w.Ads().canShowAd);
  w.World().StepRealSeconds(2.5);
  EXPECT_FALSE(w.Overlay());
  // Closed after its countdown, the same entry loads again.
  EXPECT_FALSE(w.Network().CloseShowing()) << "the countdown is still running";
  // Brings the total to 5.6 s after the request, about 5.1 s after the ad opened, just past the
  // fixture's 5 second countdown.
  w.World().StepRealSeconds(2.5);
  ASSERT_TRUE(w.Network().CloseShowing());
  // A few frames let the closed event reach the manager. They are far shorter than the 0.5 s load,
  // so the entry has been requested again but can't be loaded yet.
  w.World().StepFrames(3);
  EXPECT_FALSE(w.Ads().interstitialReferences[0].isInterstitialLoaded);
  EXPECT_EQ(w.Network().LoadsRequested("i1"), 2);
}

TEST(AdsFullScreen, WithNoLoadedInterstitialAShowReRequestsEveryEntryInOrderAndShowsNothing) {
  AdWorld w;
  // Set before the clock moves, so the first loads at start-up fail too and no entry holds an ad
  // when the show is requested.
  for (const char* unit : {"i1", "i2", "i3"})
    w.Network().SetUnit(unit, {.fillRate = 0.0, .latencySeconds = 0.5});
  w.At(kLoaded);
  w.Ads().ShowInterstitialAd();
  // Checked without stepping the clock: the show itself must issue all three requests. Each unit
  // counts one load from start-up and one from here.
  for (const char* unit : {"i1", "i2", "i3"}) EXPECT_EQ(w.Network().LoadsRequested(unit), 2) << unit;
  w.World().StepRealSeconds(1.0);
  EXPECT_EQ(w.Showing(), "");
  EXPECT_FALSE(w.Overlay());
}

TEST(AdsFullScreen, OfflineOrBeforeTheNetworkStartsAnInterstitialIsSkipped) {
  AdWorld w;
  w.Ads().ShowInterstitialAd();  // not connected yet
  EXPECT_FALSE(w.Overlay());
  w.At(kLoaded);
  // Cleared by hand while the scripted network is still up. The connectivity loop reads its first
  // check at about 25 s, so it can't raise the flag again during the one second tested here.
  w.Ads().iConnected = false;
  w.Ads().ShowInterstitialAd();
  w.World().StepRealSeconds(1.0);
  EXPECT_EQ(w.Showing(), "");
}

// The block runs on time, not on the ad's closing, which this test never does. Requests at 1.05 s
// and 10.85 s leave Option alone; the one at 11.15 s replaces it.
TEST(AdsFullScreen, ARewardedRequestBlocksOthersForElevenSecondsAndKeepsItsCode) {
  AdWorld w;
  w.At(kLoaded);
  w.Ads().ShowRewardedVideoAd(kDoubleReward);
  EXPECT_TRUE(w.Overlay());
  w.World().StepRealSeconds(1.05);
  EXPECT_EQ(w.Showing(), "rv");
  w.Ads().ShowRewardedVideoAd(kTryAircraftReward);
  EXPECT_EQ(w.Ads().Option, kDoubleReward) << "the second request is ignored";
  w.World().StepRealSeconds(9.8);
  w.Ads().ShowRewardedVideoAd(kTryAircraftReward);
  EXPECT_EQ(w.Ads().Option, kDoubleReward) << "still inside 11 seconds";
  w.World().StepRealSeconds(0.3);
  w.Ads().ShowRewardedVideoAd(kSkipLevelReward);
  EXPECT_EQ(w.Ads().Option, kSkipLevelReward);
}

TEST(AdsFullScreen, ARewardedLoadThatNeverAnswersIsGivenUpAfterTwentySeconds) {
  AdWorld w;
  w.At(kLoaded);
  // Changes the unit after its start-up load has succeeded, so only the on-demand load below goes
  // unanswered.
  w.Network().SetUnit("rv", {.fillRate = 1.0, .latencySeconds = 0.5, .answers = false});
  w.Ads().AdSdkRewardedLoaded = false;  // used up by an earlier show
  w.Ads().ShowRewardedVideoAd(kSkipLevelReward);
  w.World().StepGameSeconds(1.1);
  EXPECT_TRUE(w.Ads().CanShowRewarded);
  EXPECT_TRUE(w.Ads().IsScheduled("CheckIfCanShowVideo"));
  // The twenty seconds count from the load, about one second after the request, not from the
  // request itself. At 20.9 s the overlay is still up, and at 21.2 s it is gone.
  w.World().StepGameSeconds(19.8);
  EXPECT_TRUE(w.Overlay());
  w.World().StepGameSeconds(0.3);
  EXPECT_FALSE(w.Overlay());
  EXPECT_FALSE(w.Ads().CanShowRewarded);
  EXPECT_EQ(w.Showing(), "");
}

TEST(AdsFullScreen, ASlowRewardedLoadThatArrivesBeforeTheGiveUpIsShownAtOnce) {
  AdWorld w;
  w.At(kLoaded);
  // The load is asked for about 1 s after the request and takes 6 s, so the ad is due at about 7
  // s: absent at 6.9 s, showing at 7.1 s.
  w.Network().SetUnit("rv", {.fillRate = 1.0, .latencySeconds = 6.0});
  w.Ads().AdSdkRewardedLoaded = false;
  w.Ads().ShowRewardedVideoAd(kSkipLevelReward);
  w.World().StepGameSeconds(6.9);
  EXPECT_EQ(w.Showing(), "");
  w.World().StepGameSeconds(0.2);
  EXPECT_EQ(w.Showing(), "rv");
  EXPECT_FALSE(w.Ads().IsScheduled("CheckIfCanShowVideo"));
}

TEST(AdsFullScreen, AClosedRewardedAdIsNotReloadedUntilTheNextRequest) {
  AdWorld w;
  w.At(kLoaded);
  w.Ads().ShowRewardedVideoAd(kSkipLevelReward);
  // The ad opens about 1 s after the request, so at 7 s it is past its 5 second countdown and can
  // be closed.
  w.World().StepRealSeconds(7.0);
  ASSERT_TRUE(w.Network().CloseShowing());
  w.World().StepFrames(3);
  EXPECT_FALSE(w.Ads().AdSdkRewardedLoaded);
  EXPECT_FALSE(w.Overlay());
  EXPECT_EQ(w.Network().LoadsRequested("rv"), 1);
  // Makes 12 s since the first request, which clears the 11 second block; without this wait the
  // next request would be ignored.
  w.World().StepRealSeconds(5.0);
  w.Ads().ShowRewardedVideoAd(kSkipLevelReward);
  w.World().StepRealSeconds(1.1);
  EXPECT_EQ(w.Network().LoadsRequested("rv"), 2) << "the next request loads it on demand";
  w.World().StepRealSeconds(0.6);
  EXPECT_EQ(w.Showing(), "rv");
}

TEST(AdsFullScreen, BeforeTheNetworkStartsARewardedRequestStartsItInstead) {
  AdWorld w;
  w.Ads().ShowRewardedVideoAd(kDoubleReward);
  EXPECT_FALSE(w.Overlay()) << "not connected yet: no overlay";
  w.World().StepRealSeconds(1.1);
  EXPECT_TRUE(w.Ads().CanShowRewarded);
  EXPECT_EQ(w.Showing(), "");
}

TEST(AdsFullScreen, ARewardedInterstitialWaitsOneGameSecondThenShowsTheLoadedAd) {
  AdWorld w;
  w.At(kLoaded);
  w.Ads().ShowRewardedInterstitial();
  EXPECT_TRUE(w.Overlay());
  w.World().StepGameSeconds(1.05);
  EXPECT_EQ(w.Showing(), "ri");
}

TEST(AdsFullScreen, EveryResumeShowsTheAppOpenAdExceptTheFirstAndTheOneAfterAnotherAd) {
  AdWorld w;
  w.At(kLoaded);
  Runtime& runtime = w.World().GetRuntime();
  // Pause and resume are sent back to back, with no game time between them. The two frames
  // afterwards give a show the chance to reach the screen before the caller looks.
  const auto resume = [&] {
    runtime.SendAppPause(true);
    runtime.SendAppPause(false);
    w.World().StepFrames(2);
  };
  resume();
  EXPECT_EQ(w.Showing(), "") << "the first resume only arms it";
  resume();
  EXPECT_EQ(w.Showing(), "ao");
  EXPECT_TRUE(w.Ads().isShowingAd);
  w.World().StepRealSeconds(5.1);
  ASSERT_TRUE(w.Network().CloseShowing());
  // The reload takes 0.5 s, so this wait leaves a fresh app-open ad ready for the last resume
  // below.
  w.World().StepRealSeconds(1.0);  // closed: reloaded
  EXPECT_FALSE(w.Ads().isShowingAd);
  EXPECT_EQ(w.Network().LoadsRequested("ao"), 2);

  w.Ads().ShowInterstitialAd();
  w.World().StepRealSeconds(5.6);
  ASSERT_TRUE(w.Network().CloseShowing());
  w.World().StepFrames(2);
  resume();
  EXPECT_EQ(w.Showing(), "") << "right after an interstitial it only re-arms";
  resume();
  EXPECT_EQ(w.Showing(), "ao");
}

}  // namespace
}  // namespace sky::test
