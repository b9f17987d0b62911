/*
 * Runs a level from set-up through its stages to a win or a loss. OnCreate prepares the scenery
 * and aircraft, then shows the intro cutscene or goes on to StartLevelPlaying, which leads, by way
 * of the objective panel if that is wanted, to AfterObjectiveStartLevelPlaying, where the player
 * gets control. LevelComplete and LevelFailed each start a delayed task that ends in a cutscene or
 * in the game manager. The flag "once" lets a stage end a single time and is set again when the
 * next one starts; LevelCompleteCutsceneCount selects the cutscene that follows.
 */
#include "gameplay/level_manager.h"

#include <spdlog/spdlog.h>

#include "core/game_constants.h"
#include "flight/aeroplane_user_control_2axis.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "fx/wobble.h"
#include "gameplay/game_manager.h"
#include "gameplay/gameplay_links.h"
#include "gameplay/level_play_calls.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/dolly_cart.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_settings.h"
#include "story/story_roles.h"

namespace sky {
namespace {

// The repeating call is scheduled and cancelled under this name, so both must use the same one.
constexpr const char* kReadoutCall = "UpdateSpeedAndAltitude";
constexpr double kReadoutPeriod = 0.3;

// The checkpoint and cutscene counters may run past the end of their lists; with three entries,
// index 3 is simply out of range and the step is skipped.
template <typename T>
bool InRange(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size());
}

void SetKinematic(Entity& aircraft, bool kinematic) {
  if (auto* body = aircraft.GetComponent<RigidBody>()) body->SetKinematic(kinematic);
}

// A checkpoint is live when its object is on and its trigger box is enabled.
void SwitchCheckpointOn(Entity* checkpoint) {
  if (!checkpoint) return;
  checkpoint->SetActive(true);
  if (auto* box = checkpoint->GetComponent<BoxCollider>()) box->SetEnabled(true);
}

void SilenceAudio(Entity& aircraft) {
  if (auto* audio = aircraft.GetComponent<AudioSource>()) audio->mute = true;
}

void SetStartRace(Entity& aircraft, bool start) {
  if (auto race = FindOn<RaceSpeed>(aircraft)) race->SetStartRace(start);
}

// The track follower of an aircraft is its dolly cart.
void EnableTrackFollower(Entity& aircraft, bool enabled) {
  if (auto* cart = aircraft.GetComponent<DollyCart>()) cart->SetEnabled(enabled);
}

void ResetTrackFollower(Entity& aircraft) {
  if (auto* cart = aircraft.GetComponent<DollyCart>()) {
    cart->SetEnabled(false);
    cart->position = 0.0f;
    cart->track.Reset();
  }
}

}  // namespace

// ---- Set-up ----------------------------------------------------------------------------------

void LevelManager::OnCreate() {
  auto game = GameManager::GetInstance();
  if (game) game->StartFadeOut();
  SetActiveIfSet(Environment, true);
  if (m_SkyBox) {
    if (RenderSettings* look = RenderSettings::Active(GetRuntime())) look->sky = m_SkyBox;
  }
  if (game) game->HideControls();
  // Hiding comes first, so an object in both lists ends up shown.
  for (const Ref<Entity>& object : HideObjectsInLevel) SetActiveIfSet(object, false);
  for (const Ref<Entity>& object : ShowObjectsInLevel) SetActiveIfSet(object, true);

  // An aircraft placed in the level wins over the one to spawn. A spawned one gets its final pose
  // later, when play starts and it is moved to the start point.
  if (Entity* aircraft = AirPlane.Get()) {
    aircraft->SetActive(true);
  } else if (GameplayAirplane) {
    Entity* start = levelStartPoint.Get();
    const glm::vec3 position = start ? start->GetTransform().localPosition : GetTransform().Position();
    const glm::quat rotation = start ? start->GetTransform().localRotation : GetTransform().Rotation();
    AirPlane = &GetRuntime().Spawn(GameplayAirplane, position, rotation);
  } else {
    spdlog::error("gameplay: level '{}' has no aircraft and no aircraft to spawn", GetEntity().Name());
  }
  if (Entity* aircraft = AirPlane.Get()) {
    // Kinematic until play starts, so that physics does not move the aircraft during the intro or
    // the objective panel.
    SetKinematic(*aircraft, true);
    aeroplaneController = aircraft->GetComponent<AeroplaneController>();
  }
  for (const Ref<Entity>& ref : OtherAirPlanes) {
    if (Entity* opponent = ref.Get()) {
      opponent->SetActive(true);
      SetKinematic(*opponent, true);
    }
  }

  if (!Cutscene || GameConstants::GetIsRevive() == 1) {
    // A revive skips the intro and keeps the checkpoint to resume from.
    GameConstants::SetIsRevive(0);
    StartLevelPlaying();
    return;
  }
  isCutscenePlaying = true;
  Cutscene->SetActive(true);
  // Here -1 means that no checkpoint has been passed, so the start of play keeps the level's own
  // start point.
  GameConstants::SetLastCheckPoint(-1);
}

