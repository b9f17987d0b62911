#pragma once
// Small value types shared by the physics components and the world: force modes, axis locks,
// layers and ray-cast results. Nothing here knows which physics library runs underneath.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/scene/ref.h"

namespace sky {

class Entity;
class Collider;
class RigidBody;

// How AddForce and AddTorque read their vector.
enum class ForceMode {
  Force,           // continuous, mass-scaled: applied over the coming step (force units)
  Acceleration,    // continuous, ignores mass: velocity units per second squared
  Impulse,         // instant, mass-scaled: momentum units
  VelocityChange,  // instant, ignores mass: velocity units
};

// Axis locks of a rigid body (bit flags, in world axes).
enum RigidBodyConstraints : std::uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezePositionZ = 1u << 2,
  kFreezeRotationX = 1u << 3,
  kFreezeRotationY = 1u << 4,
  kFreezeRotationZ = 1u << 5,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Layer 2 is the "ignore ray casts" layer: default casts skip colliders on it.
constexpr int kIgnoreRaycastLayer = 2;
constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr std::uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

// Whether a ray cast stops at trigger volumes.
enum class TriggerQuery {
  UseGlobal,  // the world's triggersStopRays setting
  Collide,    // triggers stop the ray
  Ignore,     // rays pass through triggers
};

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;  // from the ray's origin, world units
  Ref<Entity> entity;     // the entity of the collider hit
  Ref<Collider> collider;
  Ref<RigidBody> body;  // the rigid body the collider belongs to; empty for static colliders
};

}  // namespace sky
