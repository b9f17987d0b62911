#pragma once
// Private to platform/physics: the world's Bullet objects, its registered records and the
// contact state carried from one step to the next.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/column_index.h"
#include "platform/physics/pair_set.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/step_world.h"
#include "platform/physics/wheel_collider.h"

namespace sky::physics_internal {

PairId MakePairId(ObjectHandle listener, ObjectHandle other);

// A listener overlapping a trigger (or, on the trigger's side, another collider's owner) in the
// last step.
struct TriggerOverlap {
  PairId key;
  Ref<Entity> listener;
  Ref<Entity> other;
};

// What the contact pass tells listeners once the step is done.
struct CollisionEvent {
  Ref<Entity> listener;
  Collision collision;
};
struct TriggerEvent {
  enum class Kind { Enter, Stay, Exit };
  Kind kind;
  Ref<Entity> listener;
  Ref<Entity> other;
};

// The library's broad phase, counting the changes to its proxies and their bounds (the static
// colliders' apart from the bodies'), so that what is built from them knows when it is out of date.
class CountingBroadphase final : public btDbvtBroadphase {
public:
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                 btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;

  std::uint64_t staticChanges = 0;  // standalone colliders added, removed or moved
  std::uint64_t bodyChanges = 0;    // the same for rigid bodies

private:
  void Count(const void* collisionObject);
};

// Colliders filed by column for DistanceBelow, and the broad phase's count of changes when filed.
struct DownwardColumns {
  ColumnIndex columns;
  std::uint64_t filedAt = ~std::uint64_t{0};
};

struct WorldImpl {
  WorldImpl(PhysicsWorld& owner, Runtime& runtime, const PhysicsSettings& settings);
  ~WorldImpl();

  // Registration (components call these from OnEnable / OnDisable).
  void RegisterBody(RigidBody& body);
  void UnregisterBody(RigidBody& body);
  void RegisterCollider(Collider& collider);
  void UnregisterCollider(Collider& collider);
  void RegisterWheel(WheelCollider& wheel);
  void UnregisterWheel(WheelCollider& wheel);
  void RegisterExisting();
  void DetachAll();

  // Body settings changed: mass, gravity, kinematic, constraints.
  void ApplyBodySettings(ObjectRecord& record);
  void RebuildBody(ObjectRecord& record);
  void MarkMoved(ObjectRecord& record);
  // A dynamic body whose entity game code has moved since the last step follows it now (so reads
  // and writes of the body's pose see the move). Returns true when it moved.
  bool FollowEntity(ObjectRecord& record);

  // The step.
  void Step(float dt);
  void SyncFromEntities(float dt);
  void StepWheels(float dt);
  // Gathers into wheelGround the colliders a wheel's ray may hit (no trigger, not self) whose
  // bounds overlap the box, in the broad phase's order: true when one of them is ground within
  // reach (a terrain only where it rises to the box).
  bool GatherWheelGround(const btCollisionObject* self, const btVector3& lo, const btVector3& hi);
  // False only when GatherWheelGround would be: found by column, without walking the broad phase.
  bool GroundMayBeIn(const btCollisionObject* self, const btVector3& lo, const btVector3& hi) const;
  void WriteBack(float dt);
  void ProcessContacts();
  // Sends the events in order to the listeners still alive.
  void Tell(const std::vector<CollisionEvent>& collisions, const std::vector<TriggerEvent>& triggerEvents);

  // With `among` (proxies in the order the broad phase meets them, holding every collider the ray
  // can reach), only those are asked and the broad phase is not: the same hit, to the last bit.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    std::uint32_t layerMask, bool hitTriggers,
                                    const btCollisionObject* ignore,
                                    const std::vector<btBroadphaseProxy*>* among = nullptr) const;
  // Raycast(origin, straight down, unlimited, ...)->distance, to the last bit.
  std::optional<float> DistanceBelow(const glm::vec3& origin, std::uint32_t layerMask,
                                     bool hitTriggers) const;
  // Files the world's standalones (terrains left out) or its bodies again if they changed.
  const ColumnIndex& Columns(DownwardColumns& columns, bool bodies) const;
  // Where an unlimited ray from origin ends.
  float UnlimitedLength(const glm::vec3& origin) const;

  Collider* ColliderOf(const ObjectRecord& record, int childIndex) const;
  // The entity that stands for a collider in contacts: its rigid body's entity, else its own.
  Entity& OwnerOf(const Collider& collider) const;
  RigidBody* NearestLiveBody(const Entity& entity) const;
  bool ShouldRehome(const Collider& collider) const;

  PhysicsWorld& owner;
  Runtime& runtime;
  PhysicsSettings settings;
  Scene* unloadingScene = nullptr;  // colliders of this scene are not re-homed while it goes

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  CountingBroadphase broadphase;
  StepSolver solver;
  StepWorld world{&dispatcher, &broadphase, &solver, &configuration};

  std::vector<std::unique_ptr<ObjectRecord>> bodies;       // rigid bodies, by listIndex
  std::vector<std::unique_ptr<ObjectRecord>> standalones;  // static colliders and triggers
  std::vector<const ObjectRecord*> terrains;               // the standalones that are terrains

  PairSet touching;                      // (listener, other owner) in contact in the last step
  std::vector<TriggerOverlap> overlaps;  // (listener, other owner) overlapping in the last step
  PairSet overlapping;                   // the keys of overlaps
  // Scratch of ProcessContacts, kept to spare allocations each step.
  PairSet nowTouching, nowOverlapKeys;
  std::vector<TriggerOverlap> nowOverlapping;
  std::vector<CollisionEvent> collisionScratch;
  std::vector<TriggerEvent> triggerScratch;
  // (trigger, other) pairs of this step where the trigger's box wholly contains the other's bounds,
  // so the pair overlaps without asking the narrow phase (see TriggerAwareNearCallback).
  std::vector<std::pair<const ObjectRecord*, const ObjectRecord*>> containedInTriggers;
  std::vector<glm::vec3> wheelAnchors;                      // scratch of StepWheels
  std::vector<btBroadphaseProxy*> wheelGround;              // scratch of StepWheels
  btManifoldArray manifoldScratch;                          // scratch of the near phase
  mutable std::vector<btBroadphaseProxy*> downwardScratch;  // scratch of DistanceBelow
  // DistanceBelow's colliders by column, filed again when the broad phase has changed them: the
  // standalones that are not terrains (which it meets directly), and the rigid bodies.
  mutable DownwardColumns staticColumns, bodyColumns;
};

// The dispatcher's near phase with two shortcuts for triggers: a pair of triggers is never
// examined, and an object whose bounds lie wholly inside a trigger box is recorded as overlapping
// it instead of having contact points made between the box and each of its shapes (an aircraft
// crossing a large volume would otherwise cost a box test per collider every step). A body flying
// clear above the terrain under it skips the narrow phase against it (TerrainPairFindsNothing).
void TriggerAwareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info);

}  // namespace sky::physics_internal
