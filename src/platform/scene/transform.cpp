#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/object.h"

namespace sky {
namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

// Bit for bit: a pose that compares equal but differs in the sign of a zero is another pose.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// glm::angleAxis without the sine and cosine of a zero angle (most Euler turns are about one
// axis): sin(±0) is ±0 and cos(±0) is 1, so the quaternion is the same to the bit.
glm::quat AngleAxis(float radians, const glm::vec3& axis) {
  const float half = radians * 0.5f;
  if (half == 0.0f) return glm::quat(1.0f, axis * half);
  return glm::angleAxis(radians, axis);
}

}  // namespace

void Transform::DetachFromParent() {
  if (!parent_) return;
  MarkStructureChanged();
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  const glm::vec3 worldPosition = Position();
  const glm::quat worldRotation = Rotation();
  DetachFromParent();
  MarkStructureChanged();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
  }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

const Transform::MatrixCache& Transform::World() const {
  static std::uint64_t lastMade = 0;  // the runtime is single-threaded
  const MatrixCache* parent = parent_ ? &parent_->World() : nullptr;
  const std::uint64_t parentMade = parent ? parent->made : 0;
  // Compared in place: most questions find the cache current, and a copy of the pose costs more
  // than the comparison.
  if (world_.made != 0 && world_.parentMade == parentMade && SameBits(world_.local.position, localPosition) &&
      SameBits(world_.local.rotation, localRotation) && SameBits(world_.local.scale, localScale)) {
    return world_;
  }
  const Pose local{localPosition, localRotation, localScale};
  const glm::mat4 localMatrix = glm::translate(glm::mat4(1.0f), localPosition) *
                                glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
  world_.local = local;
  world_.parentMade = parentMade;
  world_.made = ++lastMade;
  world_.localToWorld = parent ? parent->localToWorld * localMatrix : localMatrix;
  world_.inverseMade = false;
  return world_;
}

const Transform::RotationCache& Transform::WorldRotation() const {
  static std::uint64_t lastMade = 0;
  const RotationCache* parent = parent_ ? &parent_->WorldRotation() : nullptr;
  const std::uint64_t parentMade = parent ? parent->made : 0;
  if (worldRotation_.made != 0 && worldRotation_.parentMade == parentMade &&
      SameBits(worldRotation_.local, localRotation)) {
    return worldRotation_;
  }
  worldRotation_.local = localRotation;
  worldRotation_.parentMade = parentMade;
  worldRotation_.made = ++lastMade;
  worldRotation_.rotation = parent ? parent->rotation * localRotation : localRotation;
  return worldRotation_;
}

glm::mat4 Transform::LocalToWorld() const { return World().localToWorld; }

glm::mat4 Transform::WorldToLocal() const {
  const MatrixCache& world = World();
  if (!world.inverseMade) {
    world_.worldToLocal = glm::inverse(world.localToWorld);
    world_.inverseMade = true;
  }
  return world_.worldToLocal;
}

glm::vec3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const { return parent_ ? WorldRotation().rotation : localRotation; }

void Transform::SetRotation(const glm::quat& world) {
  localRotation = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

glm::vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale : localScale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(World().localToWorld * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return AngleAxis(r.y, glm::vec3(0, 1, 0)) * AngleAxis(r.x, glm::vec3(1, 0, 0)) *
         AngleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
  // Inverse of FromEuler (yaw * pitch * roll). Built from the rotated basis vectors.
  const glm::quat q = glm::normalize(rotation);
  const glm::vec3 forward = q * glm::vec3(0, 0, 1);
  const glm::vec3 up = q * glm::vec3(0, 1, 0);
  const glm::vec3 right = q * glm::vec3(1, 0, 0);
  const float pitch = std::asin(std::clamp(-forward.y, -1.0f, 1.0f));
  float yaw;
  float roll;
  if (std::abs(forward.y) < 0.99999f) {
    yaw = std::atan2(forward.x, forward.z);
    roll = std::atan2(right.y, up.y);
  } else {
    // Looking straight up or down: fold the roll into the yaw.
    yaw = std::atan2(-right.z, right.x);
    roll = 0.0f;
  }
  return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float length = glm::length(forward);
  if (!(length > 1e-6f)) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = forward / length;
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = FromEuler(degrees); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  SetRotation(LookRotation(target - Position(), worldUp));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  const glm::quat delta = FromEuler(eulerDegrees);
  if (worldSpace) {
    SetRotation(delta * Rotation());
  } else {
    localRotation = glm::normalize(localRotation * delta);
  }
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
  SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

}  // namespace sky