// ---- Start of play ----------------------------------------------------------------------------

void LevelManager::StartLevelPlaying() {
  SetActiveIfSet(Cutscene, false);
  // With an objective to show, play does not start here: AfterObjectiveStartLevelPlaying has to be
  // called once the panel is done with.
  if (!m_ShowObjective) {
    AfterObjectiveStartLevelPlaying();
    return;
  }
  if (auto game = GameManager::GetInstance()) game->ShowObjectivePanel();
  if (AeroplaneController* plane = aeroplaneController.Get()) plane->TurnOnCamera();
}

void LevelManager::AfterObjectiveStartLevelPlaying() {
  Entity* aircraft = AirPlane.Get();
  auto game = GameManager::GetInstance();
  if (aircraft) {
    if (auto wobble = FindOn<Wobble>(*aircraft)) wobble->SetEnabled(false);
  }
  isCutscenePlaying = false;
  if (game) game->ChangeTimeScaleToOriginal();

  const int last = GameConstants::GetLastCheckPoint();
  if (last != -1) {
    // Resuming after a revive: in the air at the last checkpoint passed, the next one active.
    if (InRange(CheckPoints, last) && CheckPoints[last]) levelStartPoint = CheckPoints[last];
    checkpointcount = last + 1;
    m_StartInAir = true;
  }
  // Advanced at the start of a stage, so that LevelComplete finds the cutscene belonging to this
  // stage.
  ++LevelCompleteCutsceneCount;

  if (Entity* start = levelStartPoint.Get(); start && aircraft) {
    aircraft->GetTransform().SetPosition(start->GetTransform().Position());
    aircraft->GetTransform().SetRotation(start->GetTransform().Rotation());
  }
  // Arms the stage's ending again; until this is set, LevelComplete and LevelFailed do not end the
  // stage.
  once = true;

  AeroplaneController* plane = aeroplaneController.Get();
  if (aircraft) {
    // Released only after it has been placed, so that physics takes over from the start pose.
    SetKinematic(*aircraft, false);
    if (plane) {
      plane->justThrottle = false;
      plane->isAirPlaneDestructable = true;
      plane->TurnOnCamera();
    }
  }
  // Opponents stay kinematic; their dolly carts carry them along the track.
  for (const Ref<Entity>& ref : OtherAirPlanes) {
    if (Entity* opponent = ref.Get()) {
      EnableTrackFollower(*opponent, true);
      SetStartRace(*opponent, true);
    }
  }
  // The player's aircraft is flown, not carried, so its own cart is stopped and let go of its
  // track.
  if (aircraft) ResetTrackFollower(*aircraft);

  // The four-axis control is preferred; the two-axis one is enabled only when the aircraft lacks
  // it.
  AeroplaneUserControl4Axis* pilot = aircraft ? aircraft->GetComponent<AeroplaneUserControl4Axis>() : nullptr;
  if (pilot) {
    pilot->SetEnabled(true);
  } else if (aircraft) {
    if (auto* simplePilot = aircraft->GetComponent<AeroplaneUserControl2Axis>())
      simplePilot->SetEnabled(true);
  }
  // An air start has no runway to gain speed on, so gravity goes off and both axes are set to 1.
  if (m_StartInAir && aircraft) {
    if (pilot) pilot->StartInAirFunc();
    if (auto* body = aircraft->GetComponent<RigidBody>()) body->SetUseGravity(false);
    SetVirtualAxis("Throttle", 1.0f);
    SetVirtualAxis("Speed", 1.0f);
  }
  if (game) {
    game->ShowControls();
    game->HideDialog();
  }

  // A later stage starts the read-out again; one repeating call is enough.
  Cancel(kReadoutCall);
  // Fills the read-out at once instead of after the first period.
  UpdateSpeedAndAltitude();
  ScheduleRepeating(kReadoutCall, kReadoutPeriod, kReadoutPeriod, [this] { UpdateSpeedAndAltitude(); });

  if (auto onboarding = FindOn<OnboardingTrigger>(GetEntity())) onboarding.As<Component>()->SetEnabled(true);
  if (InRange(CheckPoints, checkpointcount)) SwitchCheckpointOn(CheckPoints[checkpointcount].Get());
  if (easeOnce) {
    easeOnce = false;
    if (game) game->changeCameraBrainToEase();
  }
}

// ---- Checkpoints ------------------------------------------------------------------------------

void LevelManager::NextCheckPoint() {
  GameConstants::IncrementLastCheckPoint();
  if (InRange(CheckPoints, checkpointcount)) SetActiveIfSet(CheckPoints[checkpointcount], false);
  ++checkpointcount;
  if (InRange(CheckPoints, checkpointcount)) SwitchCheckpointOn(CheckPoints[checkpointcount].Get());
}

