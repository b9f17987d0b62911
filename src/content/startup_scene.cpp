#include "content/startup_scene.h"

#include "core/limit_frame_rate.h"
#include "core/quality_checks.h"
#include "core/splash_manager.h"
#include "platform/scene/scene.h"

namespace sky {

void BuildStartupScene(Scene& scene) {
  Entity& profilePanel = scene.CreateEntity("ProfilePanel");
  profilePanel.SetActive(false);

  Entity& manager = scene.CreateEntity("SplashManager");
  manager.AddComponent<QualityChecks>();
  manager.AddComponent<LimitFrameRate>();
  manager.AddComponent<SplashManager>().ProfilePanel = profilePanel;
}

}  // namespace sky
