#pragma once
// A gentle bob and sway about where the object stood at start, on game time (an aircraft waiting
// in its intro, floating props). It stops, leaving the object where it is, when the player's
// aircraft enters its volume or when level play disables it.
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/component.h"

namespace sky {

class Wobble : public Component {
public:
  float speed = 1.0f;           // radians per second of the bob
  float amount = 1.0f;          // world units up and down
  float rotationSpeed = 1.0f;   // radians per second of the sway
  float rotationAmount = 1.0f;  // degrees of pitch (and 0.8 of it in yaw)

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(Entity& other) override;

private:
  glm::vec3 startPosition_{0.0f};
  glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace sky
