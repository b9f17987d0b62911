#pragma once
// The root of one learner or career level. When the level object is first switched on (by the game
// manager) it sets the level up: scenery and sky, objects to hide and show, the player's aircraft
// (spawned when the level has none of its own) and the opponents, all frozen; then the intro
// cutscene, or straight to the objective panel and play. Play starts at the start point, or in the
// air at the last checkpoint passed after a revive. It steps through the checkpoints and onboarding
// stages and ends each stage in completion (with an optional completion cutscene, which may start a
// further stage) or failure, handing over to the game manager after 2.5 s of real time.
//
// The flight model reaches it through FlightLevelManager: the finish, crashes, an opponent's finish.

#include <vector>

#include "core/singleton.h"
#include "flight/aeroplane_controller.h"
#include "flight/flight_links.h"
#include "gameplay/level_details.h"
#include "platform/render/sky_material.h"
#include "platform/scene/scene.h"

namespace sky {

class LevelManager : public Singleton<LevelManager>, public FlightLevelManager {
public:
  // ---- Scene values (set by the scene builder) ----
  Ref<Entity> AirPlane;         // the player's aircraft; spawned from GameplayAirplane when empty
  LevelDetails levelDetails;    // this level's record
  Prefab GameplayAirplane;      // the aircraft of levelDetails.GameplayAirplane, built by the scene builder
  Ref<Entity> levelStartPoint;  // LevelStartPoint: where the aircraft starts
  std::vector<Ref<Entity>> OtherAirPlanes;         // opponents or escorts flying along tracks
  Ref<Entity> Cutscene;                            // intro cutscene; may be empty
  std::vector<Ref<Entity>> LevelCompleteCutscene;  // cutscene after each completed stage
  Ref<Entity> Environment;                         // scenery switched on at set-up; may be empty
  std::vector<Ref<Entity>> CheckPoints;  // checkpoints in flying order (each with a BoxCollider trigger)
  std::vector<Ref<Entity>> Onboardings;  // onboarding hint stages
  std::vector<Ref<Entity>> HideObjectsInLevel;  // switched off at set-up
  std::vector<Ref<Entity>> ShowObjectsInLevel;  // switched on at set-up
  bool m_StartInAir = false;                    // the aircraft starts flying
  bool m_ShowObjective = true;                  // show the objective panel before the flight
  SkyMaterialPtr m_SkyBox;                      // sky for this level; may be null
  float LevelCompleteDelayTime = 2.5f;          // real seconds between a stage's end and the next step

  // ---- State ----
  int checkpointcount = 0;         // index of the active checkpoint
  int OnboardingCount = -1;        // index of the onboarding stage shown
  bool isRaceWinOrLose = true;     // cleared when an opponent finishes first: completion then fails
  bool once = true;                // the current stage may still end
  bool isCutscenePlaying = false;  // a cutscene owns the aircraft
  Ref<AeroplaneController> aeroplaneController;  // the player aircraft's flight model
  bool easeOnce = true;                 // the camera blend switches to ease-in at the first start of play
  int LevelCompleteCutsceneCount = -1;  // index of the current stage and of its completion cutscene

  // ---- Operations ----
  // Set-up, the intro cutscene's end, the start countdown, a resumed stage: the objective panel,
  // or play at once when m_ShowObjective is clear.
  void StartLevelPlaying();
  // Start of play of a stage (the objective panel's continue button).
  void AfterObjectiveStartLevelPlaying();
  void NextCheckPoint();            // a next-checkpoint collectible was passed
  void NextOnboardingCheckpoint();  // an onboarding collectible was passed
  // The finish, the rocket hint, GameManager::CompletelevelButton. Once per stage; a lost race fails.
  void LevelComplete() override;
  // A crash or destruction, a lost race. Once per stage.
  void LevelFailed() override;
  void PlayNextCutScene();                     // end of a completion cutscene: chain to the next
  void LevelComepleteAfterCompleteCutscene();  // end of a completion cutscene: the next stage
  // Writes speed and altitude into the game manager's texts; every 0.3 s of game time during play.
  void UpdateSpeedAndAltitude();
  // The camera button: the aircraft's next camera.
  void ChangeCameraAngle();

  // ---- FlightLevelManager ----
  bool IsCutscenePlaying() const override { return isCutscenePlaying; }
  Ref<Entity> LevelStartPoint() const override { return levelStartPoint; }
  Ref<Entity> PlayerAirPlane() const override { return AirPlane; }
  void ClearRaceWinOrLose() override { isRaceWinOrLose = false; }

  void OnCreate() override;

private:
  Task CompletionSequence();
  Task FailureSequence();
  Entity* CompletionCutsceneAt(int index) const;
};

}  // namespace sky
