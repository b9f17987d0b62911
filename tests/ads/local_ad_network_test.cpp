// The local ad network as a network: answers after each unit's latency, on its own thread; units
// that fail or never answer; full-screen ads that can be closed only after their countdown and pay
// only when watched to the end. The handlers here queue to a main-thread queue as the game's do.
#include "platform/services/local_ad_network.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/tasks/main_thread_queue.h"

namespace sky {
namespace {

// Stands in for the game's frame loop: one clock, the network and the queue its handlers post to.
// Tests change their own variables inside posted tasks, so those changes happen on the test's
// thread during a drain.
struct NetworkRig {
  LocalAdNetwork network{
      LocalAdNetworkDesc{.initializeSeconds = 0.5, .closeAfterSeconds = 5.0, .rewardedSeconds = 15.0}};
  MainThreadQueue main;
  double now = 0.0;
  // Advances in frames of 1/60 s, draining what the handlers queued, as a frame does.
  void Run(double seconds) {
    const double end = now + seconds;
    // The small tolerance absorbs rounding from adding 1/60 repeatedly, which could otherwise cost
    // an extra frame and push a test past a time limit.
    while (now < end - 1e-9) {
      now += 1.0 / 60.0;
      // Draining comes before pumping, so what a handler posts in one frame runs in the next.
      main.Drain();
      network.Pump(now);
    }
    // Without this last drain, whatever the final pump queued would still be waiting when the
    // caller checks.
    main.Drain();
  }
};

TEST(LocalAdNetwork, AnswersComeOnTheNetworksThreadAfterTheUnitsLatency) {
  NetworkRig rig;
  rig.network.SetUnit("slow", {.fillRate = 1.0, .latencySeconds = 2.0});
  // Written on the network's thread and read on the test's, hence atomic. The handle below is a
  // plain variable because only the posted task writes it.
  std::atomic<bool> onWorker{false};
  AdHandle loaded = 0;
  rig.network.Load(AdFormat::Interstitial, "slow", [&](AdHandle ad, std::optional<AdError> error) {
    onWorker = rig.network.Thread().OnWorker();
    // The handle and error are copied into the task because the handler has returned by the time
    // it runs.
    rig.main.Post([&loaded, ad, error] { loaded = error ? 0 : ad; });
  });
  rig.Run(1.9);
  EXPECT_EQ(loaded, 0u);
  rig.Run(0.2);
  EXPECT_NE(loaded, 0u);
  EXPECT_TRUE(onWorker);
}

TEST(LocalAdNetwork, UnitsFailNeverAnswerOrFillAsTheirSettingsSay) {
  struct Case {
    const char* name;
    AdUnitBehaviour behaviour;
    bool failEveryLoad;
    int answers, fills;
  };
  // Answers and fills are counted apart: a unit without fill still answers, with an error, while
  // one that never answers calls nothing. The last row shows failEveryLoad overriding a fill rate
  // of 1.
  for (const Case& c :
       {Case{"fills", {.fillRate = 1.0, .latencySeconds = 0.1}, false, 1, 1},
        Case{"no fill", {.fillRate = 0.0, .latencySeconds = 0.1}, false, 1, 0},
        Case{"never answers", {.fillRate = 1.0, .latencySeconds = 0.1, .answers = false}, false, 0, 0},
        Case{"a network with no ads", {.fillRate = 1.0, .latencySeconds = 0.1}, true, 1, 0}}) {
    SCOPED_TRACE(c.name);
    LocalAdNetwork network({.failEveryLoad = c.failEveryLoad});
    network.SetUnit("u", c.behaviour);
    std::atomic<int> answers{0}, fills{0};
    network.Load(AdFormat::Rewarded, "u", [&](AdHandle ad, std::optional<AdError> error) {
      ++answers;
      if (ad && !error) ++fills;
    });
    // One jump to 60 s is enough for a latency of 0.1 s. There is no queue here, so the counts
    // rely on the handlers having run when Pump returns.
    network.Pump(60.0);
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(fills, c.fills);
  }
}

TEST(LocalAdNetwork, ARewardedAdPaysOnlyWhenWatchedToItsEnd) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    NetworkRig rig;
    AdHandle ad = 0;
    rig.network.Load(AdFormat::Rewarded, "rv",
                     [&](AdHandle a, std::optional<AdError>) { rig.main.Post([&ad, a] { ad = a; }); });
    rig.Run(1.0);
    ASSERT_NE(ad, 0u);
    int earned = 0, closed = 0;
    rig.network.SetEvents(ad, {.closed = [&] { rig.main.Post([&] { ++closed; }); }});
    rig.network.Show(ad, [&] { rig.main.Post([&] { ++earned; }); });
    rig.Run(4.9);
    EXPECT_FALSE(rig.network.CloseShowing()) << "the close button waits for its countdown";
    // Adds up to 15.1 s when watched, just past the 15 seconds that earn the reward, or to 5.1 s
    // otherwise, where the ad may be closed but pays nothing.
    rig.Run(watched ? 10.2 : 0.2);
    EXPECT_TRUE(rig.network.CloseShowing());
    // The closed event also goes through the queue, so the count changes only after another drain.
    rig.Run(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(earned, watched ? 1 : 0);
    EXPECT_FALSE(rig.network.Showing());
  }
}

TEST(LocalAdNetwork, AnAdShowsOnceAndNotOverAnother) {
  NetworkRig rig;
  std::vector<AdHandle> ads;
  // Two loads of the same unit yield two separate ads, each with its own handle and its own single
  // showing.
  for (int i = 0; i < 2; ++i) {
    rig.network.Load(AdFormat::Interstitial, "i", [&](AdHandle a, std::optional<AdError>) {
      rig.main.Post([&ads, a] { ads.push_back(a); });
    });
  }
  rig.Run(1.0);
  ASSERT_EQ(ads.size(), 2u);
  std::vector<std::string> failures;
  for (AdHandle ad : ads) {
    rig.network.SetEvents(ad, {.failedToShow = [&](const AdError& e) {
                            // The message's error arrives by reference, so the task takes a copy
                            // to use after the handler has returned.
                            rig.main.Post([&failures, e] { failures.push_back(e.message); });
                          }});
  }
  rig.network.Show(ads[0]);
  // Refused while the first ad is up. After 5.1 s that ad can be closed, and showing it again is
  // refused for a different reason, which gives the two messages in this order.
  rig.network.Show(ads[1]);
  rig.Run(5.1);
  rig.network.CloseShowing();
  rig.network.Show(ads[0]);
  rig.Run(0.1);
  EXPECT_EQ(failures, (std::vector<std::string>{"another ad is on screen", "this ad was shown already"}));
}

TEST(LocalAdNetwork, BannerViewsAreCreatedHiddenAndDrawnOnlyWhenShownAndFilled) {
  NetworkRig rig;
  int loaded = 0;
  const AdHandle view = rig.network.CreateBanner("b", BannerSize::AnchoredAdaptive, BannerPosition::Bottom,
                                                 {.loaded = [&] { rig.main.Post([&] { ++loaded; }); }});
  rig.network.ShowBanner(view);
  EXPECT_TRUE(rig.network.VisibleBanners().empty()) << "nothing loaded yet";
  // The earlier ShowBanner is remembered: once the load fills, the view appears without being
  // shown a second time.
  rig.network.LoadBanner(view);
  rig.Run(1.0);
  EXPECT_EQ(loaded, 1);
  ASSERT_EQ(rig.network.VisibleBanners().size(), 1u);
  rig.network.HideBanner(view);
  EXPECT_TRUE(rig.network.VisibleBanners().empty());
  rig.network.LoadBanner(view);
  // Destroyed while its load is still pending. The run below is long enough for the first load to
  // have answered, so a late answer would raise the count to 2.
  rig.network.DestroyBanner(view);
  rig.Run(1.0);
  EXPECT_EQ(loaded, 1) << "a destroyed view's answer is dropped";
}

}  // namespace
}  // namespace sky
