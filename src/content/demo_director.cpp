#include "content/demo_director.h"

#include <spdlog/spdlog.h>

#include "content/scenes.h"
#include "core/splash_manager.h"
#include "platform/scene/runtime.h"

namespace sky {

void DemoDirector::OnStart() { StartTask(Direct()); }

Task DemoDirector::Direct() {
  Runtime& runtime = GetRuntime();
  SceneManager& scenes = runtime.Scenes();
  if (scenes.ActiveBuildIndex() == 0) {
    co_await Until([&] {
      auto splash = SplashManager::GetInstance();
      return splash && splash->ProfilePanel && splash->ProfilePanel->ActiveSelf();
    });
    spdlog::info("demo: profile panel open, starting the game");
    if (auto splash = SplashManager::GetInstance()) splash->StartGame();
  }
  co_await Until([&] { return scenes.ActiveName() == scene_names::kMainMenu; });
  co_await GameSeconds(1.0);
  spdlog::info("demo: reached the main menu");
  runtime.RequestQuit();
}

}  // namespace sky
