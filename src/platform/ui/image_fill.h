#pragma once
// The shape a filled image shows, in the unit square of its rectangle ((0, 0) bottom-left,
// (1, 1) top-right), as a fan of triangles around the first point.

#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/ui_image.h"

namespace sky {

// Empty when nothing shows (fill 0). A simple image gives the whole square.
std::vector<glm::vec2> FillShape(ImageType type, FillMethod method, FillOrigin origin, bool clockwise,
                                 float amount);

// Area of a fan (for tests and for deciding nothing shows).
float FanArea(const std::vector<glm::vec2>& fan);

}  // namespace sky
