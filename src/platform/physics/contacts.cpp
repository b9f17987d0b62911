// Collision-enter and trigger enter/stay/exit, found from the step's contact manifolds and sent
// after the whole step is simulated, so a callback may add, move or remove anything.
//
// A contact between two colliders is heard by each collider's entity and by its rigid body's
// entity, and names as "other" the other collider's owner (its rigid body's entity, else its own
// entity). Each listener hears of each other owner once: a body touching the ground with two of
// its colliders in one step gets one collision enter, a body whose colliders enter a trigger one
// after the other gets one trigger enter and, when the last one has left, one exit.
#include "platform/physics/terrain_shape.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/entity.h"

namespace sky::physics_internal {
namespace {

// Contacts closer than this count as touching (the solver keeps resting bodies about here).
constexpr float kTouchDistance = 0.005f;

// The collider's entity and, when different, its owner: who hears of the collider's contacts.
int Listeners(Collider& collider, Entity& owner, Entity* out[2]) {
  out[0] = &collider.GetEntity();
  if (&owner == out[0]) return 1;
  out[1] = &owner;
  return 2;
}

// True when the box of `trigger` (a box shape, margin included) holds every corner of `other`'s
// broad-phase bounds.
bool BoxHoldsBounds(const btCollisionObject& trigger, const btBroadphaseProxy& other) {
  const auto& box = static_cast<const btBoxShape&>(*trigger.getCollisionShape());
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btTransform& pose = trigger.getWorldTransform();
  for (int corner = 0; corner < 8; ++corner) {
    const btVector3 p((corner & 1) ? other.m_aabbMax.x() : other.m_aabbMin.x(),
                      (corner & 2) ? other.m_aabbMax.y() : other.m_aabbMin.y(),
                      (corner & 4) ? other.m_aabbMax.z() : other.m_aabbMin.z());
    const btVector3 local = pose.invXform(p);
    if (std::abs(local.x()) > half.x() || std::abs(local.y()) > half.y() || std::abs(local.z()) > half.z())
      return false;
  }
  return true;
}

}  // namespace

void TriggerAwareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
  const auto* objectA = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* objectB = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const auto* a = static_cast<const ObjectRecord*>(objectA->getUserPointer());
  const auto* b = static_cast<const ObjectRecord*>(objectB->getUserPointer());
  if (a && b && (a->isTrigger || b->isTrigger) && dispatcher.needsCollision(objectA, objectB)) {
    if (a->isTrigger && b->isTrigger) return;
    const bool triggerIsA = a->isTrigger;
    const btCollisionObject& trigger = triggerIsA ? *objectA : *objectB;
    const btBroadphaseProxy& other = triggerIsA ? *pair.m_pProxy1 : *pair.m_pProxy0;
    if (trigger.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        BoxHoldsBounds(trigger, other)) {
      // Contact points are not needed while the overlap is certain; they are made again once the
      // object nears the box's sides.
      if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
      }
      a->world->containedInTriggers.emplace_back(triggerIsA ? a : b, triggerIsA ? b : a);
      return;
    }
  }
  if (a && b && info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE &&
      TerrainPairFindsNothing(pair, a->world->manifoldScratch))
    return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

Entity& WorldImpl::OwnerOf(const Collider& collider) const {
  if (collider.record_ && collider.record_->kind == ObjectRecord::Kind::Body)
    return *collider.record_->entity;
  if (RigidBody* body = NearestLiveBody(collider.GetEntity())) return body->GetEntity();
  return collider.GetEntity();
}

