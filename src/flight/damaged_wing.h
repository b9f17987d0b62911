#pragma once
// A damaged wing pushed about each frame (not each physics step, so the push depends on the frame
// rate): an acceleration along damagedDirection and a spin about the world's up axis. Once it has
// tumbled for kLeastTumbleSeconds, the push ends when the wing is on something that stays put
// (the ground, a roof): it comes to rest there instead of crawling and spinning on it for ever.

#include <glm/glm.hpp>

#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"

namespace sky {

class DamagedWing : public Component {
public:
  float damageForce = 10.0f;  // acceleration, units per second squared
  float damageTorque = 5.0f;  // angular acceleration, radians per second squared
  glm::vec3 damagedDirection{1.0f, -1.0f, 0.0f};
  bool isWingDamaged = true;
  // Game seconds the push runs at least, even with the wing on the ground from the start.
  static constexpr float kLeastTumbleSeconds = 1.0f;

  // Starts the push again (clearing any landing).
  void ApplyDamage();

  void OnStart() override;
  void OnFrame() override;
  void OnCollisionEnter(const Collision& collision) override;

private:
  Ref<RigidBody> rb;
  double damagedAt_ = 0.0;  // game time of ApplyDamage
  bool landed_ = false;     // touched something that stays put since then
};

}  // namespace sky
