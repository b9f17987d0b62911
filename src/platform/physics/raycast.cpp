// Ray casts: the nearest hit that passes the layer mask and the trigger setting, and the distance
// straight down to it (DistanceBelow) with the terrains' and small meshes' triangles met directly
// and the colliders under the ray found by column.
#include <algorithm>
#include <cmath>

#include "platform/physics/ray_steps.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/entity.h"

namespace sky::physics_internal {
namespace {

// Nearest hit that passes the layer mask (checked per compound child) and the trigger setting.
struct FilteredRayCallback : btCollisionWorld::ClosestRayResultCallback {
  FilteredRayCallback(const btVector3& from, const btVector3& to, const WorldImpl& world)
      : ClosestRayResultCallback(from, to), world(world) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == ignore) return false;
    const auto* record = static_cast<const ObjectRecord*>(object->getUserPointer());
    if (!record) return false;
    if (record->isTrigger && !hitTriggers) return false;
    if (record->kind == ObjectRecord::Kind::Standalone) return (layerMask >> record->entity->Layer()) & 1u;
    // A body none of whose colliders is on a wanted layer is passed over before any shape test.
    for (const Collider* child : record->children) {
      if ((layerMask >> child->GetEntity().Layer()) & 1u) return true;
    }
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const auto* record = static_cast<const ObjectRecord*>(result.m_collisionObject->getUserPointer());
    int child = -1;
    if (record->kind == ObjectRecord::Kind::Body) {
      child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
      const Collider* collider = world.ColliderOf(*record, child);
      if (!collider || !((layerMask >> collider->GetEntity().Layer()) & 1u)) return m_closestHitFraction;
    }
    hitChild = child;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  const WorldImpl& world;
  const btCollisionObject* ignore = nullptr;
  std::uint32_t layerMask = kDefaultRaycastLayers;
  bool hitTriggers = true;
  int hitChild = -1;
};

// The library's ray test of one object, the ray's ends posed as btCollisionWorld::rayTest poses
// them.
void RayTestSingle(btCollisionObject& object, const btVector3& from, const btVector3& to,
                   btCollisionWorld::RayResultCallback& callback) {
  const btTransform fromPose(btMatrix3x3::getIdentity(), from), toPose(btMatrix3x3::getIdentity(), to);
  btCollisionWorld::rayTestSingle(fromPose, toPose, &object, object.getCollisionShape(),
                                  object.getWorldTransform(), callback);
}

}  // namespace

void CountingBroadphase::Count(const void* collisionObject) {
  // Bodies are the library's rigid bodies; standalone colliders are plain collision objects.
  if (btRigidBody::upcast(static_cast<const btCollisionObject*>(collisionObject)))
    ++bodyChanges;
  else
    ++staticChanges;
}

btBroadphaseProxy* CountingBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                                   int collisionFilterMask, btDispatcher* dispatcher) {
  Count(userPtr);
  return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                       collisionFilterMask, dispatcher);
}

void CountingBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  Count(proxy->m_clientObject);
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void CountingBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* dispatcher) {
  Count(proxy->m_clientObject);
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

const ColumnIndex& WorldImpl::Columns(DownwardColumns& columns, bool ofBodies) const {
  const std::uint64_t changes = ofBodies ? broadphase.bodyChanges : broadphase.staticChanges;
  if (columns.filedAt == changes) return columns.columns;
  std::vector<btBroadphaseProxy*>& proxies = downwardScratch;
  proxies.clear();
  for (const auto& record : ofBodies ? bodies : standalones) {
    btBroadphaseProxy* proxy = record->object->getBroadphaseHandle();
    if (!record->inWorld || !proxy) continue;
    // Every terrain is met directly (see TerrainFraction); a body's shape is a compound.
    if (!ofBodies && record->object->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) continue;
    proxies.push_back(proxy);
  }
  columns.columns.Build(proxies);
  columns.filedAt = changes;
  return columns.columns;
}

float WorldImpl::UnlimitedLength(const glm::vec3& origin) const {
  // Just past the farthest corner of everything in the world, which keeps the hit fraction
  // precise.
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  glm::vec3 farthest;
  for (int i = 0; i < 3; ++i)
    farthest[i] = std::max(std::abs(origin[i] - lo[i]), std::abs(origin[i] - hi[i]));
  return glm::length(farthest) + 1.0f;
}

std::optional<RaycastHit> WorldImpl::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                                             const btCollisionObject* ignore,
                                             const std::vector<btBroadphaseProxy*>* among) const {
  const float dirLength = glm::length(direction);
  if (!(dirLength > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(dirLength)) return std::nullopt;
  const glm::vec3 unit = direction / dirLength;
  const float length = std::isfinite(maxDistance) ? maxDistance : UnlimitedLength(origin);
  if (!std::isfinite(length)) return std::nullopt;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * length);
  FilteredRayCallback callback(from, to, *this);
  callback.ignore = ignore;
  callback.layerMask = layerMask;
  callback.hitTriggers = hitTriggers;
  const std::optional<BroadphaseRay> ray =
      among ? std::optional<BroadphaseRay>(std::in_place, from, to) : std::nullopt;
  if (ray && ray->Exact()) {
    // The broad phase hands on the objects whose boxes the ray passes through.
    for (btBroadphaseProxy* proxy : *among) {
      if (callback.m_closestHitFraction == 0.0f) break;  // as the broad phase stops there
      if (!ray->Passes(*proxy) || !callback.needsCollision(proxy)) continue;
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (!TerrainRayTest(*object, from, to, callback) && !SmallMeshRayTest(*object, from, to, callback))
        RayTestSingle(*object, from, to, callback);
    }
  } else {
    world.rayTest(from, to, callback);
  }
  if (!callback.hasHit()) return std::nullopt;

  const auto* record = static_cast<const ObjectRecord*>(callback.m_collisionObject->getUserPointer());
  RaycastHit hit;
  hit.point = ToGlm(callback.m_hitPointWorld);
  hit.normal = ToGlm(callback.m_hitNormalWorld.normalized());
  hit.distance = callback.m_closestHitFraction * length;
  Collider* collider = ColliderOf(*record, callback.hitChild);
  hit.collider = collider;
  hit.entity = collider ? &collider->GetEntity() : record->entity;
  if (record->kind == ObjectRecord::Kind::Body) hit.body = record->body;
  return hit;
}

std::optional<float> WorldImpl::DistanceBelow(const glm::vec3& origin, std::uint32_t layerMask,
                                              bool hitTriggers) const {
  const float length = UnlimitedLength(origin);
  if (!std::isfinite(length)) return std::nullopt;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + glm::vec3(0.0f, -1.0f, 0.0f) * length);
  FilteredRayCallback callback(from, to, *this);
  callback.layerMask = layerMask;
  callback.hitTriggers = hitTriggers;
  // The objects are asked as the library's cast asks them: those whose boxes in the broad phase
  // the ray passes through (by the broad phase's own steps, so an object on the edge of its box is
  // asked exactly when the library asks it). The nearest hit is the smallest fraction whatever
  // order they are asked in; the terrains' triangles under the ray are met first and directly.
  const BroadphaseRay ray(from, to);
  auto askTheLibrary = [&]() -> std::optional<float> {
    const auto hit =
        Raycast(origin, {0.0f, -1.0f, 0.0f}, PhysicsWorld::kUnlimited, layerMask, hitTriggers, nullptr);
    return hit ? std::optional<float>(hit->distance) : std::nullopt;
  };
  if (!ray.Exact()) return askTheLibrary();
  btScalar terrainHit = 1.0f;
  for (const ObjectRecord* record : terrains) {
    btBroadphaseProxy* proxy = record->object->getBroadphaseHandle();
    if (!record->inWorld || !proxy || !ray.Passes(*proxy) || !callback.needsCollision(proxy)) continue;
    if (!TerrainFraction(*record->object, from, to, terrainHit)) return askTheLibrary();
  }
  // Only what reaches above the terrain's hit (and a unit for rounding) can come before it.
  const float reach = terrainHit < 1.0f ? terrainHit * length + 1.0f : length;
  callback.m_closestHitFraction = terrainHit;
  auto ask = [&](btBroadphaseProxy* proxy) {
    if (callback.m_closestHitFraction == 0.0f) return;  // as the broad phase stops there
    // The cheaper tests first: most colliders near the ray are on a layer it passes by, or beside it.
    if (!(BroadphaseRay::Box(*proxy).Maxs().y() >= origin.y - reach) || !callback.needsCollision(proxy) ||
        !ray.Passes(*proxy))
      return;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!SmallMeshRayTest(*object, from, to, callback)) RayTestSingle(*object, from, to, callback);
  };
  Columns(staticColumns, false).ForEachNear(origin.x, origin.z, ask);
  Columns(bodyColumns, true).ForEachNear(origin.x, origin.z, ask);
  // The terrain's hit, or a nearer one.
  const btScalar fraction = callback.m_closestHitFraction;
  if (!(fraction < 1.0f)) return std::nullopt;
  return fraction * length;
}

}  // namespace sky::physics_internal
