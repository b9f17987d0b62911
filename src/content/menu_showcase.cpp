#include "content/menu_showcase.h"

#include <functional>

#include <spdlog/spdlog.h>

#include "content/main_menu_scene.h"
#include "content/startup_scene.h"
#include "core/splash_manager.h"
#include "menu/main_menu_manager.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace sky {
namespace {

// Runs its action once, when the scene's first frame begins (after every component was created).
class OpenAtStart : public Component {
public:
  std::function<void()> action;
  void OnStart() override {
    if (action) action();
  }
};

void BuildProfileShowcase(Scene& scene) {
  BuildStartupScene(scene);
  scene.CreateEntity("ShowcaseDirector").AddComponent<OpenAtStart>().action = [] {
    if (auto splash = SplashManager::GetInstance()) splash->OpenProfilePanel();
  };
}

void BuildLevelsShowcase(Scene& scene) {
  BuildMainMenuScene(scene);
  scene.CreateEntity("ShowcaseDirector").AddComponent<OpenAtStart>().action = [] {
    auto menu = MainMenuManager::GetInstance();
    if (!menu) {
      spdlog::error("showcase: the main menu has no level list to open");
      return;
    }
    menu->OpenPanel(menu->LevelSelectionPanel);
  };
}

}  // namespace

void RegisterMenuShowcaseScenes(SceneManager& scenes) {
  scenes.Register(menu_showcase_names::kProfile, BuildProfileShowcase);
  scenes.Register(menu_showcase_names::kLevels, BuildLevelsShowcase);
}

}  // namespace sky
