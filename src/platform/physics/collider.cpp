/*
 * Turns collider settings into Bullet shapes and keeps each collider's place in the physics world
 * in step with its component's life. Enabling registers it, and disabling or destroying it takes
 * it out through the world its record names. A change to a live collider goes through Rebuild,
 * which takes it out and registers it again. The BuildShape overrides bake the world scale into
 * the sizes and carry the centre as an offset, because Bullet's primitive shapes sit around their
 * own origin.
 */
#include "platform/physics/collider.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/physics/physics_internal.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

using namespace physics_internal;

namespace {

float MaxComponent(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

std::unique_ptr<ShapeData> WithCenter(std::unique_ptr<btCollisionShape> shape, const glm::vec3& center) {
  auto data = std::make_unique<ShapeData>();
  data->shape = std::move(shape);
  data->offset = btTransform(btQuaternion::getIdentity(), ToBt(center));
  return data;
}

}  // namespace

Collider::Collider(ColliderSurface surface) : surface_(surface) {}

Collider::~Collider() {
  if (record_) record_->world->UnregisterCollider(*this);
}

void Collider::OnEnable() {
  if (auto* world = PhysicsWorld::Of(GetRuntime())) world->Impl().RegisterCollider(*this);
}

void Collider::OnDisable() {
  if (record_) record_->world->UnregisterCollider(*this);
}

void Collider::SetTrigger(bool isTrigger) {
  if (surface_.isTrigger == isTrigger) return;
  surface_.isTrigger = isTrigger;
  Rebuild();
}

// Leaves the world before dropping the shape, which the world's collision object may still point
// to. The flag is read first because unregistering ends what record_ stands for; a collider that
// was not registered only loses its old shape.
void Collider::Rebuild() {
  auto* world = PhysicsWorld::Of(GetRuntime());
  const bool wasRegistered = record_ != nullptr;
  if (world && wasRegistered) world->Impl().UnregisterCollider(*this);
  shape_.reset();
  if (world && wasRegistered) world->Impl().RegisterCollider(*this);
}

// A trigger that is not part of a body's record still answers with the nearest live body, looked
// up from its entity on each call.
Ref<RigidBody> Collider::AttachedBody() const {
  if (record_ && record_->kind == ObjectRecord::Kind::Body) return record_->body;
  if (auto* world = PhysicsWorld::Of(GetRuntime()); world && IsTrigger()) {
    return world->Impl().NearestLiveBody(GetEntity());
  }
  return {};
}

BoxCollider::BoxCollider(BoxColliderDesc desc)
    : Collider({desc.isTrigger, desc.friction, desc.bounciness}), desc_(desc) {}

std::unique_ptr<ShapeData> BoxCollider::BuildShape(const glm::vec3& scale) const {
  // Half extents, as Bullet wants them: size (2, 1, 4) at scale (1, -2, 0.5) gives (1, 1, 1).
  // Mirrored scales count by magnitude, and a flat side keeps a sliver of thickness.
  const glm::vec3 half = glm::max(glm::abs(desc_.size * scale) * 0.5f, glm::vec3(1e-4f));
  // The margin is a fifth of the thinnest half extent, up to 0.04: a half of 0.05 gets 0.01.
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // The library keeps its margin inside the box; thin boxes need a thinner margin.
  box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
  return WithCenter(std::move(box), desc_.center * scale);
}

SphereCollider::SphereCollider(SphereColliderDesc desc)
    : Collider({desc.isTrigger, desc.friction, desc.bounciness}), desc_(desc) {}

std::unique_ptr<ShapeData> SphereCollider::BuildShape(const glm::vec3& scale) const {
  // A sphere cannot stretch unevenly, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
  // becomes 1.5.
  const float radius = std::max(1e-4f, std::abs(desc_.radius) * MaxComponent(scale));
  return WithCenter(std::make_unique<btSphereShape>(radius), desc_.center * scale);
}

CapsuleCollider::CapsuleCollider(CapsuleColliderDesc desc)
    : Collider({desc.isTrigger, desc.friction, desc.bounciness}), desc_(desc) {}

std::unique_ptr<ShapeData> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
  const int axis = std::clamp(desc_.direction, 0, 2);
  glm::vec3 across = glm::abs(scale);
  const float along = across[axis];
  // With its own axis zeroed, only the two scales across the capsule can set the radius.
  across[axis] = 0.0f;
  const float radius = std::max(1e-4f, std::abs(desc_.radius) * MaxComponent(across));
  // Bullet takes the length between the cap centres: radius 0.5 and height 2 at scale (1, 3, 1)
  // along y give 6 - 1 = 5. A height too short for its caps gives 0, which is a sphere.
  const float cylinder = std::max(0.0f, std::abs(desc_.height) * along - 2.0f * radius);
  std::unique_ptr<btCollisionShape> shape;
  if (axis == 0) {
    shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
  } else if (axis == 1) {
    shape = std::make_unique<btCapsuleShape>(radius, cylinder);
  } else {
    shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  }
  return WithCenter(std::move(shape), desc_.center * scale);
}

MeshCollider::MeshCollider(MeshColliderDesc desc)
    : Collider({desc.isTrigger, desc.friction, desc.bounciness}), desc_(std::move(desc)) {}

std::unique_ptr<ShapeData> MeshCollider::BuildShape(const glm::vec3& scale) const {
  auto mesh = std::make_unique<btTriangleMesh>(true, false);
  // Rounds down to whole triangles: of 8 indices 6 are used and 2 count as skipped.
  const std::size_t count = desc_.indices.size() / 3 * 3;
  std::size_t skipped = desc_.indices.size() - count;
  for (std::size_t i = 0; i < count; i += 3) {
    const std::uint32_t a = desc_.indices[i], b = desc_.indices[i + 1], c = desc_.indices[i + 2];
    if (a >= desc_.vertices.size() || b >= desc_.vertices.size() || c >= desc_.vertices.size()) {
      skipped += 3;
      continue;
    }
    mesh->addTriangle(ToBt(desc_.vertices[a] * scale), ToBt(desc_.vertices[b] * scale),
                      ToBt(desc_.vertices[c] * scale), false);
  }
  if (skipped > 0) {
    spdlog::error("physics: mesh collider on '{}': {} indices out of range or not in threes were skipped",
                  GetEntity().Name(), skipped);
  }
  if (mesh->getNumTriangles() == 0) {
    spdlog::error("physics: mesh collider on '{}' has no triangles; it collides with nothing",
                  GetEntity().Name());
    return nullptr;
  }
  auto data = std::make_unique<ShapeData>();
  // The shape only points at the triangle data, so the mesh is handed to the same ShapeData and
  // must live as long as the shape.
  data->shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  data->mesh = std::move(mesh);
  data->staticOnly = true;
  return data;
}

}  // namespace sky
