#pragma once
// A wheel of a rigid body: a suspension ray along the body's down axis from the wheel's entity, a
// spring and damper, and a tyre that grips the ground along and across its rolling direction. A
// motor torque drives the wheel; the brake torque and the tyre's rolling resistance
// (rollingResistance * load * radius) hold against it, so a motor torque smaller than the rolling
// resistance only keeps the wheel free to turn and a resting body stays at rest.
// Suspension and tyre forces act at the wheel's entity, the suspension's top. The wheel is not a
// collision shape: it reports no contacts and rays do not see it.

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace sky {

namespace physics_internal {
struct ObjectRecord;
struct WorldImpl;
}  // namespace physics_internal

struct WheelColliderDesc {
  float radius = 0.3f;              // world units
  float suspensionDistance = 0.3f;  // travel below the wheel's entity, world units
  float spring = 120.0f;            // force per unit of compression
  float damper = 8.0f;              // force per unit of compression speed
  float wheelMass = 0.05f;          // spin inertia is wheelMass * radius^2 / 2
  float dampingRate = 0.0005f;      // spin damping torque per radian per second
  float rollingResistance = 0.25f;  // rolling resistance force per unit of load
  float grip = 1.0f;                // friction coefficient of the tyre
  float slipStiffness = 3.0f;       // grip reached at 1 unit/s of slip, per unit of load
  float steerAngle = 0.0f;          // degrees about the body's up axis, positive to the right
  float motorTorque = 0.0f;
  float brakeTorque = 0.0f;
};

class WheelCollider final : public Component {
public:
  explicit WheelCollider(WheelColliderDesc desc = {});
  ~WheelCollider() override;

  float MotorTorque() const { return desc_.motorTorque; }
  void SetMotorTorque(float torque) { desc_.motorTorque = torque; }
  float BrakeTorque() const { return desc_.brakeTorque; }
  void SetBrakeTorque(float torque) { desc_.brakeTorque = torque < 0.0f ? 0.0f : torque; }
  float SteerAngle() const { return desc_.steerAngle; }
  void SetSteerAngle(float degrees) { desc_.steerAngle = degrees; }
  const WheelColliderDesc& Desc() const { return desc_; }

  // Ground contact of the last step.
  bool IsGrounded() const { return grounded_; }
  glm::vec3 ContactPoint() const { return contactPoint_; }
  float Compression() const { return compression_; }  // world units, 0..suspensionDistance + radius
  float SuspensionForce() const { return suspensionForce_; }
  float SpinSpeed() const { return spin_; }  // radians per second, positive rolling forward
  // True while the wheel is on an enabled rigid body of a physics world.
  bool IsAttached() const { return body_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

private:
  friend struct physics_internal::WorldImpl;
  WheelColliderDesc desc_;
  physics_internal::ObjectRecord* body_ = nullptr;
  bool grounded_ = false;
  glm::vec3 contactPoint_{0.0f};
  float compression_ = 0.0f;
  float suspensionForce_ = 0.0f;
  float spin_ = 0.0f;
};

}  // namespace sky
