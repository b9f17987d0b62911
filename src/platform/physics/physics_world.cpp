/*
 * Steps a Bullet world alongside the entities: PhysicsWorld is a thin front, and WorldImpl holds
 * the settings, the records and the simulation. Each step carries entity poses into Bullet,
 * simulates, then writes the poses of non-kinematic bodies back. Both directions store the agreed
 * pose in the ObjectRecord, which is how the next step tells a move made by game code from one the
 * simulation made. Pose comparisons are exact, so a pose must be recorded just as the entity will
 * report it.
 */
#include "platform/physics/physics_world.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/physics/world_impl.h"
#include "platform/scene/entity.h"

namespace sky {

using namespace physics_internal;

PhysicsWorld::PhysicsWorld(Runtime& runtime, PhysicsSettings settings)
    : runtime_(runtime), impl_(std::make_unique<WorldImpl>(*this, runtime, settings)) {
  runtime_.SetService<PhysicsWorld>(this);
  runtime_.AddSystem(*this);
  // Comes last, so components enabled earlier join a world that is already installed as service
  // and system.
  impl_->RegisterExisting();
}

PhysicsWorld::~PhysicsWorld() {
  // Runs again from ~WorldImpl, so DetachAll has to tolerate a second call with nothing left to
  // detach.
  impl_->DetachAll();
  runtime_.RemoveSystem(*this);
  // Another world may have taken the service since; its entry must survive this one's end.
  if (runtime_.Service<PhysicsWorld>() == this) runtime_.SetService<PhysicsWorld>(nullptr);
}

glm::vec3 PhysicsWorld::Gravity() const { return impl_->settings.gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  impl_->settings.gravity = gravity;
  // Bullet keeps gravity in each rigid body, so registered bodies would go on falling at the old
  // rate without this.
  for (auto& record : impl_->bodies) impl_->ApplyBodySettings(*record);
}

bool PhysicsWorld::TriggersStopRays() const { return impl_->settings.triggersStopRays; }
void PhysicsWorld::SetTriggersStopRays(bool stop) { impl_->settings.triggersStopRays = stop; }

bool PhysicsWorld::HitsTriggers(TriggerQuery triggers) const {
  return triggers == TriggerQuery::UseGlobal ? impl_->settings.triggersStopRays
                                             : triggers == TriggerQuery::Collide;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                TriggerQuery triggers) const {
  return impl_->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), nullptr);
}

std::optional<float> PhysicsWorld::DistanceBelow(const glm::vec3& origin, std::uint32_t layerMask,
                                                 TriggerQuery triggers) const {
  return impl_->DistanceBelow(origin, layerMask, HitsTriggers(triggers));
}

std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::StandaloneColliderCount() const { return impl_->standalones.size(); }

std::uint64_t PhysicsWorld::StateHash() const {
  std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a over the raw bits
  auto mix = [&hash](float value) {
    // Works on bits, not values: 0.0 and -0.0 compare equal but hash differently. Bytes go in
    // lowest first, so 1.0f (0x3f800000) feeds 00, 00, 80, 3f.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
      hash ^= (bits >> (8 * i)) & 0xffu;
      hash *= 0x100000001b3ull;
    }
  };
  for (const auto& record : impl_->bodies) {
    const btTransform& t = record->rigid->getWorldTransform();
    const btQuaternion q = t.getRotation();
    for (int i = 0; i < 3; ++i) mix(t.getOrigin()[i]);
    for (int i = 0; i < 4; ++i) mix(q[i]);
    for (int i = 0; i < 3; ++i) mix(record->rigid->getLinearVelocity()[i]);
    for (int i = 0; i < 3; ++i) mix(record->rigid->getAngularVelocity()[i]);
  }
  return hash;
}

void PhysicsWorld::PhysicsStep(float stepSeconds) { impl_->Step(stepSeconds); }

// The mark holds until the next BeginFrame clears it.
void PhysicsWorld::SceneUnloading(Scene& scene) { impl_->unloadingScene = &scene; }

