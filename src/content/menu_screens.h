#pragma once
// The main menu's panels other than the hangar and the profile editor. Each builder makes its
// panel inactive (the main menu's panel stack shows it) and binds its buttons to the manager
// given, through a handle that reads empty once the manager is gone.

#include <string>
#include <vector>

#include "menu/main_menu_manager.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"

namespace sky {

// Sort orders of the menu's layers: panels under overlays, the banner on top.
namespace menu_layers {
inline constexpr int kPanels = 10;
inline constexpr int kDialogs = 30;  // quit, profile
inline constexpr int kLoading = 50;
inline constexpr int kFakeLoading = 60;
inline constexpr int kChestReveal = 70;
inline constexpr int kBanner = 80;
}  // namespace menu_layers

Entity& BuildTitlePanel(Scene& scene, Ref<MainMenuManager> menu);
// The daily mission button is returned through `dailyMission`.
Entity& BuildModeSelectionPanel(Scene& scene, Ref<MainMenuManager> menu, Button*& dailyMission);

struct LevelListPanel {
  Entity* panel = nullptr;
  Entity* tiles = nullptr;  // the scrolled content that receives the tiles
  ScrollView* scroll = nullptr;
};
LevelListPanel BuildLevelListPanel(Scene& scene, Ref<MainMenuManager> menu);
// One learner level entry: a card with the level picture, its number, its gold and a padlock.
Prefab LevelTilePrefab();
// The shine of the newest unlocked tile.
UiMaterial ShinyTileMaterial();

Entity& BuildFreeFlightPanel(Scene& scene, Ref<MainMenuManager> menu, const std::vector<std::string>& areas);
Entity& BuildQuitPanel(Scene& scene, Ref<MainMenuManager> menu);
Entity& BuildLoadingPanel(Scene& scene);
Entity& BuildFakeLoadingOverlay(Scene& scene);
Entity& BuildComingSoonBanner(Scene& scene);
Entity& BuildChestRewardParent(Scene& scene);

}  // namespace sky
