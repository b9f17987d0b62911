#pragma once
// A homing missile: each physics step it moves straight at its target at `speed` (by position,
// keeping its orientation), and on its first collision, or on reaching the target, it sets off
// its explosion where it is, attaches the explosion to the target so it follows it, plays the
// explosion's particle effects and sounds, and is gone. A missile without a target stays put.

#include <glm/glm.hpp>

#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"

namespace sky {

class HomingMissile : public Component {
public:
  // ---- Scene values ----
  Ref<Entity> target;     // what it flies at; the explosion is attached to it
  float speed = 5.0f;     // m/s
  Ref<Entity> Explosion;  // switched on at impact; may be empty

  // ---- State ----
  Ref<RigidBody> rb;    // its own, found when first enabled
  bool runOnce = true;  // the explosion has not been played yet

  // Where a missile at `from` is after `dt` seconds flying at `speed` towards `to` (it stays put
  // within 1e-5 m of it).
  static glm::vec3 Step(const glm::vec3& from, const glm::vec3& to, float speed, float dt);

  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Entity& other) override;

private:
  void Impact();
};

// Starts every particle effect under `effect` (its own included) and plays the sound component on
// each effect's parent that has one. Shared by the missile and the explosion chain.
void SetOffExplosion(Entity& effect);

}  // namespace sky
