/*
 * Registers scenes that put the ad service over the main menu and bring up one ad view each. They
 * share one builder and differ in the request passed to it, which a director component makes once,
 * after a fixed wait. An empty request leaves the service to itself.
 */
#include "content/ad_showcase.h"

#include <functional>

#include "ads/ads_manager.h"
#include "content/ad_service_builder.h"
#include "content/main_menu_scene.h"
#include "platform/scene/find.h"
#include "platform/scene/scene.h"
#include "platform/services/local_ad_network.h"

namespace sky {
namespace {

// Asks the ad service for its view once every format has loaded.
class AdShowcaseDirector : public Component {
public:
  std::function<void(AdsManager&)> ask;
  void OnStart() override { StartTask(Direct()); }

private:
  Task Direct() {
    // With the network starting at 3 s, the default 0.5 s to initialise and the 0.2 s load set
    // below end near 3.7 s, before this wait does.
    co_await GameSeconds(5.5);
    // The manager is looked up after the wait; if there is none, or no request, the task just
    // ends.
    if (auto ads = Find<AdsManager>(); ads && ask) ask(*ads);
  }
};

void BuildAdShowcase(Scene& scene, std::function<void(AdsManager&)> ask) {
  BuildMainMenuScene(scene);
  BuildAdService(scene, false);
  // Must follow BuildAdService, which sets the network up from the settings file; these values
  // then replace the file's.
  if (auto* network = scene.GetRuntime().Service<LocalAdNetwork>()) {
    // Every unit fills, quickly, whatever its settings say.
    for (const char* id : {"skyfarer-banner-hangar", "skyfarer-banner-missions", "skyfarer-rect-high",
                           "skyfarer-rect-main", "skyfarer-rect-low", "skyfarer-interstitial-high",
                           "skyfarer-interstitial-mid", "skyfarer-interstitial-low", "skyfarer-rewarded"}) {
      network->SetUnit(id, {.fillRate = 1.0, .latencySeconds = 0.2});
    }
  }
  // Setting the request after the component is added is in time, as it is first read when the wait
  // ends.
  scene.CreateEntity("AdShowcaseDirector").AddComponent<AdShowcaseDirector>().ask = std::move(ask);
}

}  // namespace

void RegisterAdShowcaseScenes(SceneManager& scenes) {
  namespace n = ad_showcase_names;
  scenes.Register(n::kBanner, [](Scene& scene) { BuildAdShowcase(scene, {}); });
  scenes.Register(n::kRectangle, [](Scene& scene) {
    BuildAdShowcase(scene, [](AdsManager& ads) { ads.ShowRectBannerAd(); });
  });
  scenes.Register(n::kInterstitial, [](Scene& scene) {
    BuildAdShowcase(scene, [](AdsManager& ads) { ads.ShowInterstitialAd(); });
  });
  scenes.Register(n::kRewarded, [](Scene& scene) {
    BuildAdShowcase(scene, [](AdsManager& ads) { ads.ShowRewardedVideoAd(kDoubleReward); });
  });
  // Built exactly like the banner scene; the run's consent option makes the difference.
  scenes.Register(n::kConsent, [](Scene& scene) { BuildAdShowcase(scene, {}); });
}

}  // namespace sky
