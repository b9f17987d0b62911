/*
 * Turns two stick axes and one button into flight model inputs each physics step. The stick names
 * a wanted attitude, and what is sent is the remaining difference in radians, limited to -1..1, so
 * the input fades as the aircraft gets there.
 */
#include "flight/aeroplane_user_control_2axis.h"

#include <algorithm>

#include "flight/flight_math.h"
#include "platform/input/virtual_axes.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

void AeroplaneUserControl2Axis::OnCreate() { m_Aeroplane = GetEntity().GetComponent<AeroplaneController>(); }

void AeroplaneUserControl2Axis::OnPhysicsStep() {
  AeroplaneController* plane = m_Aeroplane.Get();
  if (!plane) return;
  const auto* axes = GetRuntime().Service<VirtualAxes>();
  roll = axes ? axes->GetAxis("Horizontal") : 0.0f;
  pitch = axes ? axes->GetAxis("Vertical") : 0.0f;
  const bool airBrakes = axes && axes->GetButton("Fire1");
  // Past half stick the player's own pitch is replaced: -0.35 of 80 degrees asks for -28 degrees.
  if (roll > 0.5f) {
    m_Yaw = 1.0f;
    pitch = -0.35f;
  } else if (roll < -0.5f) {
    m_Yaw = -1.0f;
    pitch = -0.35f;
  } else {
    m_Yaw = 0.0f;
  }
  // At throttle 0.7 this ends as 1 - 0.7 = 0.3, or 0 - 0.7 = -0.7 with air brakes.
  float throttle = airBrakes ? -1.0f : 1.0f;
  roll = std::clamp(roll * maxRollAngle * flight::kDegToRad - plane->RollAngle(), -1.0f, 1.0f);
  pitch = std::clamp(pitch * maxPitchAngle * flight::kDegToRad - plane->PitchAngle(), -1.0f, 1.0f);
  // The throttle input steers the throttle towards full (or closed) rather than setting it.
  throttle = std::clamp(throttle * 0.5f + 0.5f - plane->Throttle(), -1.0f, 1.0f);
  plane->Move(roll, pitch, m_Yaw, throttle, airBrakes, 0.0f);
}

}  // namespace sky
