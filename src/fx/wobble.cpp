/*
 * Sets the pose each frame from the stored start pose and sines of game time, so no drift builds
 * up and other changes to the pose are overwritten while it is enabled.
 */
#include "fx/wobble.h"

#include <cmath>

#include "platform/scene/entity.h"
#include "platform/time/time.h"

namespace sky {

void Wobble::OnStart() {
  startPosition_ = GetTransform().Position();
  startRotation_ = GetTransform().Rotation();
}

void Wobble::OnFrame() {
  const float t = static_cast<float>(GetTime().GameTime());
  GetTransform().SetPosition(startPosition_ + glm::vec3(0.0f, 1.0f, 0.0f) * amount * std::sin(t * speed));
  // With rotationAmount 10, the peak is 10 degrees of pitch with -8 of yaw.
  const float a = rotationAmount * std::sin(t * rotationSpeed);
  GetTransform().SetRotation(startRotation_ * Transform::FromEuler({a, -0.8f * a, 0.0f}));
}

void Wobble::OnTriggerEnter(Entity& other) {
  if (other.CompareTag("Player")) SetEnabled(false);
}

}  // namespace sky
