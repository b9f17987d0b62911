/*
 * Runs the main menu as a stack of panels: OpenPanel covers the top panel and pushes a new one,
 * BackBtnPressed pops it and draws the one below again. Buttons record the chosen mode and level
 * in GameConstants, and that stored mode decides whether the path leads through the hangar or
 * straight to the loading panel. The learner level tiles are built once at scene creation from the
 * level records. Ads, sounds and analytics events are fired along the way, and the registered top
 * bars are refreshed when gold, diamonds or profile change.
 */
#include "menu/main_menu_manager.h"

#include <spdlog/spdlog.h>

#include "ads/ad_service.h"
#include "audio/sound_controller.h"
#include "core/game_constants.h"
#include "core/player_data.h"
#include "fx/fill_bar_controller.h"
#include "menu/airplane_selection.h"
#include "menu/level_tile.h"
#include "menu/menu_panel.h"
#include "menu/menu_random.h"
#include "menu/top_bar.h"
#include "platform/scene/runtime.h"
#include "platform/ui/ui_system.h"
#include "records/best_times.h"

namespace sky {

// ---------------------------------------------------------------------------------------------
// Scene start

void MainMenuManager::OnCreate() {
  OpenPanel(MainmenuPanel);
  ads::LogEvent("MainMenu");
  if (auto sound = SoundController::GetInstance()) sound->PlayMainMenuBackgroundMusic();
  BuildLearnerLevelList();
}

void MainMenuManager::OnStart() {
  ads::HideRectBanner();
  // A time scale left over from elsewhere would otherwise slow or stop game time in the menu.
  GetRuntime().GetTime().SetTimeScale(1.0f);
  StartTask(DailyMissionCheck());
}

Task MainMenuManager::DailyMissionCheck() {
  // Whatever flight comes next is not a daily mission unless the button starts one.
  GameConstants::SetIsDailyMission(0);
  co_await NextFrame();
  // StartDailyMission stores 0 here, so the button stays off on later visits until the flag is
  // stored as 1 again.
  if (DailyMission) DailyMission->interactable = GameConstants::GetTurnOnDailyMission() == 1;
}

void MainMenuManager::BuildLearnerLevelList() {
  LearnerLevelsTemp.clear();
  Temp.Reset();
  if (!LevelTileTemplate || !LearnerLevelLevelSelectionScrollbar) return;
  Runtime& runtime = GetRuntime();
  Entity& parent = *LearnerLevelLevelSelectionScrollbar;
  // Taken by reference because LoadIsLevelLocked updates the record itself, and isUnlocked is read
  // from it further down.
  for (LevelDetails& record : LearnerLevels) {
    Entity& tileEntity = runtime.Spawn(LevelTileTemplate, {}, {}, &parent);
    record.LoadIsLevelLocked();
    LevelTile* tile = tileEntity.GetComponentInChildren<LevelTile>(true);
    if (!tile) {
      spdlog::warn("the level tile template has no LevelTile; level {} is not listed", record.LevelNumber);
      // A tile that cannot be filled is removed again, so the list shows no blank entry; the
      // remaining levels are still listed.
      runtime.Destroy(tileEntity);
      continue;
    }
    tile->ChangeUI(record.LevelSprite, std::to_string(record.Gold), record.LevelNumberSprite,
                   record.LevelNumber);
    tileEntity.SetActive(true);
    const bool unlocked = record.isUnlocked == 1;
    if (auto* button = tileEntity.GetComponentInChildren<Button>(true)) button->interactable = unlocked;
    tile->ShowLocked(!unlocked);
    // Stars and best times are stored by zero-based index, so level 1 reads entry 0.
    tile->ShowStars(GameConstants::GetLearnerLevelBestStars(record.LevelNumber - 1));
    tile->ShowBestTime(best_times::Get(0, record.LevelNumber - 1));
    tile->ShowNext(false);
    LearnerLevelsTemp.emplace_back(tile);
    // Overwritten by each open level, so after the loop Temp is the last open tile in list order,
    // or empty if all are locked.
    if (unlocked) Temp = tile;
  }
  if (Temp) {
    if (Temp->LevelBg) Temp->LevelBg->material = Shiny;
    Temp->AnimateLevelNumber();
    // The newest open level is the one to fly next, until it has been finished.
    Temp->ShowNext(GameConstants::GetLearnerLevelBestStars(Temp->LevelNumber - 1) == 0);
  }
}

// ---------------------------------------------------------------------------------------------
// The panel stack

void MainMenuManager::OpenPanel(Ref<Entity> panel) {
  // The test for a set panel comes first so that an empty reference does not match a QuitPanel
  // that was never assigned.
  if (panel && panel == QuitPanel) {
    ads::ShowRectBanner();
    ads::LogEvent("Exit_button");
  } else if (panel && panel == SetProfilePanel) {
    ads::ShowRectBanner();
  } else {
    ads::HideRectBanner();
  }
  // With the flag clear, the call sets it and stays silent; calls after that play the click.
  if (!dontPlayTheFirstTime) {
    dontPlayTheFirstTime = true;
  } else {
    PlayButtonClick();
  }
  if (!panel) {
    spdlog::warn("Invalid panel!");
    return;
  }
  if (!panelStack.empty()) {
    // Only the top is compared: a panel deeper in the stack may be pushed again.
    if (panelStack.back() == panel) return;
    // The covered panel stays in the stack, ready for BackBtnPressed to draw it again.
    if (panelStack.back()) CoverPanel(*panelStack.back());
  }
  ShowPanel(*panel);
  panelStack.push_back(panel);
}

void MainMenuManager::BackBtnPressed() {
  PlayButtonClick();
  // The last panel is never popped: Back on it asks about quitting instead. This also guarantees
  // that back() below still has an element after the pop.
  if (panelStack.size() < 2) {
    OpenPanel(QuitPanel);
    return;
  }
  // A copy, because pop_back destroys the stack's own element while the panel is still needed for
  // covering.
  Ref<Entity> popped = panelStack.back();
  panelStack.pop_back();
  if (popped) CoverPanel(*popped);
  Ref<Entity> top = panelStack.back();
  if (!top) return;
  if (top == ModeSelectionPanel) ads::LogEvent("mode_selection_return");
  // The panel below returns without passing through OpenPanel, so its banner has to be asked for
  // here.
  if (top == QuitPanel) ads::ShowRectBanner();
  // With main, mode and level panels stacked, Back covers the level panel and draws the mode
  // panel.
  SetPanelDrawn(*top, true);
}

// ---------------------------------------------------------------------------------------------
// Fake loading

void MainMenuManager::MainMenuToModeSelection() { StartTask(FakeLoadingThenOpen(true)); }

void MainMenuManager::ModeSelectionToLevelSelection(int which) {
  // Stored before the wait, since LevelSelected later reads the mode to choose between hangar and
  // loading panel.
  GameConstants::SetModeSelected(which);
  StartTask(FakeLoadingThenOpen(false));
}

Task MainMenuManager::FakeLoadingThenOpen(bool toModeSelection) {
  ShowFakeLoading();
  // Waits in real time, so the delay does not depend on the game's time scale.
  co_await RealSeconds(FakeLoadingDelay);
  // Must come before OpenPanel, which decides afresh about the banner for the panel it opens. The
  // loading screen is never pushed on the stack, so Back cannot return to it.
  HideFakeLoading();
  if (toModeSelection) {
    OpenPanel(ModeSelectionPanel);
    ads::LogEvent("Play_button");
    ads::LogEvent("mode_selection_panel_opened");
  } else {
    OpenPanel(LevelSelectionPanel);
    ads::LogEvent("Learnermode_selected");
  }
}

void MainMenuManager::ShowFakeLoading() {
  // The banner appears even when there is no loading screen to show; HideFakeLoading takes it away
  // in both cases.
  ads::ShowRectBanner();
  if (!FakeLoading) return;
  FakeLoading->SetActive(true);
  SetPanelDrawn(*FakeLoading, true);
  if (auto* bar = FakeLoading->GetComponentInChildren<FillBarController>()) bar->StartAnimating();
}

void MainMenuManager::HideFakeLoading() {
  ads::HideRectBanner();
  if (FakeLoading) SetPanelDrawn(*FakeLoading, false);
}

// ---------------------------------------------------------------------------------------------
// Towards the hangar and the flight

void MainMenuManager::LevelSelected(int i) {
  ads::ShowInterstitial();
  // Events count levels from one while i counts from zero: i = 0 logs "Lvl1_selected" and stores
  // 0.
  ads::LogEvent("Lvl" + std::to_string(i + 1) + "_selected");
  GameConstants::SetLevelSelected(i);
  LevelSelectionToPlaneSelection();
  // The lesson's aircraft waits behind the loading screen. A career mode opens the hangar instead,
  // whose own model stands on the same spot: a second one there would show through it.
  const bool loading = GameConstants::GetModeSelected() == 0;
  // An index outside the learner list still opens the loading panel, just without a model.
  if (loading && i >= 0 && i < static_cast<int>(LearnerLevels.size())) {
    PlaceMenuModel(LearnerLevels[i].MainMenuAirplaneModel);
  }
}

void MainMenuManager::LevelSelectionToPlaneSelection() {
  // Learner levels bring their own aircraft: no hangar.
  if (GameConstants::GetModeSelected() != 0) {
    OpenPanel(PlaneSelectionPanel);
    ShowHangarSet();
  } else {
    ShowLoading();
  }
}

void MainMenuManager::FlyinLevelSelectionToPlaneSelection() { LevelSelectionToPlaneSelection(); }

void MainMenuManager::StartFreeFlightMode() { ShowLoading(); }

// Shared last step before a flight: the garage stays on as the backdrop, while the view changes
// from the hangar camera to the moving one. ShowHangarSet makes the opposite change.
void MainMenuManager::ShowLoading() {
  OpenPanel(LoadingPanel);
  if (Garage) Garage->SetActive(true);
  if (MovementCamera) MovementCamera->SetActive(true);
  if (AirplaneSelectionCamera) AirplaneSelectionCamera->SetActive(false);
}

void MainMenuManager::FreeFlightButton() {
  ads::LogEvent("free_flight_mode_selected");
  if (Garage) Garage->SetActive(true);
  if (AirplaneSelectionCamera) AirplaneSelectionCamera->SetActive(true);
  // Any mode other than 0 takes the hangar route in LevelSelectionToPlaneSelection, so -1 does as
  // well.
  GameConstants::SetModeSelected(-1);
  OpenPanel(PlaneSelectionPanel);
  if (PlaneSelectionPanel) {
    if (auto* hangar = PlaneSelectionPanel->GetComponent<AirplaneSelection>()) hangar->SpawnAirplane();
  }
}

void MainMenuManager::FreeFlyingMode() {
  OpenPanel(FreeFlyingLevelSelectionPanel);
  GameConstants::SetModeSelected(-1);
}

// FreeFlyingMode has stored mode -1 by this point, so the shared step below opens the hangar.
void MainMenuManager::FreeflyingLevelSelected(int i) {
  GameConstants::SetLevelSelected(i);
  FlyinLevelSelectionToPlaneSelection();
}

void MainMenuManager::ShowHangarSet() {
  if (Garage) Garage->SetActive(true);
  if (MovementCamera) MovementCamera->SetActive(false);
  if (AirplaneSelectionCamera) AirplaneSelectionCamera->SetActive(true);
  if (PlaneSelectionPanel) {
    // Called on each entry, because leaving through the hangar's back button destroys the display
    // model.
    if (auto* hangar = PlaneSelectionPanel->GetComponent<AirplaneSelection>()) hangar->SpawnAirplane();
  }
}

void MainMenuManager::PlaceMenuModel(const std::string& modelId) {
  // An empty model id counts as "no model" and passes silently, whereas an id that yields no
  // prefab is logged.
  if (!menuAirplaneModels || !AirplaneSpawnPoint || modelId.empty()) return;
  Prefab model = menuAirplaneModels(modelId);
  if (!model) {
    spdlog::warn("no menu model \"{}\" to show", modelId);
    return;
  }
  const Transform& at = AirplaneSpawnPoint->GetTransform();
  GetRuntime().Spawn(model, at.Position(), at.Rotation());
}

void MainMenuManager::StartDailyMission() {
  // Switched off at the start, not at the finish, so a mission that is begun and abandoned is
  // still used up.
  GameConstants::SetTurnOnDailyMission(0);
  GameConstants::SetIsDailyMission(1);
  GameConstants::IncrementDailyMissionCount();
  // Both bounds are included, so the mode is one of 1 to 5 and never 0, the learner mode.
  GameConstants::SetModeSelected(std::uniform_int_distribution<int>(1, 5)(MenuRandom()));
  ads::ShowInterstitial();
  ads::LogEvent("daily_mission_started");
  OpenPanel(LoadingPanel);
  if (Garage) Garage->SetActive(true);
  if (MovementCamera) MovementCamera->SetActive(true);
  // An empty list would give the distribution the range 0 to -1, which is not allowed. With 10
  // levels it picks 0 to 9.
  if (!LearnerLevels.empty()) {
    const int pick =
        std::uniform_int_distribution<int>(0, static_cast<int>(LearnerLevels.size()) - 1)(MenuRandom());
    PlaceMenuModel(LearnerLevels[pick].MainMenuAirplaneModel);
  }
}

// ---------------------------------------------------------------------------------------------
// Quitting and other panels

void MainMenuManager::OpenQuitPanel() { OpenPanel(QuitPanel); }

void MainMenuManager::CloseQuitPanel() {
  ads::HideRectBanner();
  ads::LogEvent("Exit_no");
  // The quit panel is on top of the stack, so going back removes it and shows the panel it
  // covered.
  BackBtnPressed();
}

void MainMenuManager::QuitGame() {
  ads::LogEvent("Exit_yes");
  // What the player did in this visit must be on disk before the process goes.
  if (auto* store = GetRuntime().Service<PlayerStore>()) store->Flush();
  // A supplied quit function replaces the runtime's own request to quit; the two are never both
  // used.
  if (quitApplication) {
    quitApplication();
  } else {
    GetRuntime().RequestQuit();
  }
}

void MainMenuManager::OpenDailyReward() {
  ads::LogEvent("Dailyreward_button");
  OpenPanel(DailyRewardPanel);
}

void MainMenuManager::OpenFlightToGloryPanel() {
  ads::LogEvent("flight_to_glory_panel_opened");
  OpenPanel(FlightToGloryPanel);
}

void MainMenuManager::OpenSpinnerPanel() { OpenPanel(SpinnerPanel); }

void MainMenuManager::SpinnerBackPressed() {
  // The wheel sets itself up each time it is enabled, so it must really switch off here.
  if (SpinnerPanel) SpinnerPanel->SetActive(false);
  BackBtnPressed();
}

void MainMenuManager::OpenSetProfilePanel() {
  ads::LogEvent("profile_panel_opened");
  OpenPanel(SetProfilePanel);
}

void MainMenuManager::ClosePopup() {
  ads::ShowInterstitial();
  BackBtnPressed();
}

void MainMenuManager::OpenRankedReward() {
  ads::LogEvent("Rankreward_button");
  // One press logs two events, the button's own and the one for the opened panel.
  OpenFlightToGloryPanel();
}

void MainMenuManager::ShowComingSoon() {
  PlayButtonClick();
  // This banner stays off the panel stack: it switches itself off again, so Back has nothing to
  // close.
  if (ComingSoonPanel) ComingSoonPanel->SetActive(true);
}

void MainMenuManager::ButtonClickAchievements() { ads::LogEvent("Acheivment_button"); }
void MainMenuManager::ButtonClickDailyMissions() { ads::LogEvent("Dailymission_button"); }
void MainMenuManager::CareerMode() { ads::LogEvent("Play_button"); }

// ---------------------------------------------------------------------------------------------
// Top bars, chest reveal, links, list snapping

void MainMenuManager::AddTopBar(Ref<TopBar> topBar) { topBars.push_back(topBar); }

void MainMenuManager::UpdateGold() {
  for (const Ref<TopBar>& bar : topBars) {
    // Bars are added but not removed from the list, so a reference that has become empty is
    // skipped here and in the two methods below.
    if (bar) bar->ChangeGoldView();
  }
}

void MainMenuManager::UpdateDiamond() {
  for (const Ref<TopBar>& bar : topBars) {
    if (bar) bar->ChangeDiamondView();
  }
}

void MainMenuManager::UpdateProfile() {
  for (const Ref<TopBar>& bar : topBars) {
    if (bar) bar->ChangeProfileView();
  }
}

void MainMenuManager::GiveChestReward(SpinnerRewards& reward) {
  // Switched on before the panel is spawned under it, so the reveal starts beneath an active
  // parent.
  if (ChestRewardParent) ChestRewardParent->SetActive(true);
  if (!ChestRewardPanelToInstantiate || !ChestRewardParent) return;
  Entity& panel = GetRuntime().Spawn(ChestRewardPanelToInstantiate, {}, {}, ChestRewardParent.Get());
  // Remembered so that CloseChestRewardPanel can destroy this panel; the parent is only hidden and
  // serves the next reward.
  InstantiatedRewardPanel = panel;
  if (auto* reveal = panel.GetComponentInChildren<ChestReveal>()) reveal->SetDataAndShowReward(reward);
}

void MainMenuManager::CloseChestRewardPanel() {
  if (ChestRewardParent) ChestRewardParent->SetActive(false);
  if (InstantiatedRewardPanel) GetRuntime().Destroy(*InstantiatedRewardPanel);
  InstantiatedRewardPanel.Reset();
}

void MainMenuManager::OpenLink(const char* event, const std::string& url) {
  // Logged before checking for a way to open links, so the event counts presses and not pages
  // opened.
  ads::LogEvent(event);
  PlayButtonClick();
  if (openUrl) {
    openUrl(url);
  } else {
    spdlog::warn("no way to open links in this run; not opening \"{}\"", url);
  }
}

void MainMenuManager::MoreApps() { OpenLink("Moregames_button", links.MoreApps); }
void MainMenuManager::RateUs() { OpenLink("Rateus_button", links.RateUs); }
void MainMenuManager::PrivacyPolicy() { OpenLink("Privicypolicy_button", links.PrivacyPolicy); }

void MainMenuManager::SnapTo(UiRect& target) {
  // Positions are measured below, so tiles added in this frame must have been laid out first.
  if (auto* ui = GetRuntime().Service<UiSystem>()) ui->ForceLayout();
  if (!scrollRect || !contentPanel) return;
  auto* view = scrollRect->GetEntity().GetComponent<UiRect>();
  if (!view) return;
  const glm::vec2 content = view->LocalPointOf(*contentPanel, {0.0f, 0.0f});
  const glm::vec2 item = view->LocalPointOf(target, {0.0f, 0.0f});
  // Both points are in the view's space, so the present scroll offset cancels out: content at y 40
  // with the item at -260 gives 300, and so does content at 0 with the item at -300.
  contentPanel->anchoredPosition = content - item;
}

}  // namespace sky
