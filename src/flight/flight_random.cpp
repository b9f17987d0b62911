/*
 * Draws evenly spread numbers and points from the one generator that FlightRandom returns.
 */
#include "flight/flight_random.h"

namespace sky {

float RandomRange(float min, float max) {
  return std::uniform_real_distribution<float>(min, max)(FlightRandom());
}

glm::vec3 RandomInsideUnitSphere() {
  std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
  // Points in the cube's corners are redrawn, because pulling them inward would spoil the even
  // spread.
  for (;;) {
    const glm::vec3 p{coordinate(FlightRandom()), coordinate(FlightRandom()), coordinate(FlightRandom())};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace sky
