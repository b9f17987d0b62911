#pragma once
// Position, rotation and scale of an entity relative to its parent. Axes are left-handed:
// x right, y up, z forward. Euler angles are degrees, applied roll (z), then pitch (x), then yaw (y).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace sky {

class Entity;

class Transform {
public:
  explicit Transform(Entity& owner) : owner_(owner) {}

  Entity& GetEntity() const { return owner_; }
  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  // Re-parents; keepWorld keeps the world pose, otherwise the local pose is kept.
  void SetParent(Transform* parent, bool keepWorld = true);
  bool IsChildOf(const Transform& ancestor) const;

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  // World pose.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 LossyScale() const;
  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const;

  // Euler angles in degrees, each in [0, 360).
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  // Turns forward towards target, keeping up as close to worldUp as possible.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
  void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  void Translate(const glm::vec3& delta, bool worldSpace = false);

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& rotation);
  // A rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

private:
  friend class Entity;
  friend class Scene;
  friend class Runtime;
  void DetachFromParent();

  Entity& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace sky
