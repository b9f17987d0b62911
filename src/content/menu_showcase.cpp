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

// The main menu with the panel at `path` open from the first frame.
void BuildMenuPanelShowcase(Scene& scene, const char* path) {
  BuildMainMenuScene(scene);
  scene.CreateEntity("ShowcaseDirector").AddComponent<OpenAtStart>().action = [&scene, path] {
    auto menu = MainMenuManager::GetInstance();
    Entity* panel = scene.Find(path);
    if (!menu || !panel) {
      spdlog::error("showcase: the main menu has no {} to open", path);
      return;
    }
    menu->OpenPanel(panel);
  };
}

}  // namespace

void RegisterMenuShowcaseScenes(SceneManager& scenes) {
  scenes.Register(menu_showcase_names::kProfile, BuildProfileShowcase);
  scenes.Register(menu_showcase_names::kLevels, [](Scene& scene) { BuildMenuPanelShowcase(scene, "LevelSelectionPanel"); });
  scenes.Register(menu_showcase_names::kAchievements,
                  [](Scene& scene) { BuildMenuPanelShowcase(scene, "AchievementsPanel"); });
}

}  // namespace sky
