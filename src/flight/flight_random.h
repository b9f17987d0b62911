#pragma once
// The random numbers of the flight model (wander seeds, broken-off parts). One generator, seeded
// as every random stream is (see random_stream.h); replays seed it for repeatable flights.

#include <glm/glm.hpp>

#include "platform/scene/random_stream.h"

namespace sky {

struct FlightRandomTag;
inline std::mt19937& FlightRandom() { return RandomStream<FlightRandomTag>(); }
inline void SeedFlightRandom(unsigned seed) { FlightRandom().seed(seed); }
// Uniform in [min, max].
float RandomRange(float min, float max);
// Uniform inside the unit ball (length at most 1).
glm::vec3 RandomInsideUnitSphere();

}  // namespace sky
