// Collision-enter and trigger enter/stay/exit, found from the step's contact manifolds and sent
// after the whole step is simulated, so a callback may add, move or remove anything.
#include <unordered_set>

#include "platform/physics/world_impl.h"
#include "platform/scene/entity.h"

namespace sky::physics_internal {
namespace {

// Contacts closer than this count as touching (the solver keeps resting bodies about here).
constexpr float kTouchDistance = 0.005f;

struct CollisionEvent {
  Ref<Entity> receiver, receiverBody;
  Collision collision;
};

struct TriggerEvent {
  enum class Kind { Enter, Stay, Exit };
  Kind kind;
  Ref<Entity> receiver, receiverBody;
  Ref<Entity> other;
};

Ref<Entity> BodyEntityOf(const WorldImpl& world, const Collider& collider) {
  RigidBody* body = world.NearestLiveBody(collider.GetEntity());
  if (!body || &body->GetEntity() == &collider.GetEntity()) return {};
  return &body->GetEntity();
}

void Send(const TriggerEvent& event, const Ref<Entity>& receiver) {
  Entity* entity = receiver.Get();
  Entity* other = event.other.Get();
  if (!entity || !other) return;
  switch (event.kind) {
    case TriggerEvent::Kind::Enter: entity->SendTriggerEnter(*other); break;
    case TriggerEvent::Kind::Stay: entity->SendTriggerStay(*other); break;
    case TriggerEvent::Kind::Exit: entity->SendTriggerExit(*other); break;
  }
}

}  // namespace

void WorldImpl::ProcessContacts() {
  std::vector<CollisionEvent> collisions;
  std::vector<TriggerEvent> triggerEvents;
  std::unordered_set<PairId, PairIdHash> nowTouching;
  std::vector<TriggerOverlap> nowOverlapping;
  std::unordered_set<PairId, PairIdHash> overlapKeys;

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
      const ObjectRecord& other = triggerIsA ? *b : *a;
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        if (point.getDistance() > 0.0f) continue;
        Collider* trigger = (triggerIsA ? a : b)->collider;
        Collider* otherCollider = ColliderOf(other, triggerIsA ? point.m_index1 : point.m_index0);
        if (!trigger || !otherCollider) break;
        const PairId key = MakePairId(trigger->Handle(), otherCollider->Handle(), false);
        if (!overlapKeys.insert(key).second) break;
        nowOverlapping.push_back({key, trigger, otherCollider, &trigger->GetEntity(), BodyEntityOf(*this, *trigger),
                                  &otherCollider->GetEntity(), BodyEntityOf(*this, *otherCollider)});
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
      const PairId key = MakePairId(ca->Handle(), cb->Handle(), true);
      if (!nowTouching.insert(key).second) continue;
      if (touching.contains(key)) continue;
      const glm::vec3 relative = a->preStepVelocity - b->preStepVelocity;
      const glm::vec3 normalOnB = ToGlm(point.m_normalWorldOnB);
      Collision toA{&cb->GetEntity(), cb->GetEntity().Tag(), relative, ToGlm(point.getPositionWorldOnA()), normalOnB};
      Collision toB{&ca->GetEntity(), ca->GetEntity().Tag(), -relative, ToGlm(point.getPositionWorldOnB()), -normalOnB};
      collisions.push_back({&ca->GetEntity(), BodyEntityOf(*this, *ca), std::move(toA)});
      collisions.push_back({&cb->GetEntity(), BodyEntityOf(*this, *cb), std::move(toB)});
    }
  }

  std::unordered_set<PairId, PairIdHash> before;
  for (const TriggerOverlap& overlap : overlaps) before.insert(overlap.key);
  auto addPair = [&triggerEvents](TriggerEvent::Kind kind, const TriggerOverlap& o) {
    triggerEvents.push_back({kind, o.triggerEntity, o.triggerBodyEntity, o.otherEntity});
    triggerEvents.push_back({kind, o.otherEntity, o.otherBodyEntity, o.triggerEntity});
  };
  for (const TriggerOverlap& overlap : nowOverlapping) {
    if (!before.contains(overlap.key)) addPair(TriggerEvent::Kind::Enter, overlap);
    addPair(TriggerEvent::Kind::Stay, overlap);
  }
  for (const TriggerOverlap& overlap : overlaps) {
    if (!overlapKeys.contains(overlap.key)) addPair(TriggerEvent::Kind::Exit, overlap);
  }

  touching = std::move(nowTouching);
  overlaps = std::move(nowOverlapping);

  for (const CollisionEvent& event : collisions) {
    if (Entity* e = event.receiver.Get()) e->SendCollisionEnter(event.collision);
    if (Entity* e = event.receiverBody.Get()) e->SendCollisionEnter(event.collision);
  }
  for (const TriggerEvent& event : triggerEvents) {
    Send(event, event.receiver);
    Send(event, event.receiverBody);
  }
}

}  // namespace sky::physics_internal
