#pragma once
// The sky drawn behind everything: a gradient from the ground colour below the horizon through the
// horizon colour up to the zenith, with a sun disc in the sun's direction. Every property can be
// interpolated, so a sky can change smoothly into another.

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace sky {

class SkyMaterial {
public:
  std::string name = "Sky";
  glm::vec3 zenithColor{0.22f, 0.45f, 0.85f};
  glm::vec3 horizonColor{0.70f, 0.82f, 0.95f};
  glm::vec3 groundColor{0.42f, 0.45f, 0.48f};
  glm::vec3 sunColor{1.0f, 0.95f, 0.82f};
  float sunSize = 2.5f;           // angular diameter of the disc, degrees
  float sunGlow = 0.35f;          // brightness of the halo around it, 0..1
  float horizonSharpness = 2.5f;  // larger: the horizon band is thinner
  float exposure = 1.0f;          // multiplies the whole sky

  // a at t = 0, b at t = 1; t is clamped to 0..1. The name is b's once t reaches 1, else a's.
  static SkyMaterial Lerp(const SkyMaterial& a, const SkyMaterial& b, float t);
  // The sky's colour seen in direction `direction` (world, normalised) with the sun in `toSun`.
  glm::vec3 ColorInDirection(const glm::vec3& direction, const glm::vec3& toSun) const;
};

using SkyMaterialPtr = std::shared_ptr<SkyMaterial>;

}  // namespace sky
