#pragma once
// The main menu: a stack of full-screen panels that the buttons move between, short fake loading
// screens before the first menu steps, the learner level list built from the level records, the
// player's choice of mode and level written to the store before the loading panel loads the
// gameplay scene, the daily mission, the chest-reveal overlay and the list of top bars that
// currency and profile refreshes reach. Nearly every operation is bound to a button of the scene.

#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "gameplay/level_details.h"
#include "menu/menu_links.h"
#include "platform/scene/entity.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "rewards/chest_reveal.h"

namespace sky {

class LevelTile;
class TopBar;

// The three web addresses the menu opens (settings of the game, assets/data/links.json).
struct MenuLinks {
  std::string MoreApps{};       // the maker's page of games in the app store
  std::string RateUs{};         // this game's page in the app store
  std::string PrivacyPolicy{};  // the privacy-policy page
};

class MainMenuManager : public Singleton<MainMenuManager>, public ChestRevealOverlay {
public:
  // --- Panels (full-screen objects with a drawing layer and a pointer receiver) ---
  Ref<Entity> MainmenuPanel;  // title screen; bottom of the stack
  Ref<Entity> ModeSelectionPanel;
  Ref<Entity> LevelSelectionPanel;            // learner level list
  Ref<Entity> PlaneSelectionPanel;            // the hangar; carries AirplaneSelection
  Ref<Entity> FreeFlyingLevelSelectionPanel;  // free-flight areas
  Ref<Entity> LoadingPanel;                   // its loading screen loads the gameplay scene when shown
  Ref<Entity> DailyRewardPanel;
  Ref<Entity> QuitPanel;
  Ref<Entity> FlightToGloryPanel;  // rank track
  Ref<Entity> SpinnerPanel;        // fortune wheel
  Ref<Entity> SetProfilePanel;
  // --- Overlays beside the stack ---
  Ref<Entity> FakeLoading;  // carries a FillBarController below it
  Ref<Entity> ChestRewardParent;
  Prefab ChestRewardPanelToInstantiate;  // carries a ChestReveal
  Ref<Entity> ComingSoonPanel;           // carries ComingsoonPanel
  // --- The hangar set ---
  Ref<Entity> Garage;
  Ref<Entity> MovementCamera;           // shows the hangar behind the loading screen
  Ref<Entity> AirplaneSelectionCamera;  // the hangar's orbit camera
  Ref<Entity> AirplaneSpawnPoint;       // where menu aircraft models are placed
  // --- The learner level list ---
  std::vector<LevelDetails> LearnerLevels;          // in list order
  Prefab LevelTileTemplate;                         // one entry: carries LevelTile and a Button
  Ref<Entity> LearnerLevelLevelSelectionScrollbar;  // receives the tiles
  Ref<ScrollView> scrollRect;
  Ref<UiRect> contentPanel;
  UiMaterial Shiny;  // highlight of the newest unlocked level's tile
  Ref<Button> DailyMission;
  float FakeLoadingDelay = 3.0f;  // seconds of real time
  // --- Settings and services given by the scene ---
  ModelPrefabs menuAirplaneModels;  // display models for MainMenuAirplaneModel ids
  MenuLinks links;
  std::function<bool(const std::string& url)> openUrl;  // empty: links open nothing
  std::function<void()> quitApplication;                // empty: ask the runtime to quit

  // --- Own state ---
  std::vector<Ref<Entity>> panelStack;  // newest last
  std::vector<Ref<TopBar>> topBars;     // in registration order
  std::vector<Ref<LevelTile>> LearnerLevelsTemp;
  Ref<LevelTile> Temp;  // tile of the last unlocked level in list order
  bool dontPlayTheFirstTime = false;
  Ref<Entity> InstantiatedRewardPanel;

  // --- Operations other components call ---
  // Pushes and shows a panel (the first call of the scene plays no click).
  void OpenPanel(Ref<Entity> panel);
  // Back one panel; with fewer than two on the stack, opens the quit panel.
  void BackBtnPressed();
  // Shows the loading panel (the hangar's Select).
  void StartFreeFlightMode();
  // A learner tile was chosen; i is zero-based.
  void LevelSelected(int i);
  void AddTopBar(Ref<TopBar> topBar);
  // Refresh every registered top bar, in registration order.
  void UpdateGold();
  void UpdateDiamond();
  void UpdateProfile();
  // Opens a chest-reveal panel for the bundle, beside the stack.
  void GiveChestReward(SpinnerRewards& reward) override;
  void CloseChestRewardPanel() override;
  void OpenDailyReward();
  void OpenRankedReward();
  void OpenSetProfilePanel();

  // --- Operations bound to buttons ---
  void MainMenuToModeSelection();
  void ModeSelectionToLevelSelection(int which);
  void FreeFlightButton();
  void FreeFlyingMode();
  void FreeflyingLevelSelected(int i);
  void FlyinLevelSelectionToPlaneSelection();
  void LevelSelectionToPlaneSelection();
  // Shows the hangar set with its orbit camera and the selected aircraft (paths that open the
  // hangar without FreeFlightButton).
  void ShowHangarSet();
  void StartDailyMission();
  void OpenFlightToGloryPanel();
  void OpenSpinnerPanel();
  void SpinnerBackPressed();
  void OpenQuitPanel();
  void CloseQuitPanel();
  void QuitGame();
  void ClosePopup();
  void ShowComingSoon();
  void MoreApps();
  void RateUs();
  void PrivacyPolicy();
  void ButtonClickAchievements();
  void ButtonClickDailyMissions();
  void CareerMode();
  // Scrolls the level list so that `target` sits where the content's origin was.
  void SnapTo(UiRect& target);
  void ShowFakeLoading();
  void HideFakeLoading();

  void OnCreate() override;
  void OnStart() override;

private:
  void BuildLearnerLevelList();
  void ShowLoading();
  void PlaceMenuModel(const std::string& modelId);
  void OpenLink(const char* event, const std::string& url);
  Task FakeLoadingThenOpen(bool toModeSelection);
  Task DailyMissionCheck();
};

}  // namespace sky
