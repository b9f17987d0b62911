#pragma once
// The ad service on a headless runtime: the AdsManager built by the game's own builder, with the
// local ad network, the consent service and the analytics log installed as in the app, and a
// scripted reachability checker, so a test can take the network down and bring it back.

#include <filesystem>
#include <optional>
#include <string>

#include "ads/ads_manager.h"
#include "content/ad_service_builder.h"
#include "content/ad_settings.h"
#include "platform/services/outside_services.h"
#include "platform/services/reachability.h"
#include "support/test_world.h"

namespace sky::test {

struct AdWorldDesc {
  ReachabilityStatus network = ReachabilityStatus::Connected;  // what the first check finds
  ConsentRegion consent = ConsentRegion::NotRequired;
  int memoryMb = 4096;
  bool testAds = false;
  double unitLatency = 0.5;           // every unit's load, in seconds
  std::optional<bool> keptConsent{};  // an answer given in an earlier run
};

// A checker whose every check reports what the test last set.
inline Reachability::Config ScriptedChecker() {
  Reachability::Config config;
  config.mode = Reachability::Mode::Scripted;
  return config;
}

// Unit ids of the fixture's inventories.
inline AdSettings FixtureAdSettings(double latency) {
  AdSettings settings{
      .banners = {"b1", "b2"},
      .rectangles = {"r1", "r2"},
      .tempRectangle = "rt",
      .interstitials = {"i1", "i2", "i3"},
      .rewarded = "rv",
      .rewardedInterstitial = "ri",
      .appOpen = "ao",
      .initializeSeconds = 0.5,
      .closeAfterSeconds = 5.0,
      .rewardedSeconds = 15.0,
  };
  for (const char* id : {"b1", "b2", "r1", "r2", "rt", "i1", "i2", "i3", "rv", "ri", "ao"}) {
    settings.units[id] = {.fillRate = 1.0, .latencySeconds = latency};
  }
  settings.houseAds = {{"The Corkscrew", "Rolls faster than anything.", "SEE IT"}};
  return settings;
}

class AdWorld {
public:
  explicit AdWorld(AdWorldDesc desc = {}) : AdWorld(desc, FixtureAdSettings(desc.unitLatency)) {}
  AdWorld(AdWorldDesc desc, const AdSettings& settings)
      : kept_(KeepConsent(ConsentFile(world_), desc.keptConsent)),
        services_(world_.GetRuntime(),
                  {.consent = {.region = desc.consent, .choiceFile = ConsentFile(world_)},
                   .analytics = {.logFile = world_.DataDir() / "events.db"}}) {
    AdsManager::initializeOnce = false;  // once per process; each test is a fresh start
    Runtime& runtime = world_.GetRuntime();
    runtime.Settings().deviceMemoryMb = desc.memoryMb;
    checker_.SetScriptedNetwork(desc.network);
    runtime.SetService<Reachability>(&checker_);
    Runtime::Construction construction(runtime);
    BuildAdService(world_.GetScene(), settings, desc.testAds);
  }
  ~AdWorld() { world_.GetRuntime().SetService<Reachability>(nullptr); }

  TestWorld& World() { return world_; }
  AdsManager& Ads() { return *AdsManager::GetInstance(); }
  LocalAdNetwork& Network() { return services_.Ads(); }
  ConsentService& Consent() { return services_.Consent(); }
  Analytics& GetAnalytics() { return services_.GetAnalytics(); }
  Reachability& Checker() { return checker_; }
  double Now() { return world_.GetTime().GameTime(); }
  // Runs game time up to `seconds` after the start.
  void At(double seconds) {
    if (seconds > Now()) world_.StepGameSeconds(seconds - Now());
  }
  // The unit ids of the banners on screen, bottom ones and rectangles alike.
  std::vector<std::string> BannersShown() {
    std::vector<std::string> ids;
    for (const auto& banner : Network().VisibleBanners()) ids.push_back(banner.unitId);
    return ids;
  }
  bool Overlay() { return Ads().AdLoading && Ads().AdLoading->ActiveSelf(); }
  std::string Showing() {
    const auto shown = Network().Showing();
    return shown ? shown->unitId : "";
  }

  static std::filesystem::path ConsentFile(TestWorld& world) {
    return world.DataDir() / "config" / "consent";
  }

private:
  static bool KeepConsent(const std::filesystem::path& file, std::optional<bool> answer) {
    if (!answer) return false;
    ConsentService earlier({.region = ConsentRegion::Required, .choiceFile = file});
    earlier.RequestInfoUpdate({}, {});
    earlier.Pump(1.0);
    earlier.LoadForm([](ConsentService::FormId, std::optional<ConsentError>) {});
    earlier.Pump(2.0);
    earlier.ShowForm(1, {});
    earlier.Answer(*answer);
    return true;
  }

  TestWorld world_;
  bool kept_ = false;
  Reachability checker_{ScriptedChecker()};
  OutsideServices services_;
};

}  // namespace sky::test
