#pragma once
// The controller of the gameplay scene. When first enabled it reads the stored mode and level and
// switches on one level object (learner and career levels carry a LevelManager, free-flight maps a
// FreeFlyingLevelManager). It owns the flight HUD (controls, dialogue box, objective panels, speed
// and altitude texts), pauses and scales game time, switches the control layout, and runs every
// exit from a flight: completion with its reward offer, failure, revive, restart, next level,
// skip, return to the menu and starting a free-flight mission. Most operations are bound to HUD,
// pause, result and reward-panel buttons by the scene builder.
//
// Outside calls are skipped when their target is absent: the ad service (ads::), the
// sound controller, scoring, the level managers, the dialogue cutscenes and the chest reveal
// (gameplay_links.h). A reward offer whose ad cannot be shown ends like a declined one.

#include <string>
#include <utility>
#include <vector>

#include "core/singleton.h"
#include "flight/flight_links.h"
#include "flight/plane_audio_mute.h"
#include "platform/camera/camera_brain.h"
#include "platform/render/material.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layer.h"
#include "rewards/chest_reveal.h"
#include "rewards/spinner_rewards.h"

namespace sky {

class ScoringManager;

class GameManager : public Singleton<GameManager>,
                    public FlightGameManager,
                    public PlaneAudioMute,
                    public ChestRevealOverlay {
public:
  // ---- Scene values (set by the scene builder) ----
  Ref<CameraBrain> m_cameraBrain;          // the brain driving the active camera
  Prefab SoundControllerObj;               // built when the scene has no sound controller
  std::vector<Ref<Entity>> LearnerLevels;  // level objects of mode 0, switched off at build
  std::vector<Ref<Entity>> FreeLevels;     // free-flight maps (mode -1)
  std::vector<Ref<Entity>> PickAndDropLevels, AirDropLevels, RescueLevels, RacingLevels,
      BonusLevels;  // modes 1..5
  Ref<Entity> GamePausePanel;
  Ref<sky::ScoringManager> ScoringManager;  // the result panel logic
  Ref<Text> AltitudeText, SpeedText;        // HUD read-outs written by the level managers
  MaterialPtr destroyedMaterial;            // DestroyedMaterial: given to wrecked meshes (null: blackened)
  Ref<Entity> Controls;                     // the whole on-screen control overlay
  Ref<Entity> Objectives;                   // objective panel shown before a flight
  Ref<Entity> MissionObjective;             // free-flight mission panel (carries MissionObjectiveFreeFly)
  Ref<Entity> Dialouges;                    // dialogue box
  Ref<UiGroup> HudCanvas;                   // HUD whose opacity switches between 0 and 1
  Ref<Entity> JoyStick, ButtonControl;      // the two control layouts
  Ref<Entity> FadeOutPanel;                 // fade overlay switched on at scene start
  Ref<Entity> RewardPanel;                  // reward offer (with a CountdownTimer); may be empty
  Ref<Entity> ChestRewardParent;            // container of the chest reveal panel
  Prefab ChestRewardPanelToInstantiate;     // chest reveal panel; its root implements ChestReveal
  std::vector<Ref<SpinnerRewards>> prizes;  // one is paid per watched offer

  // ---- State ----
  int SelectedMode = 0;          // mode being flown, read at start
  int SelectedLevel = 0;         // zero-based level index being flown (0 in free flight)
  int isJoystickOrButton = 0;    // control layout: 0 joystick, 1 buttons; read by the pilot input
  bool MutePlanesAudio = false;  // aircraft sounds must be silent
  bool MutePlanesAudioOnceRun =
      false;                      // set with every change of MutePlanesAudio; the aircraft audio clears it
  float OrignalTimeScale = 1.0f;  // restored on every scene exit
  float ChangedTimeScale = 1.0f;  // the player's choice: 1, 2 or 3
  bool isPause = false;
  bool once = false;                    // GameComplete() has run
  bool isBoostAllowed = false;          // IsBoostAllowed: boost input is accepted (set with the controls)
  int missionType1 = 0;                 // MissionCheckPoint::MissionType offered by the last mission point
  Ref<Entity> InstantiatedRewardPanel;  // chest panel of the current reward

  // ---- Pause and time ----
  void GamePaused();  // pause button
  void GameResume();  // resume button
  // Time-scale button: 1 -> 2 -> 3 -> 1, applied at once; the label reads "2x", "3x", "1x".
  void ChangeTimeScale(Text* timeScaleUI);
  void ChangeTimeScaleToOriginal();     // time scale 1
  void ChangeTimeScaleToChangedTime();  // time scale ChangedTimeScale

  // ---- Completion and failure ----
  // The level manager (after the stage delay) or a completion cinematic: once per scene, opens the
  // reward offer, or completes at once in a daily mission.
  void GameComplete();
  // Completes the level: logs, advances the stored progress and hands over to scoring. Runs once
  // per scene; repeated calls (a decline pressed twice, an ad outcome after a decline) are ignored.
  void GameComplete(bool isActualComplete);
  void GiveLevelCompleteReward();     // ad service: the rewarded interstitial was watched
  void RewardedInterstitialFailed();  // ad service, countdown stop, NoThanks: complete without a prize
  void NoThanks();                    // decline button of the reward offer
  void LevelFailed();                 // the level manager, 2.5 s after a failure
  void GiveChestReward(SpinnerRewards& reward) override;  // a bundle was paid: show its chest reveal
  void CloseChestRewardPanel() override;                  // the chest reveal at its end
  void CompletelevelButton();                             // a scene button: LevelManager::LevelComplete

  // ---- Scene exits (each clears isPause and restores time scale 1) ----
  void Restart();              // "GamePlay" again from the start of the level
  void ReturnToMainMenu();     // "MainMenu"
  void Revive();               // "GamePlay" resuming at the last checkpoint passed
  void NextLevel();            // the next learner level; "MainMenu" after the last
  void SkipLevel();            // ad service, skip-level ad watched: unlock and fly the next learner level
  void FreeFlyStartMission();  // mission panel's start: reload in the mode of missionType1

  // ---- Rewarded ads ----
  void ShowSkipLevelRewardedAd();     // result button: ad option 0
  void ShowDoubleRewardRewardedAd();  // result button: ad option 1
  void DoubleReward();                // ScoringManager::DoubleReward

  // ---- HUD ----
  void ShowControls();  // controls on, HUD opaque, boost allowed
  void HideControls();  // controls off, HUD transparent, boost refused
  void ShowDialog();
  void HideDialog();
  void ShowNextDialog();         // dialogue box next button
  void SkipDialogues();          // dialogue box skip button
  void ChangeControls();         // control-layout button: toggles and stores "Controltype"
  void CheckControl();           // applies the stored "Controltype"
  void ChangeMutePlanesAudio();  // mute button
  // What the aircraft audio reads of the mute switch.
  bool IsPlanesAudioMuted() const override { return MutePlanesAudio; }
  bool TakeMutePlanesAudioOnceRun() override { return std::exchange(MutePlanesAudioOnceRun, false); }
  void ShowObjectivePanel();  // level manager: the objective panel (none in free flight)
  void ChangeCamera();        // camera button: the flown aircraft's next camera
  void CameraChangeToFixedStep();
  void CameraChangeToLateStep();
  void changeCameraBrainToEase();  // default blend: ease-in over 2 s
  void changeCameraBrainToCut();
  void StartFadeOut();  // (re)starts the fade overlay
  // A free-flight mission point: shows the mission panel for 5 s of real time.
  void ShowMissionObjective(int missionType);

  // The level list of a mode (empty for an unknown mode).
  const std::vector<Ref<Entity>>& LevelsOfMode(int mode) const;
  // The same list to fill (the scene builder); null for an unknown mode.
  std::vector<Ref<Entity>>* LevelListOfMode(int mode);

  // ---- FlightGameManager ----
  int IsJoystickOrButton() const override { return isJoystickOrButton; }
  bool IsBoostAllowed() const override { return isBoostAllowed; }
  MaterialPtr DestroyedMaterial() const override { return destroyedMaterial; }

  void OnCreate() override;
  void OnLateFrame() override;

private:
  void ChooseLevel();
  void LeaveScene(const char* sceneName, bool async);
  sky::ScoringManager* Scoring() const;
  std::string LevelEventName(const char* what) const;
  Task MissionPanelTimer();

  bool completed_ = false;  // GameComplete(bool) has run
  TaskId missionPanelTimer_;
};

}  // namespace sky
