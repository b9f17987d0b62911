/*
 * Blends two skies into one and works out the colour a sky shows in a given direction, as a
 * vertical gradient with the sun's disc and halo added and the exposure applied last.
 */
#include "platform/render/sky_material.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace sky {

SkyMaterial SkyMaterial::Lerp(const SkyMaterial& a, const SkyMaterial& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  SkyMaterial out;
  out.name = t >= 1.0f ? b.name : a.name;
  out.zenithColor = glm::mix(a.zenithColor, b.zenithColor, t);
  out.horizonColor = glm::mix(a.horizonColor, b.horizonColor, t);
  out.groundColor = glm::mix(a.groundColor, b.groundColor, t);
  out.sunColor = glm::mix(a.sunColor, b.sunColor, t);
  out.sunSize = glm::mix(a.sunSize, b.sunSize, t);
  out.sunGlow = glm::mix(a.sunGlow, b.sunGlow, t);
  out.horizonSharpness = glm::mix(a.horizonSharpness, b.horizonSharpness, t);
  out.exposure = glm::mix(a.exposure, b.exposure, t);
  return out;
}

// Kept in step with the sky shader, which computes the same thing per pixel.
glm::vec3 SkyMaterial::ColorInDirection(const glm::vec3& direction, const glm::vec3& toSun) const {
  const float up = direction.y;
  glm::vec3 color;
  if (up >= 0.0f) {
    // The weight k is 1 at the horizon and 0 straight up. With the default sharpness, up = 0.5
    // gives 0.5^2.5, about 0.18 of the horizon colour; below the horizon the fourfold exponent
    // leaves about 0.001.
    const float k = std::pow(1.0f - up, horizonSharpness);
    color = glm::mix(zenithColor, horizonColor, k);
  } else {
    const float k = std::pow(1.0f + up, horizonSharpness * 4.0f);
    color = glm::mix(groundColor, horizonColor, k);
  }
  const float cosAngle = glm::dot(direction, toSun);
  // sunSize is a diameter, so 2.5 degrees gives a radius of 1.25.
  const float radius = glm::radians(std::max(sunSize, 0.01f) * 0.5f);
  // Rounding can push the dot product just past 1, where acos gives NaN.
  const float angle = std::acos(std::clamp(cosAngle, -1.0f, 1.0f));
  const float disc = angle < radius ? 1.0f : 0.0f;
  const float glow = sunGlow * std::pow(std::max(cosAngle, 0.0f), 64.0f);
  color += sunColor * (disc + glow);
  return color * exposure;
}

}  // namespace sky