void PhysicsWorld::BeginFrame() { impl_->unloadingScene = nullptr; }

namespace physics_internal {

PairId MakePairId(ObjectHandle listener, ObjectHandle other) {
  // Index 3 with generation 5 packs to 0x0000000300000005, so the same index under another
  // generation makes a different pair. Order counts too: (a, b) and (b, a) are separate entries.
  auto pack = [](ObjectHandle h) { return (std::uint64_t{h.index} << 32) | h.generation; };
  return {pack(listener), pack(other)};
}

WorldImpl::WorldImpl(PhysicsWorld& owner, Runtime& runtime, const PhysicsSettings& settings)
    : owner(owner), runtime(runtime), settings(settings) {
  world.setGravity(ToBt(settings.gravity));
  // Only awake objects get new bounds each step; still colliders sleep (see registration.cpp).
  world.setForceUpdateAllAabbs(false);
  dispatcher.setNearCallback(&TriggerAwareNearCallback);
}

WorldImpl::~WorldImpl() { DetachAll(); }

void WorldImpl::Step(float dt) {
  for (auto& record : bodies) {
    if (record->shapeDirty) RebuildBody(*record);
  }
  SyncFromEntities(dt);
  StepWheels(dt);
  for (auto& record : bodies) {
    // Taken after the wheels have acted and before the solver changes anything. A kinematic body's
    // velocity comes from its record because Bullet derives its own only inside the step.
    record->preStepVelocity =
        record->body->IsKinematic() ? record->kinematicVelocity : ToGlm(record->rigid->getLinearVelocity());
  }
  containedInTriggers.clear();
  // One fixed step of exactly dt: no sub-stepping, no interpolation.
  world.stepSimulation(dt, 0, dt);
  // Precedes the contacts, so their callbacks find entities where this step left them.
  WriteBack(dt);
  ProcessContacts();
}

namespace {

// SamePose the long way: equal floats.
bool ComparePose(const Transform& t, const ObjectRecord& record, glm::vec3& nowPosition,
                 glm::quat& nowRotation) {
  // At the root the world pose is the local one: no matrix walk.
  const bool root = !t.Parent();
  nowPosition = root ? t.localPosition : t.Position();
  nowRotation = root ? t.localRotation : t.Rotation();
  return nowPosition == record.syncedPosition && nowRotation == record.syncedRotation;
}

// True when the entity's world pose is still the one last matched with the record; otherwise
// false, with the pose now in nowPosition and nowRotation. Most colliders sit still at the root,
// where the world pose is the local one and its bits alone answer: equal bits are equal floats
// when the matched pose holds no NaN.
inline bool SamePose(const Transform& t, const ObjectRecord& record, glm::vec3& nowPosition,
                     glm::quat& nowRotation) {
  // This quick path leaves nowPosition and nowRotation unset, so callers may read them only after
  // a false result. Differing bits still need the float comparison, since 0.0 equals -0.0.
  if (!t.Parent() && !record.syncedNaN &&
      std::memcmp(&t.localPosition, &record.syncedPosition, sizeof(glm::vec3)) == 0 &&
      std::memcmp(&t.localRotation, &record.syncedRotation, sizeof(glm::quat)) == 0)
    return true;
  return ComparePose(t, record, nowPosition, nowRotation);
}

}  // namespace

bool WorldImpl::FollowEntity(ObjectRecord& record) {
  glm::vec3 position;
  glm::quat rotation;
  if (SamePose(record.entity->GetTransform(), record, position, rotation)) {
    return false;
  }
  const btTransform pose = MakeTransform(position, rotation);
  record.rigid->setWorldTransform(pose);
  // Moving both transforms together makes this a teleport: the jump is not turned into velocity.
  record.rigid->setInterpolationWorldTransform(pose);
  record.MatchPose(position, rotation);
  // Bullet refreshes only awake objects here, so a sleeping body would keep its old bounds.
  // Outside the world it has no bounds to update.
  if (record.inWorld) world.updateSingleAabb(record.rigid);
  return true;
}

void WorldImpl::SyncFromEntities(float dt) {
  glm::vec3 position;
  glm::quat rotation;
  for (auto& record : bodies) {
    if (!record->body->IsKinematic()) {
      FollowEntity(*record);
      continue;
    }
    const Transform& t = record->entity->GetTransform();
    if (SamePose(t, *record, position, rotation)) {
      // Otherwise a body that has stopped would keep reporting its last move's velocity.
      record->kinematicVelocity = glm::vec3(0.0f);
      continue;
    }
    // The interpolation pose stays where it was, so the step gives the body this move's velocity.
    record->kinematicVelocity = (position - record->syncedPosition) / dt;
    record->rigid->setWorldTransform(MakeTransform(position, rotation));
    // Must follow the velocity, which is measured from the old syncedPosition: 0.1 units in a 0.02
    // s step gives 5 units per second.
    record->MatchPose(position, rotation);
    world.updateSingleAabb(record->rigid);
  }
  for (auto& record : standalones) {
    const Transform& t = record->entity->GetTransform();
    if (SamePose(t, *record, position, rotation)) continue;
    // Stores the entity's real rotation even when the shape ignores it; otherwise a turned height
    // field would look moved at every step.
    record->MatchPose(position, rotation);
    const ShapeData& shape = *record->collider->shape_;
    const btTransform pose = shape.ignoreRotation ? MakeTransform(position, glm::quat(1, 0, 0, 0))
                                                  : MakeTransform(position, rotation);
    // The offset applies in the entity's space, so it turns with the entity unless rotation is
    // ignored.
    record->object->setWorldTransform(pose * shape.offset);
    world.updateSingleAabb(record->object.get());
  }
}

void WorldImpl::WriteBack(float dt) {
  for (auto& record : bodies) {
    RigidBody& body = *record->body;
    if (body.IsKinematic()) continue;
    btRigidBody& rigid = *record->rigid;
    const RigidBodyDesc& desc = body.desc_;
    btVector3 velocity = rigid.getLinearVelocity();
    btVector3 angular = rigid.getAngularVelocity();
    // Dividing can never reverse the motion: drag 100 at dt 0.02 leaves a third of the velocity,
    // where multiplying by 1 - drag * dt would flip it.
    if (desc.drag > 0.0f) velocity /= btScalar(1.0f + desc.drag * dt);
    if (desc.angularDrag > 0.0f) angular /= btScalar(1.0f + desc.angularDrag * dt);
    const btScalar speed = angular.length();
    // Scales the whole vector, keeping the spin axis: speed 14 under a cap of 7 is halved. It
    // follows drag, so the cap applies to the damped speed.
    if (speed > desc.maxAngularVelocity && speed > 0.0f) angular *= desc.maxAngularVelocity / speed;
    rigid.setLinearVelocity(velocity);
    rigid.setAngularVelocity(angular);

    Transform& t = record->entity->GetTransform();
    const btTransform& pose = rigid.getWorldTransform();
    t.SetPosition(ToGlm(pose.getOrigin()));
    t.SetRotation(ToGlm(pose.getRotation()));
    // Reads the pose back from the entity because conversion through a parent can round it.
    // Storing Bullet's own pose could then make FollowEntity see a move that nobody made.
    record->MatchPose(t.Position(), t.Rotation());
  }
}

Collider* WorldImpl::ColliderOf(const ObjectRecord& record, int childIndex) const {
  if (record.kind == ObjectRecord::Kind::Standalone) return record.collider;
  // An index outside the children, such as -1, falls back to the first child, and a body without
  // colliders yields null.
  if (childIndex >= 0 && childIndex < static_cast<int>(record.children.size()))
    return record.children[childIndex];
  return record.children.empty() ? nullptr : record.children.front();
}

}  // namespace physics_internal
}  // namespace sky
