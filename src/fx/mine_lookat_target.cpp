/*
 * Finds the aircraft once, then each late frame turns part of the way towards its horizontal
 * heading.
 */
#include "fx/mine_lookat_target.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "flight/flight_links.h"
#include "platform/time/time.h"

namespace sky {

void MineLookatTarget::TakeLevelAircraft() {
  if (Target) return;
  if (auto level = Find<FlightLevelManager>()) Target = level->PlayerAirPlane();
}

void MineLookatTarget::OnCreate() { TakeLevelAircraft(); }

// A second try, for when the level manager or its aircraft could not be found at create.
void MineLookatTarget::OnStart() { TakeLevelAircraft(); }

void MineLookatTarget::OnLateFrame() {
  if (!Target) return;
  glm::vec3 direction = Target->GetTransform().Position() - GetTransform().Position();
  direction.y = 0.0f;
  // Straight above or below the mine there is no heading to face.
  if (glm::dot(direction, direction) < 1e-8f) return;
  const glm::quat facing = Transform::LookRotation(glm::normalize(direction));
  // At 0.016 s the mine makes 0.8 of the remaining turn; from 0.02 s up the clamp makes it the
  // whole turn, never past it.
  const float fraction = std::clamp(GetTime().DeltaTime() * kTurnRate, 0.0f, 1.0f);
  GetTransform().SetRotation(glm::normalize(glm::slerp(GetTransform().Rotation(), facing, fraction)));
}

}  // namespace sky
