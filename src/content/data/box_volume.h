#pragma once
// An upright box in the world or in a model: trigger volumes, solid walls, collider boxes.

#include <glm/glm.hpp>
#include <string>

namespace sky::data {

struct BoxVolume {
  glm::vec3 centre{0.0f};       // metres
  glm::vec3 size{1.0f};         // full edge lengths in the box's own axes, metres
  float headingDegrees = 0.0f;  // turn about +y; 0 keeps the box's z along +z, 90 turns it to +x
  std::string tag{};            // object tag for the collider ("" for none)

  // True when `point` (same space as centre) lies inside or on the box.
  bool Contains(const glm::vec3& point) const;
  // `point` in the box's own axes, relative to its centre.
  glm::vec3 ToLocal(const glm::vec3& point) const;
};

// The unit direction a heading points along on the ground: 0 is +z, 90 is +x.
glm::vec3 HeadingDirection(float headingDegrees);

}  // namespace sky::data
