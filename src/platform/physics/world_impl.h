#pragma once
// Private to platform/physics: the world's Bullet objects, its registered records and the
// contact state carried from one step to the next.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

namespace sky::physics_internal {

// Two colliders, by handle, in a fixed order (the smaller handle first for contacts, the trigger
// first for overlaps).
struct PairId {
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  friend bool operator==(const PairId&, const PairId&) = default;
};
struct PairIdHash {
  std::size_t operator()(const PairId& id) const {
    return static_cast<std::size_t>(id.first * 0x9e3779b97f4a7c15ull ^ (id.second + 0x632be59bd9b4e019ull));
  }
};
PairId MakePairId(ObjectHandle a, ObjectHandle b, bool ordered);

// A trigger and another collider overlapping in the last step.
struct TriggerOverlap {
  PairId key;
  Ref<Collider> trigger;
  Ref<Collider> other;
  Ref<Entity> triggerEntity, triggerBodyEntity;  // receivers on the trigger's side
  Ref<Entity> otherEntity, otherBodyEntity;      // receivers on the other side
};

struct WorldImpl {
  explicit WorldImpl(Runtime& runtime, const PhysicsSettings& settings);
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

  // The step.
  void Step(float dt);
  void SyncFromEntities(float dt);
  void StepWheels(float dt);
  void WriteBack(float dt);
  void ProcessContacts();

  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    std::uint32_t layerMask, bool hitTriggers,
                                    const btCollisionObject* ignore) const;

  Collider* ColliderOf(const ObjectRecord& record, int childIndex) const;
  RigidBody* NearestLiveBody(const Entity& entity) const;
  bool ShouldRehome(const Collider& collider) const;

  Runtime& runtime;
  PhysicsSettings settings;
  Scene* unloadingScene = nullptr;  // colliders of this scene are not re-homed while it goes

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  std::vector<std::unique_ptr<ObjectRecord>> bodies;       // rigid bodies, by listIndex
  std::vector<std::unique_ptr<ObjectRecord>> standalones;  // static colliders and triggers

  std::unordered_set<PairId, PairIdHash> touching;  // collider pairs in contact in the last step
  std::vector<TriggerOverlap> overlaps;        // trigger pairs overlapping in the last step
};

}  // namespace sky::physics_internal
