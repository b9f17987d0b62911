// Adding and removing bodies, colliders and wheels, and keeping each collider with the right body.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>

#include "platform/physics/terrain_collider.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace sky::physics_internal {
namespace {

// Does nothing for a record already in the world, so callers need not check first. The record's
// group and mask are handed to the library here and only here: a change to either takes effect
// only by taking the object out and adding it again, as ApplyBodySettings does.
void AddObject(btDiscreteDynamicsWorld& world, ObjectRecord& record) {
  if (record.inWorld) return;
  if (record.rigid) {
    world.addRigidBody(record.rigid, record.group, record.mask);
  } else {
    world.addCollisionObject(record.object.get(), record.group, record.mask);
    // A standalone collider never moves on its own: its bounds change only when its entity is
    // moved (SyncFromEntities updates them then), so the step need not recompute them.
    record.object->setActivationState(ISLAND_SLEEPING);
  }
  record.inWorld = true;
}

// The counterpart of AddObject, harmless to repeat. It only takes the object out of the
// simulation: the record, its shape and its links to components stay as they were.
void RemoveObject(btDiscreteDynamicsWorld& world, ObjectRecord& record) {
  if (!record.inWorld) return;
  if (record.rigid) {
    world.removeRigidBody(record.rigid);
  } else {
    world.removeCollisionObject(record.object.get());
  }
  record.inWorld = false;
}

// Fills the gap with the last record instead of shifting the rest, so list order is not kept and
// listIndex must follow the move: erasing index 1 of 4 puts the record from 3 at 1. The record is
// destroyed here, so its reference is dead on return; anything still pointing at it must be
// cleared beforehand.
void EraseRecord(std::vector<std::unique_ptr<ObjectRecord>>& list, ObjectRecord& record) {
  const std::size_t index = record.listIndex;
  assert(index < list.size() && list[index].get() == &record && "physics record list out of step");
  if (index + 1 != list.size()) {
    list[index] = std::move(list.back());
    list[index]->listIndex = index;
  }
  list.pop_back();
}

}  // namespace

// Starts at the entity itself and climbs. Only a body with a record counts, so a body that is
// unregistered is passed over and its colliders and wheels belong to the next one up.
RigidBody* WorldImpl::NearestLiveBody(const Entity& entity) const {
  for (const Entity* e = &entity; e; e = e->Parent()) {
    for (const auto& component : e->Components()) {
      auto* body = CastTo<RigidBody>(component.get());
      if (body && body->record_) return body;
    }
  }
  return nullptr;
}

// Asked by UnregisterBody for each collider that lost its body: one that is switched off, being
// destroyed or in the scene being unloaded must not be registered again on the way out.
bool WorldImpl::ShouldRehome(const Collider& collider) const {
  if (!collider.IsActiveAndEnabled()) return false;
  const Entity& entity = collider.GetEntity();
  if (&entity.GetScene() == unloadingScene) return false;
  // A stale active flag below an entity being switched off: look at every ancestor.
  for (const Entity* e = &entity; e; e = e->Parent()) {
    if (!e->ActiveInTree() || e->IsDestroyed()) return false;
  }
  return true;
}

