#include "flight/aeroplane_user_control_4axis.h"

#include <algorithm>

#include "flight/flight_links.h"
#include "flight/flight_math.h"
#include "platform/input/virtual_axes.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {

// Below this altitude the aircraft is on the ground: the stick steers the nose, boost is refused.
constexpr float kGroundAltitude = 15.0f;
// Above this altitude a full pull asks for maxPitchAngleInAir instead of maxPitchAngle.
constexpr float kHighAltitude = 100.0f;
// A stick pushed sideways beyond this turns with full yaw and a slight pull-up.
constexpr float kTurnAssistStick = 0.3f;
constexpr float kTurnAssistPitch = -0.35f;
// Above this local height a pull-up is ignored.
constexpr float kCeiling = 5000.0f;

void ResetButtonAxes(Runtime& runtime) {
  if (auto* axes = runtime.Service<VirtualAxes>()) {
    for (const char* axis : {"Boost", "Vertical", "Horizontal", "AirBrakes"}) axes->SetAxis(axis, 0.0f);
  }
}

}  // namespace

void AeroplaneUserControl4Axis::OnCreate() { m_Aeroplane = GetEntity().GetComponent<AeroplaneController>(); }

void AeroplaneUserControl4Axis::OnEnable() { ResetButtonAxes(GetRuntime()); }

void AeroplaneUserControl4Axis::OnPhysicsStep() {
  AeroplaneController* plane = m_Aeroplane.Get();
  if (!plane) return;
  const auto* buttons = GetRuntime().Service<VirtualAxes>();
  const auto* joystick = GetRuntime().Service<JoystickAxes>();
  auto button = [buttons](const char* axis) { return buttons ? buttons->GetAxis(axis) : 0.0f; };
  const auto game = Find<FlightGameManager>();
  const float altitude = plane->Altitude();

  tempPitchAngle = altitude < kHighAltitude ? maxPitchAngle : maxPitchAngleInAir;

  float horizontal;
  if (game && game->IsJoystickOrButton() != 0) {
    pitch = button("Vertical");
    horizontal = button("Horizontal");
  } else {
    pitch = joystick ? -joystick->GetAxis("Vertical") : 0.0f;
    horizontal = joystick ? joystick->GetAxis("Horizontal") : 0.0f;
  }

  if (altitude < kGroundAltitude) {
    // On the ground the stick only steers the nose and the wings are held level. (Feeding the last
    // step's adjusted roll back in instead grows any tiny bank by 80 degrees' worth each step, until
    // a full roll input tips the aircraft over on its wheels.)
    m_Yaw = horizontal;
    roll = 0.0f;
  } else {
    roll = horizontal;
    if (horizontal > kTurnAssistStick) {
      pitch = kTurnAssistPitch;
      m_Yaw = 1.0f;
    } else if (horizontal < -kTurnAssistStick) {
      pitch = kTurnAssistPitch;
      m_Yaw = -1.0f;
    } else {
      m_Yaw = 0.0f;
    }
  }

  m_AirBrakes = button("AirBrakes") > 0.0f;
  if (m_AirBrakes) {
    m_Throttle = -1.0f;
    boost = 0.0f;
  } else {
    m_Throttle = button("Throttle");
    const bool boostAllowed =
        m_Throttle > 0.0f && altitude > kGroundAltitude && game && game->IsBoostAllowed();
    boost = boostAllowed ? button("Boost") : 0.0f;
  }
  if (m_StartInAir) m_Throttle = 1.0f;

  if (pitch < 0.0f && GetTransform().localPosition.y > kCeiling) pitch = 0.0f;

  AdjustInputForMobileControls();
  // Full throttle input always: the engine force is set by the "Speed" axis, the brakes by drag.
  plane->Move(roll, pitch, m_Yaw, 1.0f, m_AirBrakes, boost);
}

void AeroplaneUserControl4Axis::AdjustInputForMobileControls() {
  const AeroplaneController& plane = *m_Aeroplane;
  // The stick asks for an attitude; the input is how far the aircraft is from it.
  roll = std::clamp(roll * maxRollAngle * flight::kDegToRad - plane.RollAngle(), -1.0f, 1.0f);
  pitch = std::clamp(pitch * tempPitchAngle * flight::kDegToRad - plane.PitchAngle(), -1.0f, 1.0f);
}

void AeroplaneUserControl4Axis::StartInAirFunc() {
  m_StartInAir = true;
  StartTask(StartInAirSequence());
}

Task AeroplaneUserControl4Axis::StartInAirSequence() {
  co_await RealSeconds(4.0);
  if (auto* body = GetEntity().GetComponent<RigidBody>()) body->SetUseGravity(true);
  m_StartInAir = false;
}

void AeroplaneUserControl4Axis::OnDisable() {
  ResetButtonAxes(GetRuntime());
  m_AirBrakes = false;
  m_Yaw = roll = pitch = boost = 0.0f;
  if (AeroplaneController* plane = m_Aeroplane.Get()) plane->Move(0.0f, 0.0f, 0.0f, m_Throttle, false, 0.0f);
}

}  // namespace sky
