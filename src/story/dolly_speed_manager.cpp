/*
 * Steps the speed on the physics clock and copies it to the cart found at start; direction and
 * race state are set from outside.
 */
#include "story/dolly_speed_manager.h"

#include "platform/scene/entity.h"
#include "platform/time/time.h"

namespace sky {

float DollySpeedManager::Next(float speed, bool upOrDown, float acceleration, float dt, float minSpeed,
                              float maxSpeed) {
  speed += (upOrDown ? acceleration : -acceleration) * dt;
  if (speed < minSpeed) return minSpeed;
  if (speed > maxSpeed) return maxSpeed;
  return speed;
}

void DollySpeedManager::OnStart() { dollyCart = GetEntity().GetComponent<DollyCart>(); }

void DollySpeedManager::OnPhysicsStep() {
  DollyCart* cart = dollyCart.Get();
  // Outside a race nothing is written here, so the cart's speed field stays as it was.
  if (!StartRace || !cart) return;
  speed = Next(speed, upOrDown, acceleration, GetTime().PhysicsStep(), minSpeed, maxSpeed);
  cart->speed = speed;
}

}  // namespace sky