void WorldImpl::RegisterBody(RigidBody& body) {
  if (body.record_) return;
  auto record = std::make_unique<ObjectRecord>();
  record->kind = ObjectRecord::Kind::Body;
  record->world = this;
  record->body = &body;
  record->entity = &body.GetEntity();
  // The rigid body needs some shape to be constructed with; this empty compound stands in until
  // RebuildBody at the end replaces it.
  record->ownShape = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(body.desc_.mass, nullptr, record->ownShape.get());
  auto rigid = std::make_unique<btRigidBody>(info);
  // The record's object pointer owns the body; rigid is a second, typed view of it, and being
  // non-null is what sends AddObject and RemoveObject down the rigid body path.
  record->rigid = rigid.get();
  record->object = std::move(rigid);
  record->object->setUserPointer(record.get());

  const Transform& t = record->entity->GetTransform();
  record->MatchPose(t.Position(), t.Rotation());
  const btTransform pose = MakeTransform(record->syncedPosition, record->syncedRotation);
  record->rigid->setWorldTransform(pose);
  // The library works out a kinematic body's velocity from the difference between these two poses;
  // left at identity, this one would make the body seem to have leapt from the origin.
  record->rigid->setInterpolationWorldTransform(pose);
  // The component holds the velocities while it has no record; UnregisterBody and DetachAll write
  // them back, so motion survives switching a dynamic body off and on.
  record->rigid->setLinearVelocity(ToBt(body.velocity_));
  record->rigid->setAngularVelocity(ToBt(body.angularVelocity_));

  record->listIndex = bodies.size();
  ObjectRecord& ref = *record;
  bodies.push_back(std::move(record));
  // Set before the loops below, since NearestLiveBody sees only bodies with a record and
  // RegisterCollider appends to that record.
  body.record_ = &ref;

  // Colliders and wheels below that now belong to this body move over to it.
  for (Collider* collider : ref.entity->GetComponentsInChildren<Collider>()) {
    // A collider with no record is left to its own registration, and triggers stay standalone even
    // below a body.
    if (!collider->record_ || collider->IsTrigger()) continue;
    // A collider nearer to another live body further down stays with that one.
    if (NearestLiveBody(collider->GetEntity()) != &body) continue;
    UnregisterCollider(*collider);
    RegisterCollider(*collider);
  }
  for (WheelCollider* wheel : ref.entity->GetComponentsInChildren<WheelCollider>()) {
    if (!wheel->IsActiveAndEnabled()) continue;
    if (NearestLiveBody(wheel->GetEntity()) != &body) continue;
    UnregisterWheel(*wheel);
    RegisterWheel(*wheel);
  }
  // One rebuild covers all the colliders gathered above, and it is also what first puts the body
  // into the world.
  RebuildBody(ref);
}

void WorldImpl::UnregisterBody(RigidBody& body) {
  ObjectRecord* record = body.record_;
  if (!record) return;
  body.velocity_ = ToGlm(record->rigid->getLinearVelocity());
  body.angularVelocity_ = ToGlm(record->rigid->getAngularVelocity());
  RemoveObject(world, *record);
  std::vector<Collider*> orphans;
  // The lists are swapped out because EraseRecord destroys the record, while its colliders and
  // wheels still need new homes afterwards.
  orphans.swap(record->children);
  for (Collider* collider : orphans) {
    collider->record_ = nullptr;
    collider->childIndex_ = -1;
  }
  std::vector<WheelCollider*> wheels;
  wheels.swap(record->wheels);
  for (WheelCollider* wheel : wheels) wheel->body_ = nullptr;
  // Cleared before anything is registered again; otherwise NearestLiveBody would find this same
  // body and hand the orphans back to a dead record.
  body.record_ = nullptr;
  EraseRecord(bodies, *record);

  // What was part of this body falls to the next body up, or stays behind as static colliders.
  for (Collider* collider : orphans) {
    if (ShouldRehome(*collider)) RegisterCollider(*collider);
  }
  for (WheelCollider* wheel : wheels) {
    if (wheel->IsActiveAndEnabled()) RegisterWheel(*wheel);
  }
}

