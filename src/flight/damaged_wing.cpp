/*
 * Pushes and spins the wing each frame while it counts as damaged; a collision only records the
 * landing, and the frame update ends the push.
 */
#include "flight/damaged_wing.h"

#include "flight/flight_math.h"
#include "platform/scene/entity.h"

namespace sky {

void DamagedWing::OnStart() { rb = GetEntity().GetComponent<RigidBody>(); }

void DamagedWing::ApplyDamage() {
  isWingDamaged = true;
  damagedAt_ = GetTime().GameTime();
  landed_ = false;
}

void DamagedWing::OnFrame() {
  RigidBody* body = rb.Get();
  // A touch at 0.3 s is remembered, so the push stops at 1 s even if the wing has bounced off
  // since.
  if (landed_ && GetTime().GameTime() - damagedAt_ >= kLeastTumbleSeconds) isWingDamaged = false;
  if (!isWingDamaged || !body) return;
  body->AddForce(flight::Normalized(damagedDirection) * damageForce, ForceMode::Acceleration);
  body->AddTorque(glm::vec3(0, 1, 0) * damageTorque, ForceMode::Acceleration);
}

void DamagedWing::OnCollisionEnter(const Collision& collision) {
  // Other wreckage still tumbles about; only the world holds a wing still.
  const Entity* other = collision.other.Get();
  if (other && !other->GetComponent<RigidBody>()) landed_ = true;
}

}  // namespace sky