void LevelManager::NextOnboardingCheckpoint() {
  ++OnboardingCount;
  if (InRange(Onboardings, OnboardingCount)) SetActiveIfSet(Onboardings[OnboardingCount], true);
  // Unlike NextCheckPoint, this stops at the last checkpoint, which stays on, and leaves the
  // stored checkpoint alone.
  if (!InRange(CheckPoints, checkpointcount + 1)) return;
  if (InRange(CheckPoints, checkpointcount)) SetActiveIfSet(CheckPoints[checkpointcount], false);
  ++checkpointcount;
  SwitchCheckpointOn(CheckPoints[checkpointcount].Get());
}

// ---- End of a stage ---------------------------------------------------------------------------

void LevelManager::LevelComplete() {
  auto game = GameManager::GetInstance();
  if (game) game->ChangeTimeScaleToOriginal();
  if (!once) return;
  // A lost race ends as a failure. The flag is still set at this point because LevelFailed tests
  // it too and would otherwise return at once.
  if (!isRaceWinOrLose) {
    LevelFailed();
    return;
  }
  if (game) game->changeCameraBrainToCut();
  once = false;
  // A finished flight can no longer be destroyed; the start of the next stage sets this back to
  // true.
  if (AeroplaneController* plane = aeroplaneController.Get()) plane->isAirPlaneDestructable = false;
  if (game) game->HideControls();
  for (const Ref<Entity>& ref : OtherAirPlanes) {
    if (Entity* opponent = ref.Get()) {
      opponent->SetActive(false);
      SilenceAudio(*opponent);
      SetStartRace(*opponent, false);
    }
  }
  StartTask(CompletionSequence());
}

Task LevelManager::CompletionSequence() {
  co_await RealSeconds(LevelCompleteDelayTime);
  if (Entity* cutscene = CompletionCutsceneAt(LevelCompleteCutsceneCount)) {
    isCutscenePlaying = true;
    cutscene->SetActive(true);
  } else if (auto game = GameManager::GetInstance()) {
    game->GameComplete();
  }
}

// Shares its flag with LevelComplete, so whichever ends the stage first decides it: a crash after
// a win changes nothing.
void LevelManager::LevelFailed() {
  if (!once) return;
  once = false;
  if (auto game = GameManager::GetInstance()) {
    game->ChangeTimeScaleToOriginal();
    game->HideControls();
  }
  for (const Ref<Entity>& ref : OtherAirPlanes) {
    if (Entity* opponent = ref.Get()) SilenceAudio(*opponent);
  }
  StartTask(FailureSequence());
}

Task LevelManager::FailureSequence() {
  co_await RealSeconds(LevelCompleteDelayTime);
  if (auto game = GameManager::GetInstance()) game->LevelFailed();
}

// Null for an index out of range and for an empty slot alike, so callers treat both as having no
// cutscene.
Entity* LevelManager::CompletionCutsceneAt(int index) const {
  return InRange(LevelCompleteCutscene, index) ? LevelCompleteCutscene[index].Get() : nullptr;
}

// Chains cutscenes without a stage of play between them: with two in the list and the count at 0,
// the first call shows cutscene 1 and the second completes the game.
void LevelManager::PlayNextCutScene() {
  isCutscenePlaying = true;
  if (Entity* current = CompletionCutsceneAt(LevelCompleteCutsceneCount)) current->SetActive(false);
  ++LevelCompleteCutsceneCount;
  if (Entity* next = CompletionCutsceneAt(LevelCompleteCutsceneCount)) {
    next->SetActive(true);
  } else if (auto game = GameManager::GetInstance()) {
    game->GameComplete();
  }
}

void LevelManager::LevelComepleteAfterCompleteCutscene() {
  if (Entity* current = CompletionCutsceneAt(LevelCompleteCutsceneCount)) current->SetActive(false);
  // The count still belongs to the cutscene just ended, and being in range means another stage
  // follows. With one cutscene, count 0 starts a second stage, which raises it to 1; completing
  // that stage finds no cutscene and completes the game.
  if (InRange(LevelCompleteCutscene, LevelCompleteCutsceneCount)) {
    StartLevelPlaying();
  } else if (auto game = GameManager::GetInstance()) {
    game->GameComplete();
  }
}

// ---- Read-outs and camera ---------------------------------------------------------------------

void LevelManager::UpdateSpeedAndAltitude() {
  // Without a controller the read-out keeps its last values.
  if (const AeroplaneController* plane = aeroplaneController.Get()) WriteSpeedAndAltitude(*plane);
}

void LevelManager::ChangeCameraAngle() {
  if (AeroplaneController* plane = aeroplaneController.Get()) plane->ChangeCameraAngle();
}

}  // namespace sky
