// How AeroplaneController reacts to the world: damage from collisions, destruction, the tagged
// trigger volumes (map edge, water, landing zone, finish) and the hand-over to the automatic pilot.
#include <spdlog/spdlog.h>

#include "audio/sound_controller.h"
#include "flight/aeroplane_ai_control.h"
#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "flight/destroyed_body_part.h"
#include "flight/flight_links.h"
#include "flight/landing_gear.h"
#include "flight/waypoint_progress_tracker.h"
#include "platform/camera/dolly_cart.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"

namespace sky {
namespace {

// Impacts slower than this cost no health.
constexpr float kLeastDamagingImpact = 5.0f;

// Null is accepted so that callers can pass a GetComponent result straight in; a part the aircraft
// does not have is skipped.
void Enable(Component* component, bool enabled) {
  if (component) component->SetEnabled(enabled);
}

}  // namespace

// Damage equals the impact speed: from 100 health a hit at 30 leaves 70, one at 4.9 costs nothing.
// The first hit that leaves health at or below 0 destroys the aircraft, and isAirplaneDestroyed
// stops later ones from doing it again.
void AeroplaneController::OnCollisionEnter(const Collision& collision) {
  // Tested before isAirPlaneDestructable, so the turn-back also works while the aircraft cannot be
  // hurt.
  if (collision.otherTag == "EndOfTerrainOLd") {
    TurnBackAtEndOfTerrain(20.0f, false);
    return;
  }
  if (!isAirPlaneDestructable) return;
  const float impact = glm::length(collision.relativeVelocity);
  if (impact >= kLeastDamagingImpact) airplaneCurrentHealth -= impact;
  if (airplaneCurrentHealth > 0.0f || isAirplaneDestroyed) return;
  DestroyAircraft(collision);
}

// Turns the nose to the level's start point or the free-flight spawn point; if both are found the
// spawn point wins, being applied last. With moveAlways false only free flight also moves the
// aircraft, so in a level it just turns.
void AeroplaneController::TurnBackAtEndOfTerrain(float moveDistance, bool moveAlways) {
  Transform& t = GetTransform();
  if (auto level = Find<FlightLevelManager>()) {
    if (Entity* start = level->LevelStartPoint().Get()) t.LookAt(start->GetTransform().Position());
  }
  if (auto freeFlight = Find<FlightFreeFlightManager>()) {
    if (Entity* spawn = freeFlight->FreeFlyingSpawnPoint().Get()) t.LookAt(spawn->GetTransform().Position());
    if (!moveAlways) t.SetPosition(t.Position() + t.Forward() * moveDistance);
  }
  // Forward() is read after LookAt, so the jump goes along the new heading.
  if (moveAlways) t.SetPosition(t.Position() + t.Forward() * moveDistance);
}

void AeroplaneController::PlayExplosions() {
  for (const Ref<ParticleEffect>& ref : bodyExplosions) {
    ParticleEffect* explosion = ref.Get();
    if (!explosion) continue;
    explosion->Play();
    explosion->Clear();
    if (Entity* parent = explosion->GetEntity().Parent()) {
      if (auto* sound = parent->GetComponent<PlaySound>()) sound->Play();
    }
  }
}

void AeroplaneController::FailLevel() {
  if (auto level = Find<FlightLevelManager>()) level->LevelFailed();
  if (auto freeFlight = Find<FlightFreeFlightManager>()) freeFlight->LevelFailed();
}

void AeroplaneController::DestroyAircraft(const Collision& collision) {
  // Set first, so a further collision during the break-up is turned away in OnCollisionEnter.
  isAirplaneDestroyed = true;
  PlayExplosions();
  AirPlaneDestroyCameraChange();

  Entity& self = GetEntity();
  // Collected while the parts are still attached, so pieces that break off get the wreck material
  // too. The pointers are used again further down, so the renderers have to outlive
  // part->Destroyed().
  const std::vector<MeshRenderer*> renderers = self.GetComponentsInChildren<MeshRenderer>();
  // Parts leave the aircraft as they break off, so collect them all before the first goes.
  const std::vector<DestroyedBodyPart*> parts = self.GetComponentsInChildren<DestroyedBodyPart>();
  std::vector<Ref<DestroyedBodyPart>> partRefs(parts.begin(), parts.end());
  for (const auto& part : partRefs) {
    if (part) part->Destroyed();
  }
  if (auto* gear = self.GetComponent<LandingGear>()) gear->SetEnabled(false);

  const auto game = Find<FlightGameManager>();
  if (MaterialPtr wreck = game ? game->DestroyedMaterial() : nullptr) {
    for (MeshRenderer* renderer : renderers) renderer->SetMaterial(wreck);
  } else if (!renderers.empty()) {
    Material& burnt = renderers.front()->MaterialInstance();
    burnt.SetColor("_Color", glm::vec4(0, 0, 0, 1));
    burnt.SetColor("_ReflectColor", glm::vec4(0, 0, 0, 1));
  }
  FailLevel();

  if (ParticleEffect* smoke = engineSmoke.Get()) {
    // Hitting anything with another tag leaves the smoke as it was.
    if (collision.otherTag == "Ground") smoke->Play();
    if (collision.otherTag == "Water") smoke->Stop();
  }
}

void AeroplaneController::OnTriggerEnter(Entity& other) {
  Entity& self = GetEntity();
  if (other.CompareTag("EndOfTerrain")) {
    if (!EndOfTerrainOnce) return;
    // Disarmed until ChangeEndofTerrainBool re-arms it, so touching the edge again while flying
    // away does not turn the aircraft a second time.
    EndOfTerrainOnce = false;
    TurnBackAtEndOfTerrain(30.0f, true);
    // The aircraft flies on the way it now faces at the speed it had: left heading outwards it
    // would stall to a stop in mid-air, nose towards home.
    if (RigidBody* body = m_Body.Get(); body && !body->IsKinematic()) {
      body->SetVelocity(GetTransform().Forward() * glm::length(body->Velocity()));
      // Leftover spin would swing the nose off the heading just set.
      body->SetAngularVelocity(glm::vec3(0.0f));
    }
    StartTask(ChangeEndofTerrainBool());
    return;
  }
  if (other.CompareTag("Water")) {
    if (!isAirPlaneDestructable || isAirplaneDestroyed) return;
    if (ParticleEffect* smoke = engineSmoke.Get()) smoke->Stop();
    PlayExplosions();
    // Zero health makes Move take its early exit, so engine and controls are dead from the next
    // step.
    airplaneCurrentHealth = 0.0f;
    isAirplaneDestroyed = true;
    AirPlaneDestroyCameraChange();
    FailLevel();
    return;
  }
  if (other.CompareTag("Landing")) {
    HandToAutomaticPilotAtRest();
    isAirPlaneDestructable = true;
    auto* pilot = self.GetComponent<AeroplaneUserControl4Axis>();
    if (!pilot)
      spdlog::error("flight: aircraft '{}' reached the landing zone without a pilot input", self.Name());
    Enable(pilot, false);
    TurnOffCamera();
    Enable(self.GetComponent<DollyCart>(), true);
    return;
  }
  if (other.CompareTag("Finish")) {
    if (self.CompareTag("Player")) {
      HandToAutomaticPilotAtRest();
      // Here the flag means finished, not wrecked: health is kept, so Move still flies the
      // aircraft, OnPhysicsStep feeds it zero inputs, and later impacts no longer reach
      // DestroyAircraft.
      isAirplaneDestroyed = true;
      auto* pilot = self.GetComponent<AeroplaneUserControl4Axis>();
      if (!pilot) spdlog::error("flight: aircraft '{}' finished without a pilot input", self.Name());
      Enable(pilot, false);
      TurnOffCamera();
      if (auto level = Find<FlightLevelManager>()) level->LevelComplete();
      if (auto* follower = self.GetComponent<DollyCart>()) {
        follower->SetEnabled(true);
        follower->position = 0.0f;
      }
    } else if (self.CompareTag("Opponent")) {
      if (auto level = Find<FlightLevelManager>()) level->ClearRaceWinOrLose();
    }
  }
}

void AeroplaneController::HandToAutomaticPilotAtRest() {
  Entity& self = GetEntity();
  if (auto* pilot = self.GetComponent<AeroplaneAiControl>()) {
    pilot->SetEnabled(true);
    pilot->SetTarget(nullptr);  // no target: it closes the throttle and brakes
  }
  Enable(self.GetComponent<WaypointProgressTracker>(), true);
}

// Unlike HandToAutomaticPilotAtRest, this leaves the automatic pilot's target alone, so it goes on
// with whatever target it has.
void AeroplaneController::AutoLandingMechanism() {
  Entity& self = GetEntity();
  auto* pilot = self.GetComponent<AeroplaneAiControl>();
  auto* tracker = self.GetComponent<WaypointProgressTracker>();
  auto* input = self.GetComponent<AeroplaneUserControl4Axis>();
  // A missing part is only logged; whatever is present is still switched over.
  if (!pilot || !tracker || !input) {
    spdlog::error(
        "flight: aircraft '{}' cannot land itself: it needs an automatic pilot, a route tracker and a "
        "pilot input",
        self.Name());
  }
  Enable(pilot, true);
  Enable(tracker, true);
  Enable(input, false);
  // Forces and torques do not move a kinematic body, so Move could not fly the aircraft without
  // this.
  if (m_Body) m_Body->SetKinematic(false);
}

}  // namespace sky