// Ends in one of two ways: as a child of the nearest live body, where the compound is only marked
// out of date, or as a standalone object that enters the world at once. Without a usable shape the
// collider simply stays unregistered.
void WorldImpl::RegisterCollider(Collider& collider) {
  if (collider.record_) return;
  Entity& entity = collider.GetEntity();
  if (!collider.shape_) collider.shape_ = collider.BuildShape(entity.GetTransform().LossyScale());
  if (!collider.shape_ || !collider.shape_->shape) return;
  ShapeData& shape = *collider.shape_;

  RigidBody* body = collider.IsTrigger() ? nullptr : NearestLiveBody(entity);
  if (body) {
    // A kinematic body may carry such a shape, a dynamic one may not. The collider keeps no
    // record, so it takes no part in the simulation.
    if (shape.staticOnly && !body->IsKinematic()) {
      spdlog::error(
          "physics: the mesh or terrain collider on '{}' cannot move with the rigid body on '{}'; "
          "it is left out",
          entity.Name(), body->GetEntity().Name());
      return;
    }
    ObjectRecord& record = *body->record_;
    collider.record_ = &record;
    // The index must equal the shape's place in the compound, which RebuildBody fills in list
    // order; ray hits are traced back to their collider through it.
    collider.childIndex_ = static_cast<int>(record.children.size());
    record.children.push_back(&collider);
    record.shapeDirty = true;
    return;
  }

  auto record = std::make_unique<ObjectRecord>();
  record->kind = ObjectRecord::Kind::Standalone;
  record->world = this;
  record->collider = &collider;
  record->entity = &entity;
  record->isTrigger = collider.IsTrigger();
  record->object = std::make_unique<btCollisionObject>();
  // The object only borrows the shape, which belongs to the collider, so the collider must be
  // unregistered before its shape is dropped.
  record->object->setCollisionShape(shape.shape.get());
  record->object->setUserPointer(record.get());
  record->object->setFriction(collider.Surface().friction);
  record->object->setRestitution(collider.Surface().bounciness);
  if (record->isTrigger) {
    record->object->setCollisionFlags(record->object->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // The library pairs two objects only if each one's mask holds the other's group. A trigger
    // therefore meets dynamic and kinematic bodies, whose masks include triggers, but neither
    // static colliders nor other triggers.
    record->group = kGroupTrigger;
    record->mask = kGroupDynamic | kGroupKinematic;
  } else {
    record->group = kGroupStatic;
    record->mask = kGroupDynamic;
  }
  const Transform& t = entity.GetTransform();
  record->MatchPose(t.Position(), t.Rotation());
  const btTransform pose = shape.ignoreRotation
                               ? MakeTransform(record->syncedPosition, glm::quat(1, 0, 0, 0))
                               : MakeTransform(record->syncedPosition, record->syncedRotation);
  // The offset is multiplied on the right, so it is applied in the collider's own frame and turns
  // with it.
  record->object->setWorldTransform(pose * shape.offset);
  record->listIndex = standalones.size();
  collider.record_ = record.get();
  collider.childIndex_ = -1;
  AddObject(world, *record);
  // A plain pointer into the record, kept so that DistanceBelow can go through the terrains
  // directly. Moving the owning pointer into standalones does not change the record's address.
  if (CastTo<TerrainCollider>(&collider)) terrains.push_back(record.get());
  standalones.push_back(std::move(record));
}

void WorldImpl::UnregisterCollider(Collider& collider) {
  ObjectRecord* record = collider.record_;
  if (!record) return;
  collider.record_ = nullptr;
  collider.childIndex_ = -1;
  if (record->kind == ObjectRecord::Kind::Body) {
    auto& children = record->children;
    children.erase(std::remove(children.begin(), children.end(), &collider), children.end());
    // Children after the gap move down one place: with A, B, C, removing B takes C from index 2 to
    // 1.
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->childIndex_ = static_cast<int>(i);
    // At once: the compound must not point at a shape that may be deleted before the next step.
    RebuildBody(*record);
    return;
  }
  RemoveObject(world, *record);
  // Must come before EraseRecord, which frees the record this list points to.
  std::erase(terrains, record);
  EraseRecord(standalones, *record);
}

void WorldImpl::RegisterWheel(WheelCollider& wheel) {
  if (wheel.body_) return;
  RigidBody* body = NearestLiveBody(wheel.GetEntity());
  if (!body) return;
  wheel.body_ = body->record_;
  body->record_->wheels.push_back(&wheel);
}

void WorldImpl::UnregisterWheel(WheelCollider& wheel) {
  if (!wheel.body_) return;
  auto& wheels = wheel.body_->wheels;
  wheels.erase(std::remove(wheels.begin(), wheels.end(), &wheel), wheels.end());
  wheel.body_ = nullptr;
  wheel.grounded_ = false;
}

// Bodies go first so that colliders find their body straight away, instead of starting as
// standalone objects.
void WorldImpl::RegisterExisting() {
  for (RigidBody* body : runtime.FindAll<RigidBody>()) {
    if (body->IsActiveAndEnabled()) RegisterBody(*body);
  }
  for (Collider* collider : runtime.FindAll<Collider>()) {
    if (collider->IsActiveAndEnabled()) RegisterCollider(*collider);
  }
  for (WheelCollider* wheel : runtime.FindAll<WheelCollider>()) {
    if (wheel->IsActiveAndEnabled()) RegisterWheel(*wheel);
  }
}

// Cuts every component loose without finding it a new home, unlike UnregisterBody. Objects leave
// the world before the lists are cleared, because clearing destroys them.
void WorldImpl::DetachAll() {
  for (auto& record : bodies) {
    RigidBody& body = *record->body;
    body.velocity_ = ToGlm(record->rigid->getLinearVelocity());
    body.angularVelocity_ = ToGlm(record->rigid->getAngularVelocity());
    body.record_ = nullptr;
    for (Collider* collider : record->children) {
      collider->record_ = nullptr;
      collider->childIndex_ = -1;
    }
    for (WheelCollider* wheel : record->wheels) wheel->body_ = nullptr;
    RemoveObject(world, *record);
  }
  for (auto& record : standalones) {
    record->collider->record_ = nullptr;
    RemoveObject(world, *record);
  }
  bodies.clear();
  standalones.clear();
  terrains.clear();
  touching.Clear();
  overlaps.clear();
  overlapping.Clear();
}

// Takes the body out while its flags, group and mask change, and puts it back only if it was in
// before. RebuildBody calls this with the body already out and adds it itself.
void WorldImpl::ApplyBodySettings(ObjectRecord& record) {
  const bool wasInWorld = record.inWorld;
  RemoveObject(world, record);
  const RigidBodyDesc& desc = record.body->desc_;
  btRigidBody& rigid = *record.rigid;
  int flags = rigid.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (desc.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rigid.setCollisionFlags(flags);
  // Gravity is ours to switch per body; the world must not overwrite it when the body is re-added.
  rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);

  glm::vec3 inertia = desc.inertiaTensor;
  // The given tensor is used only if all three parts are positive; otherwise the whole of it is
  // computed from the compound.
  if (!(inertia.x > 0.0f && inertia.y > 0.0f && inertia.z > 0.0f)) {
    btVector3 computed(0, 0, 0);
    if (!record.children.empty()) record.ownShape->calculateLocalInertia(desc.mass, computed);
    inertia = ToGlm(computed);
    // A body without colliders (or a flat one) still turns: give it a half-unit ball's inertia.
    const float fallback = 0.1f * desc.mass;
    // Judged axis by axis and relative to mass: at mass 10, a part not above 0.00001 becomes 1.0,
    // which is 0.4 * 10 * 0.5 * 0.5. Zero would leave the body unable to turn about that axis.
    for (int i = 0; i < 3; ++i) {
      if (!(inertia[i] > 1e-6f * desc.mass)) inertia[i] = fallback;
    }
  }
  if (desc.isKinematic) {
    // Zero mass makes the library raise its static flag as well, which is why both flags are
    // cleared above before each new choice.
    rigid.setMassProps(0.0f, btVector3(0, 0, 0));
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    record.group = kGroupKinematic;
    record.mask = kGroupDynamic | kGroupTrigger;
  } else {
    rigid.setMassProps(desc.mass, ToBt(inertia));
    record.group = kGroupDynamic;
    record.mask = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger;
  }
  rigid.updateInertiaTensor();
  rigid.setGravity(desc.useGravity && !desc.isKinematic ? ToBt(settings.gravity) : btVector3(0, 0, 0));
  // The library's damping is not the drag rule we promise; drag is applied after each step instead.
  rigid.setDamping(0.0f, 0.0f);
  // A set bit gives 0, which cancels movement or turning along that axis; a clear one gives 1.
  auto factor = [&](std::uint32_t bit) { return (desc.constraints & bit) ? 0.0f : 1.0f; };
  rigid.setLinearFactor(
      btVector3(factor(kFreezePositionX), factor(kFreezePositionY), factor(kFreezePositionZ)));
  rigid.setAngularFactor(
      btVector3(factor(kFreezeRotationX), factor(kFreezeRotationY), factor(kFreezeRotationZ)));
  rigid.setSleepingThresholds(0.0f, 0.0f);
  // Forced, because the plain setter refuses to leave this state once set. The body never falls
  // asleep.
  rigid.forceActivationState(DISABLE_DEACTIVATION);
  if (wasInWorld) AddObject(world, record);
}

// Builds a fresh compound from the children instead of editing the old one, with the body out of
// the world throughout.
void WorldImpl::RebuildBody(ObjectRecord& record) {
  RemoveObject(world, record);
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(record.children.size()));
  const Transform& bodyTransform = record.entity->GetTransform();
  const glm::vec3 bodyPosition = bodyTransform.Position();
  const glm::quat inverseRotation = glm::inverse(bodyTransform.Rotation());
  float friction = 0.5f;
  float restitution = 0.0f;
  for (std::size_t i = 0; i < record.children.size(); ++i) {
    Collider& collider = *record.children[i];
    const Transform& t = collider.GetEntity().GetTransform();
    // The child's pose as seen from the body: with the body at (10, 0, 0) turned 90 degrees about
    // y, a child at (10, 0, -2) lands at (2, 0, 0).
    const btTransform local =
        MakeTransform(inverseRotation * (t.Position() - bodyPosition), inverseRotation * t.Rotation());
    compound->addChildShape(local * collider.shape_->offset, collider.shape_->shape.get());
    // A rigid body has one friction and one bounciness, so the first child's surface speaks for
    // all of them.
    if (i == 0) {
      friction = collider.Surface().friction;
      restitution = collider.Surface().bounciness;
    }
  }
  // The body must point at the new compound before the next line frees the old one.
  record.rigid->setCollisionShape(compound.get());
  record.ownShape = std::move(compound);
  record.rigid->setFriction(friction);
  record.rigid->setRestitution(restitution);
  record.shapeDirty = false;

  // Swept-sphere continuous collision for fast bodies, so a dive cannot tunnel through the ground.
  if (!record.children.empty()) {
    btVector3 lo, hi;
    record.ownShape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    // Half the thinnest side: bounds of 2 by 1 by 4 give 0.5, so the sweep starts once a step
    // moves the body further than that, using a sphere of radius 0.4 that fits inside.
    const float radius = 0.5f * std::min({extent.x(), extent.y(), extent.z()});
    record.rigid->setCcdMotionThreshold(radius);
    record.rigid->setCcdSweptSphereRadius(0.8f * radius);
  } else {
    // A threshold of zero switches the sweep off.
    record.rigid->setCcdMotionThreshold(0.0f);
  }
  // Comes after the new shape is in place, since the inertia may be computed from it.
  ApplyBodySettings(record);
  AddObject(world, record);
}

void WorldImpl::MarkMoved(ObjectRecord& record) {
  const Transform& t = record.entity->GetTransform();
  record.MatchPose(t.Position(), t.Rotation());
  // Moving bodies get fresh bounds at every step anyway; the rest only when moved.
  const bool dynamic = record.body && !record.body->IsKinematic();
  // Goes through the broad phase's setAabb, whose change count makes Columns file the objects
  // again before the next DistanceBelow.
  if (record.inWorld && !dynamic) world.updateSingleAabb(record.object.get());
}

}  // namespace sky::physics_internal
