/*
 * Gives the flight interface's buttons this aircraft's flight model and cameras at start, then
 * turns the contact that destroys the aircraft into a reason text, looking the flight model up on
 * its own entity each time.
 */
#include "content/aircraft_hud_link.h"

#include <algorithm>

#include "flight/aeroplane_controller.h"
#include "flight/button_controller.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"
#include "platform/scene/runtime.h"

namespace sky {

// With approachPower 18 and a maximum engine power of 40 the axis is 0.45. Without a flight model,
// or with an engine of no power, it is 1, which also avoids dividing by zero.
float AircraftHudLink::ApproachSpeedAxis() const {
  const auto* plane = GetEntity().GetComponent<AeroplaneController>();
  if (!plane || plane->m_MaxEnginePower <= 0.0f) return 1.0f;
  return std::clamp(approachPower / plane->m_MaxEnginePower, 0.0f, 1.0f);
}

void AircraftHudLink::OnStart() {
  auto* plane = GetEntity().GetComponent<AeroplaneController>();
  auto buttons = Find<ButtonController>();
  if (!plane || !buttons) return;
  buttons->aeroplaneController = plane;
  buttons->Cameras.clear();
  for (const Ref<Entity>& camera : plane->Cameras) {
    if (camera) buttons->Cameras.emplace_back(camera->GetComponent<VirtualCamera>());
  }
}

// The first reason stays: later contacts return early once lossReason_ is filled.
void AircraftHudLink::NoteLoss(const std::string& tag) {
  const auto* plane = GetEntity().GetComponent<AeroplaneController>();
  // A finish also marks the aircraft destroyed; only a lost aircraft has no health left.
  if (!plane || !lossReason_.empty() || !plane->IsAirplaneDestroyed() ||
      plane->AirplaneCurrentHealth() > 0.0f)
    return;
  if (tag == "Ground") {
    lossReason_ = "You hit the ground";
  } else if (tag == "Water") {
    lossReason_ = "You sank in the water";
  } else {
    lossReason_ = "Destroyed by a hazard";
  }
}

void AircraftHudLink::OnCollisionEnter(const Collision& collision) { NoteLoss(collision.otherTag); }

void AircraftHudLink::OnTriggerEnter(Entity& other) {
  if (other.CompareTag("Water")) NoteLoss("Water");
}

}  // namespace sky
