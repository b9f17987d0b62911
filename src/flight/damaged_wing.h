#pragma once
// A damaged wing pushed about each frame (not each physics step, so the push depends on the frame
// rate): an acceleration along damagedDirection and a spin about the world's up axis.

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

  void ApplyDamage() { isWingDamaged = true; }

  void OnStart() override;
  void OnFrame() override;

private:
  Ref<RigidBody> rb;
};

}  // namespace sky
