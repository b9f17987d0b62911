#pragma once
// Small vector helpers with the conventions the flight code relies on.

#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sky::flight {

constexpr float kDegToRad = 0.017453292519943295f;

// Unit length, or zero for a vector shorter than 0.00001.
inline glm::vec3 Normalized(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Where v lies between a (0) and b (1), clamped to 0..1; 0 when a == b.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace sky::flight
