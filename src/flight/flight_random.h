#pragma once
// The random numbers of the flight model (wander seeds, broken-off parts). One generator, seeded
// from the system at start; tests and replays seed it for repeatable flights.

#include <glm/glm.hpp>
#include <random>

namespace sky {

std::mt19937& FlightRandom();
void SeedFlightRandom(unsigned seed);
// Uniform in [min, max].
float RandomRange(float min, float max);
// Uniform inside the unit ball (length at most 1).
glm::vec3 RandomInsideUnitSphere();

}  // namespace sky
