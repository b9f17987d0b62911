// Ray casts: the nearest hit that passes the layer mask and the trigger setting, and the distance
// straight down to it without the broad phase (DistanceBelow).
#include <algorithm>
#include <cmath>

#include "platform/physics/terrain_collider.h"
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

}  // namespace

float WorldImpl::DownwardReach(const glm::vec3& origin,
                               const btCollisionWorld::RayResultCallback& filter) const {
  float reach = PhysicsWorld::kUnlimited;
  for (const ObjectRecord* record : terrains) {
    btBroadphaseProxy* proxy = record->object->getBroadphaseHandle();
    if (!record->inWorld || !proxy || !filter.needsCollision(proxy)) continue;
    const TerrainDesc& desc = static_cast<const TerrainCollider*>(record->collider)->Desc();
    const std::vector<float>& heights = record->collider->shape_->heights;
    // The grid as the physics shape lies (the pose of the last step), in cells.
    const glm::vec3 corner = record->syncedPosition;
    const float gx = (origin.x - corner.x) * (desc.columns - 1) / desc.size.x;
    const float gz = (origin.z - corner.z) * (desc.rows - 1) / desc.size.y;
    if (!(gx >= 0.0f && gz >= 0.0f && gx <= desc.columns - 1 && gz <= desc.rows - 1)) continue;
    // The samples of the cells around the point: rounding may put the ray in a neighbouring cell.
    const int x = static_cast<int>(gx), z = static_cast<int>(gz);
    float lowest = INFINITY, highest = -INFINITY;
    for (int j = std::max(z - 1, 0); j <= std::min(z + 2, desc.rows - 1); ++j) {
      for (int i = std::max(x - 1, 0); i <= std::min(x + 2, desc.columns - 1); ++i) {
        const float h = heights[static_cast<std::size_t>(j) * desc.columns + i];
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
      }
    }
    // A unit and then some for the rounding of the shape's own placement of its vertices.
    const float margin =
        1.0f + 1e-5f * (std::abs(origin.y) + std::abs(corner.y) + std::max(-lowest, highest));
    if (!(origin.y > corner.y + highest + margin)) continue;  // not clearly above this terrain
    reach = std::min(reach, origin.y - (corner.y + lowest) + margin);
  }
  return reach;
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
  if (among) {
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
    for (btBroadphaseProxy* proxy : *among) {
      if (callback.m_closestHitFraction == 0.0f) break;  // as the broad phase stops there
      // A collider whose bounds the ray's own box misses cannot be hit.
      if (!TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax) ||
          !callback.needsCollision(proxy))
        continue;
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                      object->getWorldTransform(), callback);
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
  const float reach = std::min(DownwardReach(origin, callback), length);
  // The same cast as Raycast's, each object met along the whole ray as the broad phase would
  // hand it on; only the objects whose bounds meet the ray's first `reach` are asked. The
  // nearest hit does not depend on the order they are asked in.
  struct Overlapping : btBroadphaseAabbCallback {
    explicit Overlapping(std::vector<btBroadphaseProxy*>& found) : found(found) {}
    bool process(const btBroadphaseProxy* proxy) override {
      found.push_back(const_cast<btBroadphaseProxy*>(proxy));
      return true;
    }
    std::vector<btBroadphaseProxy*>& found;
  };
  std::vector<btBroadphaseProxy*>& found = downwardScratch;
  found.clear();
  Overlapping overlapping(found);
  const_cast<btDbvtBroadphase&>(broadphase)
      .aabbTest(btVector3(origin.x, origin.y - reach, origin.z), from, overlapping);
  const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
  for (btBroadphaseProxy* proxy : found) {
    if (callback.m_closestHitFraction == 0.0f) break;  // as the broad phase stops there
    const btVector3& lo = proxy->m_aabbMin;
    const btVector3& hi = proxy->m_aabbMax;
    if (!(origin.x >= lo.x() && origin.x <= hi.x() && origin.z >= lo.z() && origin.z <= hi.z() &&
          lo.y() <= origin.y && hi.y() >= origin.y - reach))
      continue;
    if (!callback.needsCollision(proxy)) continue;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                    object->getWorldTransform(), callback);
  }
  // Nothing under the terrain's surface can come first, and the surface lies a unit or more
  // above the end of `reach`; a nearest hit not above it leaves the whole ray to the broad phase.
  if (reach < length && !(callback.hasHit() && callback.m_closestHitFraction * length < reach - 0.5f)) {
    const auto hit =
        Raycast(origin, {0.0f, -1.0f, 0.0f}, PhysicsWorld::kUnlimited, layerMask, hitTriggers, nullptr);
    return hit ? std::optional<float>(hit->distance) : std::nullopt;
  }
  if (!callback.hasHit()) return std::nullopt;
  return callback.m_closestHitFraction * length;
}

}  // namespace sky::physics_internal
