#pragma once
// A simulated body on its entity. Its shape is the compound of the solid colliders on its entity
// and descendants (up to the next rigid body); with none it still moves but touches nothing.
// The body's pose is its entity's world pose: moving the entity moves the body at the next step,
// and each step writes the simulated pose back. The centre of mass is the entity's origin.
//
// Drag follows v <- v / (1 + drag * dt) each step, for linear and angular velocity alike.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

namespace sky {

class PhysicsWorld;

namespace physics_internal {
struct ObjectRecord;
struct WorldImpl;
}  // namespace physics_internal

struct RigidBodyDesc {
  float mass = 1.0f;          // > 0; smaller values are raised to 1e-6
  float drag = 0.0f;          // linear drag per second, >= 0
  float angularDrag = 0.05f;  // angular drag per second, >= 0
  bool useGravity = true;
  bool isKinematic = false;                 // moved only by its entity or MovePosition/MoveRotation
  glm::vec3 inertiaTensor{0.0f};            // body-axis moments; all 0: computed from the colliders
  float maxAngularVelocity = 7.0f;          // radians per second
  std::uint32_t constraints = kFreezeNone;  // RigidBodyConstraints bits
};

class RigidBody final : public Component {
public:
  explicit RigidBody(RigidBodyDesc desc = {});
  ~RigidBody() override;

  float Mass() const { return desc_.mass; }
  void SetMass(float mass);
  float Drag() const { return desc_.drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return desc_.angularDrag; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return desc_.useGravity; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return desc_.isKinematic; }
  void SetKinematic(bool kinematic);
  std::uint32_t Constraints() const { return desc_.constraints; }
  void SetConstraints(std::uint32_t constraints);
  float MaxAngularVelocity() const { return desc_.maxAngularVelocity; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  // Body-axis moments of inertia in use.
  glm::vec3 InertiaTensor() const;

  // World-space velocities (units per second, radians per second).
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& angularVelocity);
  // Velocity of the body's material at a world point.
  glm::vec3 PointVelocity(const glm::vec3& worldPoint) const;

  // World pose. Setting it teleports the body and its entity at once. A move of the entity by game
  // code is seen here at once, not only at the next step.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  // Kinematic bodies travel to the target during the next step (pushing what they meet);
  // dynamic bodies are teleported.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  // Forces and torques in world axes. Continuous modes act over the next step and are then cleared.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);

  // True while the body takes part in a physics world.
  bool IsSimulated() const { return record_ != nullptr; }
  // The world the body is simulated in, or null.
  PhysicsWorld* World() const;

  void OnEnable() override;
  void OnDisable() override;

private:
  friend struct physics_internal::WorldImpl;
  void ApplyMassProperties();
  void FollowEntity() const;

  RigidBodyDesc desc_;
  physics_internal::ObjectRecord* record_ = nullptr;  // owned by the world while registered
  // State kept while not simulated, handed to the world when the body registers.
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
};

}  // namespace sky
