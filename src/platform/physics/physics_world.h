#pragma once
// The 3D physics of one runtime. Construct it after the runtime and destroy it before: it installs
// itself as a runtime system (stepping in the frame loop's physics step) and as the service
// PhysicsWorld. Rigid bodies and colliders register themselves while enabled; those enabled before
// the world existed join it when it is made. Without a world they keep their settings and velocity
// but nothing moves.
//
// One physics step, in order (after every component's OnPhysicsStep):
//   1. bodies whose colliders changed are rebuilt;
//   2. entities moved by game code since the last step move their bodies (kinematic bodies get the
//      velocity of that move);
//   3. wheel colliders apply their suspension and tyre forces;
//   4. the simulation advances one step (the library's own damping is off);
//   5. linear and angular drag: v <- v / (1 + drag * dt); angular speed is capped;
//   6. dynamic bodies write their pose back to their entity;
//   7. collision-enter and trigger enter/stay/exit callbacks, after the whole step is simulated.
// The same inputs and the same number of steps give the same state (single-threaded, fixed order).

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>

#include "platform/physics/physics_types.h"
#include "platform/scene/runtime.h"

namespace sky {

namespace physics_internal {
struct WorldImpl;
}

struct PhysicsSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // world units per second squared
  bool triggersStopRays = true;           // default for casts with TriggerQuery::UseGlobal
};

class PhysicsWorld final : public RuntimeSystem {
public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Runtime& runtime, PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world installed in `runtime`, or null.
  static PhysicsWorld* Of(Runtime& runtime) { return runtime.Service<PhysicsWorld>(); }

  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& gravity);
  bool TriggersStopRays() const;
  void SetTriggersStopRays(bool stop);

  // The nearest collider along the ray on a layer in layerMask. direction need not be unit length
  // (a zero direction hits nothing); kUnlimited reaches the far side of everything in the world.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = kUnlimited,
                                    std::uint32_t layerMask = kDefaultRaycastLayers,
                                    TriggerQuery triggers = TriggerQuery::UseGlobal) const;

  // Raycast(origin, straight down, kUnlimited, layerMask, triggers)->distance, to the last bit,
  // for a ray cast every step (an aircraft's altitude): it asks only the colliders whose bounds
  // hold the stretch of the ray above the terrain's surface.
  std::optional<float> DistanceBelow(const glm::vec3& origin, std::uint32_t layerMask = kDefaultRaycastLayers,
                                     TriggerQuery triggers = TriggerQuery::UseGlobal) const;

  // Registered rigid bodies and standalone colliders (static solids and triggers).
  std::size_t BodyCount() const;
  std::size_t StandaloneColliderCount() const;
  // Hash of every rigid body's pose and velocities, bit for bit, in registration order.
  std::uint64_t StateHash() const;

  // RuntimeSystem: the frame loop calls these.
  void BeginFrame() override;
  void PhysicsStep(float stepSeconds) override;
  void SceneUnloading(Scene& scene) override;

  // Physics internals only.
  physics_internal::WorldImpl& Impl() { return *impl_; }

private:
  bool HitsTriggers(TriggerQuery triggers) const;

  Runtime& runtime_;
  std::unique_ptr<physics_internal::WorldImpl> impl_;
};

}  // namespace sky
