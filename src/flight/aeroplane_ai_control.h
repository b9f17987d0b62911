#pragma once
// The automatic pilot: each physics step it steers the flight model towards a target point, which
// wanders sideways a little, at half throttle. Without a target it closes the throttle with the air
// brakes on, which brings an aircraft on the ground to a stop. Until it has once been above the
// take-off height it only pitches.

#include "flight/aeroplane_controller.h"
#include "platform/scene/component.h"

namespace sky {

class AeroplaneAiControl : public Component {
public:
  float m_RollSensitivity = 0.2f;        // roll input per radian of bank error
  float m_PitchSensitivity = 0.5f;       // pitch input per radian of pitch error
  float m_LateralWanderDistance = 5.0f;  // largest sideways offset of the aim point
  float m_LateralWanderSpeed = 0.11f;    // noise frequency of the wander
  float m_MaxClimbAngle = 45.0f;         // degrees
  float m_MaxRollAngle = 45.0f;          // degrees
  float m_SpeedEffect = 0.01f;           // inputs act this much more per unit of forward speed
  float m_TakeoffHeight = 20.0f;         // altitude above which it counts as airborne

  // The point to steer at; empty means brake.
  void SetTarget(Entity* target) { m_Target = target; }
  Entity* Target() const { return m_Target.Get(); }
  // Forgets having taken off.
  void Reset() { m_TakenOff = false; }
  bool TakenOff() const { return m_TakenOff; }
  float RandomPerlin() const { return m_RandomPerlin; }

  // Two-dimensional Perlin noise, 0..1.
  static float PerlinNoise(float x, float y);

  void OnCreate() override;
  void OnPhysicsStep() override;

private:
  Ref<Entity> m_Target;
  Ref<AeroplaneController> m_AeroplaneController;
  float m_RandomPerlin = 0.0f;
  bool m_TakenOff = false;
};

}  // namespace sky
