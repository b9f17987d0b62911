#pragma once

namespace sky {
class Scene;
struct StartupSceneOptions {
  bool testAds = false;  // the ad service uses the network's test units
};
// The splash: manager, quality and frame-rate settings, the (hidden) pilot-profile panel and the
// ad service, which lives on for the whole run.
void BuildStartupScene(Scene& scene, const StartupSceneOptions& options = {});
}  // namespace sky
