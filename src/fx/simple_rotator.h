#pragma once
// Turns its object about its own axes at a steady rate (propellers on props, signs, pickups).
#include "platform/scene/component.h"

namespace sky {

class SimpleRotator : public Component {
public:
  float rotationSpeed = 10.0f;            // degrees per second per unit of direction
  glm::vec3 direction{0.0f, 1.0f, 0.0f};  // Euler rate axes (x pitch, y yaw, z roll)

  void OnFrame() override;
};

}  // namespace sky
