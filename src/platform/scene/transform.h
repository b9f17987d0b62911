#pragma once
// Position, rotation and scale of an entity relative to its parent. Axes are left-handed:
// x right, y up, z forward. Euler angles are degrees, applied roll (z), then pitch (x), then yaw (y).

#include <cstdint>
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

  // The world pose as of the last question, with the local pose and the parent's world it was
  // made from: callers read poses far more often than they move things, and the local pose is
  // public, so a cache can only tell it is stale by comparing. The rotation is kept apart from
  // the matrices: most questions are about directions, and a moving parent makes every matrix
  // below it stale while a rotation is one product per level.
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  struct MatrixCache {
    Pose local;                    // what it was made from
    std::uint64_t parentMade = 0;  // the parent's `made` it was made from; 0 without a parent
    std::uint64_t made = 0;        // unique over all transforms; 0: never made
    glm::mat4 localToWorld{1.0f};
    glm::mat4 worldToLocal{1.0f};
    bool inverseMade = false;
  };
  struct RotationCache {
    glm::quat local{1.0f, 0.0f, 0.0f, 0.0f};  // what it was made from
    std::uint64_t parentMade = 0;
    std::uint64_t made = 0;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  const MatrixCache& World() const;
  const RotationCache& WorldRotation() const;

  Entity& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable MatrixCache world_;
  mutable RotationCache worldRotation_;
};

}  // namespace sky