void WorldImpl::ProcessContacts() {
  // The event lists are this call's own while it tells listeners (one of them may step the world
  // again); their room goes back to the scratch afterwards.
  std::vector<CollisionEvent> collisions;
  std::vector<TriggerEvent> triggerEvents;
  collisions.swap(collisionScratch);
  triggerEvents.swap(triggerScratch);
  nowTouching.Clear();
  nowOverlapping.clear();
  nowOverlapKeys.Clear();

  auto overlap = [&](Collider& listenerSide, Entity& listenerOwner, Entity& otherOwner) {
    Entity* listeners[2];
    const int count = Listeners(listenerSide, listenerOwner, listeners);
    for (int i = 0; i < count; ++i) {
      const PairId key = MakePairId(listeners[i]->Handle(), otherOwner.Handle());
      if (nowOverlapKeys.Insert(key)) nowOverlapping.push_back({key, listeners[i], &otherOwner});
    }
  };
  auto touch = [&](Collider& listenerSide, Entity& listenerOwner, Entity& otherOwner,
                   const glm::vec3& relative, const glm::vec3& point, const glm::vec3& normal) {
    Entity* listeners[2];
    const int count = Listeners(listenerSide, listenerOwner, listeners);
    for (int i = 0; i < count; ++i) {
      const PairId key = MakePairId(listeners[i]->Handle(), otherOwner.Handle());
      if (!nowTouching.Insert(key) || touching.Contains(key)) continue;
      collisions.push_back({listeners[i], Collision{&otherOwner, otherOwner.Tag(), relative, point, normal}});
    }
  };

  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const auto* a = static_cast<const ObjectRecord*>(manifold->getBody0()->getUserPointer());
    const auto* b = static_cast<const ObjectRecord*>(manifold->getBody1()->getUserPointer());
    if (!a || !b || a == b) continue;

    if (a->isTrigger || b->isTrigger) {
      if (a->isTrigger && b->isTrigger) continue;
      const bool triggerIsA = a->isTrigger;
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        if (point.getDistance() > 0.0f) continue;
        Collider* trigger = (triggerIsA ? a : b)->collider;
        Collider* other = ColliderOf(triggerIsA ? *b : *a, triggerIsA ? point.m_index1 : point.m_index0);
        if (!trigger || !other) break;
        Entity& triggerOwner = OwnerOf(*trigger);
        Entity& otherOwner = OwnerOf(*other);
        overlap(*trigger, triggerOwner, otherOwner);
        overlap(*other, otherOwner, triggerOwner);
        break;
      }
      continue;
    }

    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > kTouchDistance) continue;
      Collider* ca = ColliderOf(*a, point.m_index0);
      Collider* cb = ColliderOf(*b, point.m_index1);
      if (!ca || !cb) continue;
      Entity& ownerA = OwnerOf(*ca);
      Entity& ownerB = OwnerOf(*cb);
      const glm::vec3 relative = a->preStepVelocity - b->preStepVelocity;
      const glm::vec3 normalOnB = ToGlm(point.m_normalWorldOnB);
      touch(*ca, ownerA, ownerB, relative, ToGlm(point.getPositionWorldOnA()), normalOnB);
      touch(*cb, ownerB, ownerA, -relative, ToGlm(point.getPositionWorldOnB()), -normalOnB);
    }
  }

  for (const auto& [triggerRecord, otherRecord] : containedInTriggers) {
    Collider* trigger = triggerRecord->collider;
    Collider* other = ColliderOf(*otherRecord, 0);
    if (!trigger || !other) continue;
    Entity& triggerOwner = OwnerOf(*trigger);
    Entity& otherOwner = OwnerOf(*other);
    overlap(*trigger, triggerOwner, otherOwner);
    overlap(*other, otherOwner, triggerOwner);
  }

  for (const TriggerOverlap& o : nowOverlapping) {
    if (!overlapping.Contains(o.key))
      triggerEvents.push_back({TriggerEvent::Kind::Enter, o.listener, o.other});
    triggerEvents.push_back({TriggerEvent::Kind::Stay, o.listener, o.other});
  }
  for (const TriggerOverlap& o : overlaps) {
    if (!nowOverlapKeys.Contains(o.key))
      triggerEvents.push_back({TriggerEvent::Kind::Exit, o.listener, o.other});
  }

  touching.Swap(nowTouching);
  overlaps.swap(nowOverlapping);
  overlapping.Swap(nowOverlapKeys);
  Tell(collisions, triggerEvents);
  collisions.clear();
  triggerEvents.clear();
  collisionScratch.swap(collisions);
  triggerScratch.swap(triggerEvents);
}

void WorldImpl::Tell(const std::vector<CollisionEvent>& collisions,
                     const std::vector<TriggerEvent>& triggerEvents) {
  for (const CollisionEvent& event : collisions) {
    if (Entity* e = event.listener.Get()) e->SendCollisionEnter(event.collision);
  }
  for (const TriggerEvent& event : triggerEvents) {
    Entity* listener = event.listener.Get();
    Entity* other = event.other.Get();
    if (!listener || !other) continue;
    switch (event.kind) {
      case TriggerEvent::Kind::Enter:
        listener->SendTriggerEnter(*other);
        break;
      case TriggerEvent::Kind::Stay:
        listener->SendTriggerStay(*other);
        break;
      case TriggerEvent::Kind::Exit:
        listener->SendTriggerExit(*other);
        break;
    }
  }
}

}  // namespace sky::physics_internal
