#include "flight/damaged_wing.h"

#include "flight/flight_math.h"
#include "platform/scene/entity.h"

namespace sky {

void DamagedWing::OnStart() { rb = GetEntity().GetComponent<RigidBody>(); }

void DamagedWing::OnFrame() {
  RigidBody* body = rb.Get();
  if (!isWingDamaged || !body) return;
  body->AddForce(flight::Normalized(damagedDirection) * damageForce, ForceMode::Acceleration);
  body->AddTorque(glm::vec3(0, 1, 0) * damageTorque, ForceMode::Acceleration);
}

}  // namespace sky
