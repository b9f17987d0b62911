/*
 * Computes a gain from distance and a pitch factor from motion along the line between source and
 * listener, as pure functions without state.
 */
#include "platform/audio/audio_math.h"

#include <algorithm>

namespace sky {

float DistanceGain(float distance, float minDistance, float maxDistance, AudioRolloff rolloff) {
  const float minD = std::max(minDistance, 1e-3f);
  const float maxD = std::max(maxDistance, minD);
  if (!(distance > minD)) return 1.0f;  // also catches NaN
  if (rolloff == AudioRolloff::Linear) {
    if (maxD <= minD) return distance <= minD ? 1.0f : 0.0f;
    // With a range of 10 to 110 m, a sound at 60 m gets 0.5.
    return std::clamp(1.0f - (distance - minD) / (maxD - minD), 0.0f, 1.0f);
  }
  // With a range of 10 to 500 m, 40 m gives 0.25, and anything past 500 m stays at 0.02.
  return minD / std::min(distance, maxD);
}

float DopplerFactor(const glm::vec3& sourcePosition, const glm::vec3& sourceVelocity,
                    const glm::vec3& listenerPosition, const glm::vec3& listenerVelocity,
                    float dopplerLevel) {
  if (!(dopplerLevel > 0.0f)) return 1.0f;
  const glm::vec3 offset = sourcePosition - listenerPosition;
  const float distance = glm::length(offset);
  if (distance < 1e-4f) return 1.0f;
  const glm::vec3 away = offset / distance;  // from the listener to the source
  // Holding each speed to 171.5 m/s keeps the divisor positive and the factor between 1/3 and 3.
  const float limit = kSpeedOfSound * 0.5f;
  const float listenerTowards = std::clamp(glm::dot(listenerVelocity, away) * dopplerLevel, -limit, limit);
  const float sourceAway = std::clamp(glm::dot(sourceVelocity, away) * dopplerLevel, -limit, limit);
  return (kSpeedOfSound + listenerTowards) / (kSpeedOfSound + sourceAway);
}

}  // namespace sky
