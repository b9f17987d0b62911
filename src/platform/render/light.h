#pragma once
// The sun: light travelling along its entity's forward axis. The renderer lights the scene with
// the first active one (a default sun from above and behind when there is none).

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace sky {

class Light : public Component {
public:
  glm::vec3 color{1.0f, 0.96f, 0.9f};
  float intensity = 1.0f;
  bool shadows = true;          // cast shadows when the quality level allows them
  float shadowStrength = 0.6f;  // 0: no darkening, 1: shadowed parts get ambient only
};

}  // namespace sky
