#include "gameplay/game_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "ads/ad_service.h"
#include "audio/sound_controller.h"
#include "core/game_constants.h"
#include "core/player_data.h"
#include "gameplay/free_flying_level_manager.h"
#include "gameplay/gameplay_links.h"
#include "gameplay/gameplay_random.h"
#include "gameplay/level_details.h"
#include "gameplay/level_manager.h"
#include "gameplay/level_play_calls.h"
#include "gameplay/mission_check_point.h"
#include "gameplay/mission_objective_free_fly.h"
#include "gameplay/scoring_manager.h"
#include "story/story_roles.h"

namespace sky {
namespace {

constexpr const char* kGamePlayScene = "GamePlay";
constexpr const char* kMainMenuScene = "MainMenu";
constexpr double kMissionPanelSeconds = 5.0;

struct MissionText {
  const char* title;
  const char* text;
};

MissionText MissionTextFor(int missionType) {
  switch (missionType) {
    case MissionCheckPoint::PickAndDrop:
      return {"Passenger Drop", "Fly the Passenger to the destination Safetly"};
    case MissionCheckPoint::Bonus:
      return {"Bonus Mission", "You have a special job on your way."};
    case MissionCheckPoint::Racing:
      return {"Air Race", "Fast and furious wins the race.!!!"};
    case MissionCheckPoint::Rescue:
      return {"Rescue Mission", "Its an emergency situation and we need our best pilot on it."};
    case MissionCheckPoint::AirDrop:
      return {"Air Drop Mission", "Drop packages to the designated areas."};
    default:
      return {"", ""};
  }
}

bool IsCareerMode(int mode) { return mode >= game_mode::kFirstCareer && mode <= game_mode::kLastCareer; }

}  // namespace

// ---- Scene start ----------------------------------------------------------------------------

void GameManager::OnCreate() {
  if (!SoundController::GetInstance() && SoundControllerObj) {
    GetRuntime().Spawn(SoundControllerObj, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  SelectedMode = GameConstants::GetModeSelected();
  GetRuntime().GetTime().SetTimeScale(OrignalTimeScale);
  ads::HideRectBanner();
  if (auto sound = SoundController::GetInstance()) sound->StopBackgroundMusic();
  CheckControl();
  ChooseLevel();
  SetActiveIfSet(FadeOutPanel, true);
  ads::LogEvent(LevelEventName("started"));
  if (CameraBrain* brain = m_cameraBrain.Get()) {
    if (brain->updateMethod != CameraUpdateMethod::PhysicsStep) CameraChangeToFixedStep();
  }
}

namespace {
// The level list of each mode, from free flight (-1) to bonus (5).
constexpr std::vector<Ref<Entity>> GameManager::*kLevelsByMode[] = {
    &GameManager::FreeLevels,    &GameManager::LearnerLevels, &GameManager::PickAndDropLevels,
    &GameManager::AirDropLevels, &GameManager::RescueLevels,  &GameManager::RacingLevels,
    &GameManager::BonusLevels};
constexpr int kLevelsSlot(int mode) { return mode - game_mode::kFreeFlight; }
constexpr bool HasLevelList(int mode) {
  return kLevelsSlot(mode) >= 0 && kLevelsSlot(mode) < static_cast<int>(std::size(kLevelsByMode));
}
}  // namespace

const std::vector<Ref<Entity>>& GameManager::LevelsOfMode(int mode) const {
  static const std::vector<Ref<Entity>> kNone;
  return HasLevelList(mode) ? this->*kLevelsByMode[kLevelsSlot(mode)] : kNone;
}

std::vector<Ref<Entity>>* GameManager::LevelListOfMode(int mode) {
  return HasLevelList(mode) ? &(this->*kLevelsByMode[kLevelsSlot(mode)]) : nullptr;
}

void GameManager::ChooseLevel() {
  const std::vector<Ref<Entity>>& levels = LevelsOfMode(SelectedMode);
  if (levels.empty()) {
    if (SelectedMode >= game_mode::kFreeFlight && SelectedMode <= game_mode::kLastCareer) {
      spdlog::error("gameplay: mode {} has no level objects", SelectedMode);
    }
    return;
  }
  const int count = static_cast<int>(levels.size());
  int index = 0;
  if (SelectedMode == game_mode::kLearner) {
    SelectedLevel = GameConstants::GetLevelSelected();
    // Past the end flies the last level; a negative stored index (a damaged save) the first.
    index = std::clamp(SelectedLevel, 0, count - 1);
  } else if (IsCareerMode(SelectedMode)) {
    SelectedLevel = GameConstants::GetCareerLevelSelected(SelectedMode);
    index = SelectedLevel >= 0 && SelectedLevel < count ? SelectedLevel : RandomIndex(count);
  } else {
    index = RandomIndex(count);
  }
  SetActiveIfSet(levels[index], true);
}

std::string GameManager::LevelEventName(const char* what) const {
  if (SelectedMode != game_mode::kLearner) return std::string("free_flight_level_") + what;
  return "Lvl" + std::to_string(SelectedLevel + 1) + "_" + what;
}

void GameManager::OnLateFrame() {
  // After every update of the frame, so nothing that ran this frame unpauses the next one.
  if (isPause) GetRuntime().GetTime().SetTimeScale(0.0f);
}

// ---- Pause and time -------------------------------------------------------------------------

void GameManager::GamePaused() {
  isPause = true;
  ads::LogEvent("Pausebutton_clicked");
  ads::ShowRectBanner();
  ads::ShowInterstitial();
  PlayButtonClick();
  MutePlanesAudio = true;
  MutePlanesAudioOnceRun = true;
  GetRuntime().GetTime().SetTimeScale(0.0f);
  SetActiveIfSet(GamePausePanel, true);
}

void GameManager::GameResume() {
  isPause = false;
  ads::LogEvent("Resume_Button");
  ads::HideRectBanner();
  PlayButtonClick();
  MutePlanesAudio = false;
  MutePlanesAudioOnceRun = true;
  GetRuntime().GetTime().SetTimeScale(ChangedTimeScale);
  SetActiveIfSet(GamePausePanel, false);
}

void GameManager::ChangeTimeScale(Text* timeScaleUI) {
  const char* label = nullptr;
  if (ChangedTimeScale == 1.0f) {
    ChangedTimeScale = 2.0f;
    label = "2x";
  } else if (ChangedTimeScale == 2.0f) {
    ChangedTimeScale = 3.0f;
    label = "3x";
  } else if (ChangedTimeScale == 3.0f) {
    ChangedTimeScale = 1.0f;
    label = "1x";
  } else {
    return;
  }
  if (timeScaleUI) timeScaleUI->text = label;
  GetRuntime().GetTime().SetTimeScale(ChangedTimeScale);
}

void GameManager::ChangeTimeScaleToOriginal() { GetRuntime().GetTime().SetTimeScale(1.0f); }

void GameManager::ChangeTimeScaleToChangedTime() { GetRuntime().GetTime().SetTimeScale(ChangedTimeScale); }

// ---- Completion and failure -------------------------------------------------------------------

void GameManager::GameComplete() {
  if (once) return;
  once = true;
  if (GameConstants::GetIsDailyMission() == 1) {
    ads::ShowInterstitial();
    GameComplete(false);
    return;
  }
  if (!RewardPanel) {
    // No offer to make: complete as a declined offer would, rather than wait for one forever.
    RewardedInterstitialFailed();
    return;
  }
  RewardPanel->SetActive(true);
  ads::HideRectBanner();
}

void GameManager::GiveLevelCompleteReward() {
  ads::HideRectBanner();
  SetActiveIfSet(RewardPanel, false);
  std::vector<SpinnerRewards*> bundles;
  for (const Ref<SpinnerRewards>& prize : prizes) {
    if (SpinnerRewards* bundle = prize.Get()) bundles.push_back(bundle);
  }
  if (bundles.empty()) {
    // Nothing to pay: the reveal that would close the offer never comes, so complete now.
    GameComplete(false);
    return;
  }
  bundles[RandomIndex(static_cast<int>(bundles.size()))]->GiveReward();
}

void GameManager::RewardedInterstitialFailed() {
  ads::ShowRectBanner();
  ads::ShowInterstitial();
  GameComplete(false);
}

void GameManager::NoThanks() { RewardedInterstitialFailed(); }

void GameManager::GameComplete(bool isActualComplete) {
  if (completed_) {
    spdlog::debug("gameplay: level completion reached again; already paid");
    return;
  }
  completed_ = true;
  // The progress and the pay of one completion are one save: a kill leaves both or neither.
  const StoreChange completion(&PlayerData());
  SetActiveIfSet(RewardPanel, false);
  ads::LogEvent(LevelEventName("completed"));
  if (SelectedMode == game_mode::kLearner) {
    if (GameConstants::GetIsDailyMission() != 1)
      GameConstants::SetLearnerModeLevelUnlock(SelectedLevel + 1, 1);
  } else if (IsCareerMode(SelectedMode)) {
    const int count = static_cast<int>(LevelsOfMode(SelectedMode).size());
    if (SelectedLevel >= 0 && SelectedLevel < count)
      GameConstants::IncrementCareerLevelSelected(SelectedMode);
  }
  MutePlanesAudio = true;
  MutePlanesAudioOnceRun = true;
  if (sky::ScoringManager* scoring = Scoring()) scoring->LevelComplete();
  GameConstants::SetLastCheckPoint(-1);
}

void GameManager::LevelFailed() {
  ads::LogEvent(LevelEventName("failed"));
  ads::ShowRectBanner();
  ads::ShowInterstitial();
  MutePlanesAudio = true;
  MutePlanesAudioOnceRun = true;
  if (sky::ScoringManager* scoring = Scoring()) scoring->LevelLose();
}

void GameManager::GiveChestReward(SpinnerRewards& reward) {
  SetActiveIfSet(ChestRewardParent, true);
  if (ChestRewardPanelToInstantiate) {
    Entity& panel = GetRuntime().Spawn(ChestRewardPanelToInstantiate, glm::vec3(0.0f),
                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f), ChestRewardParent.Get());
    InstantiatedRewardPanel = &panel;
    if (auto reveal = FindOn<ChestReveal>(panel)) {
      reveal->SetDataAndShowReward(reward);
      return;
    }
  }
  // No reveal to run: the bundle is already paid, so close as the reveal would have.
  CloseChestRewardPanel();
}

void GameManager::CloseChestRewardPanel() {
  SetActiveIfSet(ChestRewardParent, false);
  ads::ShowRectBanner();
  GameComplete(false);
  if (Entity* panel = InstantiatedRewardPanel.Get()) GetRuntime().Destroy(*panel);
}

void GameManager::CompletelevelButton() {
  if (auto level = LevelManager::GetInstance()) level->LevelComplete();
}

sky::ScoringManager* GameManager::Scoring() const {
  if (sky::ScoringManager* scoring = ScoringManager.Get()) return scoring;
  return sky::ScoringManager::GetInstance().Get();
}

// ---- Scene exits ------------------------------------------------------------------------------

void GameManager::LeaveScene(const char* sceneName, bool async) {
  isPause = false;
  GetRuntime().GetTime().SetTimeScale(OrignalTimeScale);
  if (async) {
    GetRuntime().Scenes().LoadAsync(sceneName);
  } else {
    GetRuntime().Scenes().Load(sceneName);
  }
}

void GameManager::Restart() {
  ads::LogEvent("Replay_button");
  ads::HideRectBanner();
  PlayButtonClick();
  GameConstants::SetLastCheckPoint(-1);
  LeaveScene(kGamePlayScene, true);
}

void GameManager::ReturnToMainMenu() {
  ads::LogEvent(isPause ? "Home_button_pausemenu" : "Home_button_LevelFailmenu");
  ads::HideRectBanner();
  PlayButtonClick();
  GameConstants::SetLastCheckPoint(-1);
  LeaveScene(kMainMenuScene, false);
}

void GameManager::Revive() {
  ads::HideRectBanner();
  PlayButtonClick();
  GameConstants::SetIsRevive(1);
  LeaveScene(kGamePlayScene, false);
}

void GameManager::NextLevel() {
  ads::LogEvent("Next_button");
  ads::HideRectBanner();
  // After the last learner level there is no next one: back to the menu.
  const int lastIndex = LearnerLevels.empty() ? 9 : static_cast<int>(LearnerLevels.size()) - 1;
  if (SelectedLevel >= lastIndex) {
    LeaveScene(kMainMenuScene, false);
    return;
  }
  PlayButtonClick();
  GameConstants::SetLevelSelected(SelectedLevel + 1);
  LeaveScene(kGamePlayScene, true);
}

void GameManager::SkipLevel() {
  ads::HideRectBanner();
  PlayButtonClick();
  const StoreChange skip(&PlayerData());
  GameConstants::SetLearnerModeLevelUnlock(SelectedLevel + 1, 1);
  GameConstants::SetLevelSelected(SelectedLevel + 1);
  LeaveScene(kGamePlayScene, false);
}

void GameManager::FreeFlyStartMission() {
  GameConstants::SetModeSelected(MissionCheckPoint::ModeFor(missionType1));
  GameConstants::SetLastCheckPoint(-1);
  SetActiveIfSet(MissionObjective, false);
  LeaveScene(kGamePlayScene, true);
}

// ---- Rewarded ads -----------------------------------------------------------------------------

void GameManager::ShowSkipLevelRewardedAd() {
  ads::LogEvent("Skip");
  ads::ShowRewardedVideo(0);
}

void GameManager::ShowDoubleRewardRewardedAd() {
  ads::LogEvent("2xreward_button");
  ads::ShowRewardedVideo(1);
}

void GameManager::DoubleReward() {
  if (sky::ScoringManager* scoring = Scoring()) scoring->DoubleReward();
}

// ---- HUD --------------------------------------------------------------------------------------

void GameManager::ShowControls() {
  isBoostAllowed = true;
  SetActiveIfSet(Controls, true);
  if (UiGroup* hud = HudCanvas.Get()) hud->alpha = 1.0f;
}

void GameManager::HideControls() {
  isBoostAllowed = false;
  SetActiveIfSet(Controls, false);
  if (UiGroup* hud = HudCanvas.Get()) hud->alpha = 0.0f;
}

void GameManager::ShowDialog() { SetActiveIfSet(Dialouges, true); }

void GameManager::HideDialog() { SetActiveIfSet(Dialouges, false); }

void GameManager::ShowNextDialog() {
  if (auto cutscenes = Find<DialogueCutscenes>()) cutscenes->ShowNextDialog();
}

void GameManager::SkipDialogues() {
  if (auto cutscenes = Find<DialogueCutscenes>()) cutscenes->Skip();
}

void GameManager::ChangeControls() {
  ads::LogEvent("Controlchange_button");
  PlayButtonClick();
  PlayerData().SetInt(keys::kControltype, isJoystickOrButton == 0 ? 1 : 0);
  CheckControl();
}

void GameManager::CheckControl() {
  isJoystickOrButton = PlayerData().GetInt(keys::kControltype, 0);
  const bool buttons = isJoystickOrButton == 1;
  // Any other stored value is neither layout; the pilot input still reads the button axes then.
  if (buttons || isJoystickOrButton == 0) {
    SetActiveIfSet(JoyStick, !buttons);
    SetActiveIfSet(ButtonControl, buttons);
  }
}

void GameManager::ChangeMutePlanesAudio() {
  MutePlanesAudio = !MutePlanesAudio;
  MutePlanesAudioOnceRun = true;
}

void GameManager::ShowObjectivePanel() {
  if (GameConstants::GetModeSelected() == game_mode::kFreeFlight) {
    if (auto level = LevelManager::GetInstance()) level->AfterObjectiveStartLevelPlaying();
    return;
  }
  SetActiveIfSet(Objectives, true);
}

void GameManager::ChangeCamera() {
  ads::LogEvent("Camera_button");
  if (auto level = LevelManager::GetInstance()) level->ChangeCameraAngle();
  if (auto freeFlight = FreeFlyingLevelManager::GetInstance()) freeFlight->ChangeCameraAngle();
}

void GameManager::CameraChangeToFixedStep() {
  if (CameraBrain* brain = m_cameraBrain.Get()) {
    brain->updateMethod = CameraUpdateMethod::PhysicsStep;
    brain->blendUpdateMethod = CameraUpdateMethod::PhysicsStep;
  }
}

void GameManager::CameraChangeToLateStep() {
  if (CameraBrain* brain = m_cameraBrain.Get()) {
    brain->updateMethod = CameraUpdateMethod::AfterFrame;
    brain->blendUpdateMethod = CameraUpdateMethod::AfterFrame;
  }
}

void GameManager::changeCameraBrainToEase() {
  if (CameraBrain* brain = m_cameraBrain.Get())
    brain->defaultBlend = {CameraBlendDefinition::Style::EaseIn, 2.0f};
}

void GameManager::changeCameraBrainToCut() {
  if (CameraBrain* brain = m_cameraBrain.Get())
    brain->defaultBlend = {CameraBlendDefinition::Style::Cut, 2.0f};
}

void GameManager::StartFadeOut() {
  Entity* fade = FadeOutPanel.Get();
  if (!fade) return;
  // The fade runs when its object is switched on; switching it off first starts it over.
  if (fade->ActiveSelf()) fade->SetActive(false);
  fade->SetActive(true);
}

void GameManager::ShowMissionObjective(int missionType) {
  missionType1 = missionType;
  Entity* panel = MissionObjective.Get();
  if (!panel) return;
  panel->SetActive(true);
  const MissionText text = MissionTextFor(missionType);
  if (auto* objective = panel->GetComponent<MissionObjectiveFreeFly>()) {
    objective->SetMissionObjective(text.title, text.text);
  }
  // Passing the point again shows the panel for a fresh 5 s.
  StopTask(missionPanelTimer_);
  missionPanelTimer_ = StartTask(MissionPanelTimer());
}

Task GameManager::MissionPanelTimer() {
  co_await RealSeconds(kMissionPanelSeconds);
  SetActiveIfSet(MissionObjective, false);
  ShowControls();
}

}  // namespace sky
