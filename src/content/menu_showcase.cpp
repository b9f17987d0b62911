#include "content/menu_showcase.h"

#include <spdlog/spdlog.h>

#include <functional>

#include "content/main_menu_scene.h"
#include "content/startup_scene.h"
#include "core/game_constants.h"
#include "core/player_data.h"
#include "core/splash_manager.h"
#include "menu/main_menu_manager.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"
#include "platform/scene/scene.h"
#include "rewards/fortune_wheel.h"
#include "rewards/local_clock.h"
#include "rewards/spinner_rewards.h"
#include "settings/rebind_panel.h"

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

// The main menu with the panel at `path` open from the first frame (then `then` run on it).
void BuildMenuPanelShowcase(Scene& scene, const char* path, std::function<void(Entity&)> then = {}) {
  BuildMainMenuScene(scene);
  scene.CreateEntity("ShowcaseDirector").AddComponent<OpenAtStart>().action = [&scene, path, then] {
    auto menu = MainMenuManager::GetInstance();
    Entity* panel = scene.Find(path);
    if (!menu || !panel) {
      spdlog::error("showcase: the main menu has no {} to open", path);
      return;
    }
    menu->OpenPanel(panel);
    if (then) then(*panel);
  };
}

// The main menu with `open` run on its manager at the first frame.
void MenuShowcase(Scene& scene, std::function<void(MainMenuManager&)> open) {
  BuildMainMenuScene(scene);
  scene.CreateEntity("ShowcaseDirector").AddComponent<OpenAtStart>().action = [open] {
    if (auto menu = Find<MainMenuManager>()) open(*menu);
  };
}

// Today's calendar tile is taken, so the calendar does not open over the view.
void DailyRewardTaken() { PlayerData().SetInt(keys::kLastLogIn, SystemLocalTime().day); }

void BuildChestShowcase(Scene& scene) {
  DailyRewardTaken();
  MenuShowcase(scene, [](MainMenuManager& menu) {
    SpinnerRewards& sample = menu.GetEntity().AddComponent<SpinnerRewards>();
    sample.Gold = 100;
    sample.Xp = 50;
    sample.Spinner = 1;
    sample.GiveReward();
  });
}

void BuildDailyShowcase(Scene& scene) {
  // A tile falls due today whatever the store's last claim was.
  PlayerData().SetInt(keys::kLastLogIn, SystemLocalTime().day % 31 + 1);
  MenuShowcase(scene, [](MainMenuManager& menu) { menu.OpenDailyReward(); });
}

void BuildWheelShowcase(Scene& scene) {
  DailyRewardTaken();
  MenuShowcase(scene, [](MainMenuManager& menu) {
    menu.OpenSpinnerPanel();
    // The wheel sets itself up in its first frame; the spin comes once it stands ready.
    Ref<Entity> panel = menu.SpinnerPanel;
    menu.Schedule("ShowcaseSpin", 0.3, [panel] {
      auto* wheel = panel ? panel->GetComponent<FortuneWheel>() : nullptr;
      if (wheel && wheel->spinButton) wheel->spinButton->Invoke();
    });
  });
}

void BuildRankShowcase(Scene& scene) {
  DailyRewardTaken();
  MenuShowcase(scene, [](MainMenuManager& menu) { menu.OpenFlightToGloryPanel(); });
}

// The keys-and-buttons screen listening for the camera's new key.
void BuildRebindingShowcase(Scene& scene) {
  DailyRewardTaken();
  BuildMenuPanelShowcase(scene, "ControlsPanel", [](Entity& panel) {
    auto* rebind = panel.GetComponent<RebindPanel>();
    if (!rebind) return;
    for (std::size_t i = 0; i < rebind->cells.size(); ++i) {
      if (rebind->cells[i].action == "camera" && rebind->cells[i].slot == 0) rebind->Listen(i);
    }
  });
}

}  // namespace

void RegisterMenuShowcaseScenes(SceneManager& scenes) {
  scenes.Register(menu_showcase_names::kProfile, BuildProfileShowcase);
  scenes.Register(menu_showcase_names::kLevels,
                  [](Scene& scene) { BuildMenuPanelShowcase(scene, "LevelSelectionPanel"); });
  scenes.Register(menu_showcase_names::kSettings, [](Scene& scene) {
    DailyRewardTaken();
    BuildMenuPanelShowcase(scene, "SettingsPanel");
  });
  scenes.Register(menu_showcase_names::kRebinding, BuildRebindingShowcase);
  scenes.Register(menu_showcase_names::kAchievements,
                  [](Scene& scene) { BuildMenuPanelShowcase(scene, "AchievementsPanel"); });
  scenes.Register(menu_showcase_names::kChest, BuildChestShowcase);
  scenes.Register(menu_showcase_names::kDaily, BuildDailyShowcase);
  scenes.Register(menu_showcase_names::kWheel, BuildWheelShowcase);
  scenes.Register(menu_showcase_names::kRank, BuildRankShowcase);
}

}  // namespace sky
