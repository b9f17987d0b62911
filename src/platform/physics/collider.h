#pragma once
// Collision shapes on entities. A collider belongs to the nearest enabled rigid body on its entity
// or an ancestor (the shape becomes part of that body) or, with none, is a static collider.
// A trigger never blocks anything: it reports enter, stay (each step) and exit of other colliders.
// Shapes take the entity's world scale when they register (re-enable the collider after scaling).
//
// Contact callbacks (OnCollisionEnter, OnTriggerEnter/Stay/Exit) are sent to the collider's entity
// and to its rigid body's entity. "Other" is the other collider's owner: its rigid body's entity,
// or the collider's own entity when it has no body. Each listener hears of each other owner once,
// however many of the colliders touch.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace sky {

class RigidBody;

namespace physics_internal {
struct ObjectRecord;
struct ShapeData;
struct WorldImpl;
}  // namespace physics_internal

// Settings every collider has.
struct ColliderSurface {
  bool isTrigger = false;
  float friction = 0.5f;    // 0..1
  float bounciness = 0.0f;  // 0..1
};

class Collider : public Component {
public:
  ~Collider() override;

  bool IsTrigger() const { return surface_.isTrigger; }
  void SetTrigger(bool isTrigger);
  const ColliderSurface& Surface() const { return surface_; }
  // The rigid body this collider is part of, or empty for a static collider or trigger.
  Ref<RigidBody> AttachedBody() const;
  // True while the collider takes part in a physics world.
  bool IsRegistered() const { return record_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

protected:
  explicit Collider(ColliderSurface surface);
  // Builds the shape at the given world scale. Called when the collider registers.
  virtual std::unique_ptr<physics_internal::ShapeData> BuildShape(const glm::vec3& scale) const = 0;
  // Re-registers after a shape setting changed.
  void Rebuild();

private:
  friend struct physics_internal::WorldImpl;
  ColliderSurface surface_;
  std::unique_ptr<physics_internal::ShapeData> shape_;
  physics_internal::ObjectRecord* record_ = nullptr;  // own standalone object or the body's
  int childIndex_ = -1;                               // index in the body's compound
};

struct BoxColliderDesc {
  glm::vec3 size{1.0f};    // full edge lengths in the entity's axes
  glm::vec3 center{0.0f};  // offset from the entity's origin, entity axes
  bool isTrigger = false;
  float friction = 0.5f;
  float bounciness = 0.0f;
};

class BoxCollider final : public Collider {
public:
  explicit BoxCollider(BoxColliderDesc desc = {});
  const BoxColliderDesc& Desc() const { return desc_; }

protected:
  std::unique_ptr<physics_internal::ShapeData> BuildShape(const glm::vec3& scale) const override;

private:
  BoxColliderDesc desc_;
};

struct SphereColliderDesc {
  float radius = 0.5f;
  glm::vec3 center{0.0f};
  bool isTrigger = false;
  float friction = 0.5f;
  float bounciness = 0.0f;
};

class SphereCollider final : public Collider {
public:
  explicit SphereCollider(SphereColliderDesc desc = {});
  const SphereColliderDesc& Desc() const { return desc_; }

protected:
  std::unique_ptr<physics_internal::ShapeData> BuildShape(const glm::vec3& scale) const override;

private:
  SphereColliderDesc desc_;
};

struct CapsuleColliderDesc {
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included (at least 2 * radius)
  int direction = 1;    // axis of the capsule: 0 x, 1 y, 2 z
  glm::vec3 center{0.0f};
  bool isTrigger = false;
  float friction = 0.5f;
  float bounciness = 0.0f;
};

class CapsuleCollider final : public Collider {
public:
  explicit CapsuleCollider(CapsuleColliderDesc desc = {});
  const CapsuleColliderDesc& Desc() const { return desc_; }

protected:
  std::unique_ptr<physics_internal::ShapeData> BuildShape(const glm::vec3& scale) const override;

private:
  CapsuleColliderDesc desc_;
};

// A static triangle mesh (level geometry). It cannot be part of a moving body: under a dynamic
// rigid body it is left out with one log line.
struct MeshColliderDesc {
  std::vector<glm::vec3> vertices;     // entity space
  std::vector<std::uint32_t> indices;  // three per triangle
  bool isTrigger = false;
  float friction = 0.5f;
  float bounciness = 0.0f;
};

class MeshCollider final : public Collider {
public:
  explicit MeshCollider(MeshColliderDesc desc);
  const MeshColliderDesc& Desc() const { return desc_; }

protected:
  std::unique_ptr<physics_internal::ShapeData> BuildShape(const glm::vec3& scale) const override;

private:
  MeshColliderDesc desc_;
};

}  // namespace sky
