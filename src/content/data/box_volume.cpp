/*
 * Tests points against upright boxes by expressing them in the box's own axes, where containment
 * is three half-size comparisons.
 */
#include "content/data/box_volume.h"

#include <cmath>

namespace sky::data {

glm::vec3 HeadingDirection(float headingDegrees) {
  const float r = glm::radians(headingDegrees);
  return {std::sin(r), 0.0f, std::cos(r)};
}

glm::vec3 BoxVolume::ToLocal(const glm::vec3& point) const {
  const glm::vec3 d = point - centre;
  const glm::vec3 forward = HeadingDirection(headingDegrees);
  // At heading 90 forward is (1, 0, 0) and right (0, 0, -1), so a point 5 m along +x gets local z
  // 5.
  const glm::vec3 right{forward.z, 0.0f, -forward.x};
  return {glm::dot(d, right), d.y, glm::dot(d, forward)};
}

bool BoxVolume::Contains(const glm::vec3& point) const {
  const glm::vec3 local = ToLocal(point);
  const glm::vec3 half = size * 0.5f;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

}  // namespace sky::data
