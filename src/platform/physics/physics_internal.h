#pragma once
// Private to platform/physics: the Bullet side of the components. Never include this from a
// public header; game code sees only opaque pointers to these records.

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace sky {
class Collider;
class Entity;
class RigidBody;
class WheelCollider;
}  // namespace sky

namespace sky::physics_internal {

struct WorldImpl;

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform MakeTransform(const glm::vec3& p, const glm::quat& q) {
  return btTransform(ToBt(q), ToBt(p));
}

// Collision filter groups. Static solids never test against each other or against kinematic
// bodies; triggers test against anything that moves.
enum FilterGroup : int {
  kGroupDynamic = 1 << 0,
  kGroupStatic = 1 << 1,
  kGroupKinematic = 1 << 2,
  kGroupTrigger = 1 << 3,
};

// A collider's own shape, built at its entity's scale, centred on the collider's centre.
struct ShapeData {
  std::unique_ptr<btStridingMeshInterface> mesh;    // triangle data a mesh shape points into
  std::vector<float> heights;                       // samples a height field points into
  std::unique_ptr<btCollisionShape> shape;          // declared last: it goes first
  btTransform offset = btTransform::getIdentity();  // from the collider's entity to the shape
  bool staticOnly = false;                          // meshes and height fields cannot move
  bool ignoreRotation = false;                      // height fields lie flat whatever the entity
};

// One Bullet collision object: a rigid body with the compound of its solid colliders, or one
// standalone collider (static solids and every trigger).
struct ObjectRecord {
  enum class Kind { Body, Standalone };
  Kind kind = Kind::Body;
  WorldImpl* world = nullptr;  // the world that owns this record
  std::unique_ptr<btCollisionObject> object;
  btRigidBody* rigid = nullptr;                // object as a rigid body (Kind::Body)
  std::unique_ptr<btCollisionShape> ownShape;  // the body's compound or empty shape
  RigidBody* body = nullptr;                   // Kind::Body
  Collider* collider = nullptr;                // Kind::Standalone
  std::vector<Collider*> children;             // Kind::Body: compound child i is children[i]
  std::vector<WheelCollider*> wheels;          // Kind::Body
  Entity* entity = nullptr;                    // the body's or the standalone collider's entity
  glm::vec3 syncedPosition{0.0f};              // entity pose as last matched with the object
  glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool syncedNaN = false;  // the matched pose holds a NaN, so no pose ever compares equal to it
  glm::vec3 preStepVelocity{0.0f};
  glm::vec3 kinematicVelocity{0.0f};
  bool shapeDirty = true;
  bool inWorld = false;
  bool isTrigger = false;
  int group = 0;
  int mask = 0;
  std::size_t listIndex = 0;  // slot in the world's list of its kind

  void MatchPose(const glm::vec3& position, const glm::quat& rotation) {
    syncedPosition = position;
    syncedRotation = rotation;
    syncedNaN = !(position == position && rotation == rotation);  // NaN alone is unequal to itself
  }
};

}  // namespace sky::physics_internal
