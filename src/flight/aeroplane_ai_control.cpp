/*
 * Each physics step turns a target position into angles in the aircraft's own frame, and those
 * into roll, pitch and yaw inputs for the controller found in OnCreate. m_TakenOff carries over
 * between steps: once set it stays set until Reset, so a later descent below the take-off height
 * does not stop the steering.
 */
#include "flight/aeroplane_ai_control.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

#include "flight/flight_math.h"
#include "flight/flight_random.h"
#include "platform/scene/entity.h"

namespace sky {

float AeroplaneAiControl::PerlinNoise(float x, float y) {
  // The library's noise lies in about -1..1; the wander wants 0..1.
  return flight::Clamp01(0.5f * (stb_perlin_noise3(x, y, 0.0f, 0, 0, 0) + 1.0f));
}

void AeroplaneAiControl::OnCreate() {
  m_AeroplaneController = GetEntity().GetComponent<AeroplaneController>();
  // The random value picks a row of the noise, so aircraft created together do not wander alike.
  m_RandomPerlin = RandomRange(0.0f, 100.0f);
}

void AeroplaneAiControl::OnPhysicsStep() {
  AeroplaneController* plane = m_AeroplaneController.Get();
  if (!plane) return;
  Entity* target = m_Target.Get();
  if (!target) {
    plane->Move(0.0f, 0.0f, 0.0f, -1.0f, true, 0.0f);
    return;
  }
  const Transform& t = GetTransform();
  const float wander =
      PerlinNoise(static_cast<float>(GetTime().GameTime()) * m_LateralWanderSpeed, m_RandomPerlin);
  const glm::vec3 aim =
      target->GetTransform().Position() + t.Right() * (wander * 2.0f - 1.0f) * m_LateralWanderDistance;

  const glm::vec3 local = t.InverseTransformPoint(aim);
  const float targetAngleYaw = std::atan2(local.x, local.z);
  const float maxClimb = m_MaxClimbAngle * flight::kDegToRad;
  // Pitch is negative with the nose up, hence the minus: a point at local y 100, z 100 gives -45
  // degrees, just at the default limit.
  const float targetAnglePitch = std::clamp(-std::atan2(local.y, local.z), -maxClimb, maxClimb);

  float pitchInput = (targetAnglePitch - plane->PitchAngle()) * m_PitchSensitivity;
  float rollInput = 0.0f;
  float yawInput = 0.0f;
  if (m_TakenOff) {
    const float maxRoll = m_MaxRollAngle * flight::kDegToRad;
    const float desiredRoll = std::clamp(targetAngleYaw, -maxRoll, maxRoll);
    yawInput = targetAngleYaw;
    // Wings level with the target 90 degrees to the right, the default limit asks for 45 degrees
    // of bank: -(0 - 0.785) * 0.2 gives an input of 0.157.
    rollInput = -(plane->RollAngle() - desiredRoll) * m_RollSensitivity;
  } else if (plane->Altitude() > m_TakeoffHeight) {
    m_TakenOff = true;  // steers from the next step on
  }

  // Faster aircraft answer faster.
  const float speedEffect = 1.0f + plane->ForwardSpeed() * m_SpeedEffect;
  rollInput *= speedEffect;
  pitchInput *= speedEffect;
  yawInput *= speedEffect;
  plane->Move(rollInput, pitchInput, yawInput, 0.5f, false, 0.0f);
}

}  // namespace sky
