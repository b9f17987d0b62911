#pragma once
// The random numbers of the main menu (the daily mission's mode and aircraft). One generator,
// seeded from the system at start; tests seed it for repeatable runs.

#include <random>

namespace sky {

std::mt19937& MenuRandom();
void SeedMenuRandom(unsigned seed);

}  // namespace sky
