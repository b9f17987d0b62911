#pragma once
// Cinematic bars across the top and bottom of the frame, drawn over the 3D scene and under the
// interface while this component is enabled and its entity active.

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace sky {

class LetterboxBars : public Component {
public:
  float coverage = 0.12f;  // height of each bar as a fraction of the frame height, 0..0.5
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace sky
