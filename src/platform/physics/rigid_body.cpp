/*
 * Keeps a rigid body's settings and carries pose, velocities and forces between an entity and a
 * Bullet body. The pivot is record_: while it is set, velocities are read from and written to the
 * Bullet body, and while it is null they rest in velocity_ and angularVelocity_. Settings stay in
 * desc_ in both cases, and ApplyMassProperties asks the world to apply those that change how the
 * body is set up. A pose write goes to the entity first, then to both Bullet transforms, and then
 * to the world through MarkMoved.
 */
#include "platform/physics/rigid_body.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/entity.h"

namespace sky {

using namespace physics_internal;

namespace {

WorldImpl* WorldOf(const Component& component) {
  auto* world = PhysicsWorld::Of(component.GetRuntime());
  return world ? &world->Impl() : nullptr;
}

// The comparison is false for NaN too, so NaN becomes 0 just as negative values do.
float NonNegative(float value) { return value > 0.0f ? value : 0.0f; }

// World-space inertia times a vector: what turns an angular acceleration into a torque.
btVector3 InertiaTimes(const btRigidBody& rigid, const btVector3& v) {
  const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
  const btVector3 inv = rigid.getInvInertiaDiagLocal();
  btVector3 local = v * basis;  // into body axes
  // An inverse moment of 0 marks an axis that cannot turn, so its part is dropped instead of
  // divided by zero. With an inverse of 0.5, an acceleration of 3 about that axis gives a torque
  // of 6.
  for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
  return basis * local;
}

}  // namespace

RigidBody::RigidBody(RigidBodyDesc desc) : desc_(desc) {
  // Bullet takes a mass of 0 to mean a static body, so zero and negative masses are raised to a
  // tiny positive one.
  desc_.mass = std::max(desc_.mass, 1e-6f);
  desc_.drag = NonNegative(desc_.drag);
  desc_.angularDrag = NonNegative(desc_.angularDrag);
  desc_.maxAngularVelocity = NonNegative(desc_.maxAngularVelocity);
}

RigidBody::~RigidBody() {
  // The world was given a reference to this object in OnEnable, so a body destroyed while
  // registered has to be taken out first.
  if (record_) record_->world->UnregisterBody(*this);
}

void RigidBody::OnEnable() {
  if (auto* world = WorldOf(*this)) world->RegisterBody(*this);
}

void RigidBody::OnDisable() {
  if (record_) record_->world->UnregisterBody(*this);
}

// Does nothing while the body is not registered; the changed value simply stays in desc_.
void RigidBody::ApplyMassProperties() {
  if (record_) record_->world->ApplyBodySettings(*record_);
}

void RigidBody::SetMass(float mass) {
  desc_.mass = std::max(mass, 1e-6f);
  ApplyMassProperties();
}

// Drag and the spin limit are only stored: unlike the mass, they do not go through
// ApplyMassProperties.
void RigidBody::SetDrag(float drag) { desc_.drag = NonNegative(drag); }
void RigidBody::SetAngularDrag(float drag) { desc_.angularDrag = NonNegative(drag); }
void RigidBody::SetMaxAngularVelocity(float radiansPerSecond) {
  // Lowering the limit leaves the present spin as it is here; SetAngularVelocity uses the new
  // limit from its next call.
  desc_.maxAngularVelocity = NonNegative(radiansPerSecond);
}

void RigidBody::SetUseGravity(bool use) {
  if (desc_.useGravity == use) return;
  desc_.useGravity = use;
  ApplyMassProperties();
}

void RigidBody::SetKinematic(bool kinematic) {
  if (desc_.isKinematic == kinematic) return;
  desc_.isKinematic = kinematic;
  if (record_) {
    // The new state starts from where the entity is now.
    const btTransform pose = MakeTransform(GetTransform().Position(), GetTransform().Rotation());
    record_->rigid->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and
    // its world pose. Setting both keeps a jump from counting as motion: a gap of 3 units over a
    // step of 1/60 s would read as 180 units per second.
    record_->rigid->setInterpolationWorldTransform(pose);
  }
  if (!kinematic) {
    // SetVelocity and SetAngularVelocity return early while the body is kinematic, so without this
    // reset an unregistered body could come back with velocities from before it became kinematic.
    velocity_ = glm::vec3(0.0f);
    angularVelocity_ = glm::vec3(0.0f);
  }
  ApplyMassProperties();
  if (record_) record_->world->MarkMoved(*record_);
}

void RigidBody::SetConstraints(std::uint32_t constraints) {
  // Bits outside kFreezeAll are dropped before they are stored.
  desc_.constraints = constraints & kFreezeAll;
  ApplyMassProperties();
}

PhysicsWorld* RigidBody::World() const { return record_ ? &record_->world->owner : nullptr; }

glm::vec3 RigidBody::InertiaTensor() const {
  // An unregistered body returns the moments asked for, which may be the all-zero request to
  // compute them. A registered one returns those in use, inverted back: an inverse of 0.25 gives
  // 4, and a locked axis with inverse 0 reads as 0, not infinity.
  if (!record_) return desc_.inertiaTensor;
  const btVector3 inv = record_->rigid->getInvInertiaDiagLocal();
  return {inv.x() > 0 ? 1.0f / inv.x() : 0.0f, inv.y() > 0 ? 1.0f / inv.y() : 0.0f,
          inv.z() > 0 ? 1.0f / inv.z() : 0.0f};
}

glm::vec3 RigidBody::Velocity() const {
  return record_ ? ToGlm(record_->rigid->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
  if (desc_.isKinematic) return;  // a kinematic body moves only where it is put
  if (record_) {
    record_->rigid->setLinearVelocity(ToBt(velocity));
  } else {
    velocity_ = velocity;
  }
}

glm::vec3 RigidBody::AngularVelocity() const {
  return record_ ? ToGlm(record_->rigid->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& angularVelocity) {
  if (desc_.isKinematic) return;
  glm::vec3 capped = angularVelocity;
  const float speed = glm::length(capped);
  // Scaling the whole vector keeps the axis of spin. With a limit of 7, (0, 14, 0) is multiplied
  // by 0.5 and becomes (0, 7, 0); a limit of 0 stops the spin.
  if (speed > desc_.maxAngularVelocity && speed > 0.0f) capped *= desc_.maxAngularVelocity / speed;
  if (record_) {
    record_->rigid->setAngularVelocity(ToBt(capped));
  } else {
    angularVelocity_ = capped;
  }
}

glm::vec3 RigidBody::PointVelocity(const glm::vec3& worldPoint) const {
  // The spin adds its cross product with the arm from the body's origin. For a body at rest
  // spinning at (0, 0, 2), a point one unit along x moves at (0, 2, 0).
  return Velocity() + glm::cross(AngularVelocity(), worldPoint - Position());
}

void RigidBody::FollowEntity() const {
  // A kinematic body is left out because its entity may already hold the target of MovePosition,
  // which the body must reach during the step and not before.
  if (record_ && !desc_.isKinematic) record_->world->FollowEntity(*record_);
}

// A dynamic body and its entity hold the same pose (each step writes it back, every write goes to
// both, and an entity moved by game code is followed first), so the entity answers: cheaper than
// turning the library's matrix back into a rotation.
glm::vec3 RigidBody::Position() const {
  if (!record_ || !desc_.isKinematic) {
    FollowEntity();
    return GetTransform().Position();
  }
  // After MovePosition a kinematic body's entity is ahead of it, so the pose it has now comes from
  // the Bullet body.
  return ToGlm(record_->rigid->getWorldTransform().getOrigin());
}

glm::quat RigidBody::Rotation() const {
  if (!record_ || !desc_.isKinematic) {
    FollowEntity();
    return GetTransform().Rotation();
  }
  return ToGlm(record_->rigid->getWorldTransform().getRotation());
}

void RigidBody::SetPosition(const glm::vec3& position) {
  FollowEntity();  // a move of the entity not yet seen keeps its rotation part
  GetTransform().SetPosition(position);
  if (!record_) return;
  // Starting from the body's present transform keeps its rotation; only the origin is replaced.
  btTransform pose = record_->rigid->getWorldTransform();
  pose.setOrigin(ToBt(position));
  record_->rigid->setWorldTransform(pose);
  record_->rigid->setInterpolationWorldTransform(pose);
  record_->world->MarkMoved(*record_);
}

void RigidBody::SetRotation(const glm::quat& rotation) {
  FollowEntity();  // a move of the entity not yet seen keeps its position part
  // Entity and body get the same unit quaternion, so their rotations agree whatever the length of
  // the input. glm turns an all-zero quaternion into the identity.
  const glm::quat unit = glm::normalize(rotation);
  GetTransform().SetRotation(unit);
  if (!record_) return;
  btTransform pose = record_->rigid->getWorldTransform();
  pose.setRotation(ToBt(unit));
  record_->rigid->setWorldTransform(pose);
  record_->rigid->setInterpolationWorldTransform(pose);
  record_->world->MarkMoved(*record_);
}

void RigidBody::MovePosition(const glm::vec3& position) {
  if (desc_.isKinematic) {
    GetTransform().SetPosition(position);  // the next step carries the body there
  } else {
    SetPosition(position);
  }
}

void RigidBody::MoveRotation(const glm::quat& rotation) {
  if (desc_.isKinematic) {
    GetTransform().SetRotation(glm::normalize(rotation));
  } else {
    SetRotation(rotation);
  }
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
  // Forces on an unregistered or kinematic body are dropped, not kept for later.
  if (!record_ || desc_.isKinematic) return;
  btRigidBody& rigid = *record_->rigid;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rigid.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass again, so multiplying here makes the result independent of it.
      // In VelocityChange mode, a change of 3 on a mass of 2 is an impulse of 6, which changes the
      // velocity by 3.
      rigid.applyCentralForce(f * desc_.mass);
      break;
    case ForceMode::Impulse:
      rigid.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rigid.applyCentralImpulse(f * desc_.mass);
      break;
  }
}

void RigidBody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
  // For a dynamic body, Rotation() first follows the entity, so a turn made just before this call
  // already counts.
  AddForce(Rotation() * localForce, mode);
}

void RigidBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  if (!record_ || desc_.isKinematic) return;
  btRigidBody& rigid = *record_->rigid;
  // Bullet wants the point relative to the centre of mass, in world axes: a centre at (1, 0, 0)
  // and a point at (1, 2, 0) give the arm (0, 2, 0).
  const btVector3 arm = ToBt(worldPoint) - rigid.getWorldTransform().getOrigin();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rigid.applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      // The mass scales the push, and so also the torque it makes about the centre; the moments of
      // inertia are not cancelled out as they are in AddTorque.
      rigid.applyForce(f * desc_.mass, arm);
      break;
    case ForceMode::Impulse:
      rigid.applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      rigid.applyImpulse(f * desc_.mass, arm);
      break;
  }
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!record_ || desc_.isKinematic) return;
  btRigidBody& rigid = *record_->rigid;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      rigid.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Bullet multiplies a torque by the inverse inertia, so multiplying by the inertia first
      // yields the angular acceleration asked for, except about locked axes.
      rigid.applyTorque(InertiaTimes(rigid, t));
      break;
    case ForceMode::Impulse:
      rigid.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rigid.applyTorqueImpulse(InertiaTimes(rigid, t));
      break;
  }
}

void RigidBody::AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
  AddTorque(Rotation() * localTorque, mode);
}

}  // namespace sky
