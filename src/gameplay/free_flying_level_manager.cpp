#include "gameplay/free_flying_level_manager.h"

#include <spdlog/spdlog.h>

#include "core/game_constants.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_play_calls.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_settings.h"

namespace sky {
namespace {

constexpr const char* kReadoutCall = "UpdateSpeedAndAltitude";
constexpr double kReadoutPeriod = 0.3;
constexpr double kRestartDelay = 2.0;

}  // namespace

void FreeFlyingLevelManager::OnCreate() {
  if (m_SkyBox) {
    if (RenderSettings* look = RenderSettings::Active(GetRuntime())) look->sky = m_SkyBox;
  }
  SetActiveIfSet(Env, true);

  Entity* spawn = freeFlyingSpawnPoint.Get();
  const glm::vec3 position = spawn ? spawn->GetTransform().Position() : GetTransform().Position();
  const glm::quat rotation = spawn ? spawn->GetTransform().Rotation() : GetTransform().Rotation();
  const int selected = GameConstants::GetAirPlaneSelected();
  for (const FreeFlightAirplane& airplane : Airplanes) {
    if (airplane.AirplaneNumber != selected || !airplane.AirplaneGamePlay) continue;
    SelectedAirplane = &GetRuntime().Spawn(airplane.AirplaneGamePlay, position, rotation);
    break;  // one aircraft, even if the list names the number twice
  }
  if (MissionsCheckpointsPrefab) GetRuntime().Spawn(MissionsCheckpointsPrefab, position, rotation);

  Entity* aircraft = SelectedAirplane.Get();
  if (!aircraft) {
    // A stored number no aircraft answers to: fly nothing rather than crash; the map stays usable.
    spdlog::error("gameplay: free flight has no aircraft number {} (\"AirPlaneSelected\")", selected);
  } else {
    aeroplane = aircraft->GetComponent<AeroplaneController>();
    if (AeroplaneController* plane = aeroplane.Get()) plane->TurnOnStartCamera();
    if (m_StartInAir) {
      if (auto* pilot = aircraft->GetComponent<AeroplaneUserControl4Axis>()) pilot->StartInAirFunc();
      SetVirtualAxis("Throttle", 1.0f);
      SetVirtualAxis("Speed", 1.0f);
      if (auto* body = aircraft->GetComponent<RigidBody>()) body->SetUseGravity(false);
    }
  }
  if (auto game = GameManager::GetInstance()) {
    game->ShowControls();
    game->HideDialog();
  }
  UpdateSpeedAndAltitude();
  ScheduleRepeating(kReadoutCall, kReadoutPeriod, kReadoutPeriod, [this] { UpdateSpeedAndAltitude(); });
}

void FreeFlyingLevelManager::UpdateSpeedAndAltitude() {
  if (const AeroplaneController* plane = aeroplane.Get()) WriteSpeedAndAltitude(*plane);
}

void FreeFlyingLevelManager::ChangeCameraAngle() {
  if (AeroplaneController* plane = aeroplane.Get()) plane->ChangeCameraAngle();
}

void FreeFlyingLevelManager::LevelFailed() { StartTask(RestartAfterCrash()); }

Task FreeFlyingLevelManager::RestartAfterCrash() {
  if (auto game = GameManager::GetInstance()) game->HideControls();
  co_await RealSeconds(kRestartDelay);
  if (auto game = GameManager::GetInstance()) game->Restart();
}

}  // namespace sky
