/*
 * Polls the launch axis each frame and fires when the reload allows. OnFrame decides whether a
 * shot is due and keeps the schedule in nextShot_; Fire launches from the aircraft's current pose
 * and updates the count and the last rocket, leaving the schedule alone.
 */
#include "flight/rocket_launcher.h"

#include "flight/aeroplane_controller.h"
#include "platform/input/virtual_axes.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "platform/time/time.h"

namespace sky {

Rocket& RocketLauncher::Fire() {
  const Transform& aircraft = GetTransform();
  const auto* body = GetEntity().GetComponent<RigidBody>();
  const glm::vec3 forward = aircraft.Forward();
  const glm::vec3 carried = body ? body->Velocity() : glm::vec3(0.0f);
  Rocket& rocket = Rocket::Launch(GetEntity().GetScene(), aircraft.TransformPoint(launchPoint), forward,
                                  carried + forward * tuning.speed, tuning);
  ++launched_;
  last_ = &rocket;
  return rocket;
}

void RocketLauncher::OnFrame() {
  const auto* axes = GetRuntime().Service<VirtualAxes>();
  if (!axes || axes->GetAxis("Rocket") <= 0.0f) {
    // Letting go leaves nextShot_ as it was, so quick tapping cannot beat the reload.
    held_ = false;
    return;
  }
  if (GetTime().TimeScale() <= 0.0f) return;
  if (const auto* plane = GetEntity().GetComponent<AeroplaneController>();
      plane && plane->IsAirplaneDestroyed())
    return;
  const double now = GetTime().GameTime();
  if (now < nextShot_) return;
  Fire();
  // Held on, the shots keep the reload's beat (frames do not fall on it exactly); a new press
  // starts the beat again from now.
  const bool onTheBeat = held_ && now - nextShot_ < tuning.reloadSeconds;
  // With a reload of 0.5 s, a shot due at 10.00 but fired at 10.02 puts the next at 10.50 when
  // held, at 10.52 after a new press. A delay of a whole reload or more also counts from now, so
  // missed shots are not made up in a rush.
  nextShot_ = (onTheBeat ? nextShot_ : now) + tuning.reloadSeconds;
  held_ = true;
}

}  // namespace sky
