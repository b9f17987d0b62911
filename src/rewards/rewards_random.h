#pragma once
// The random numbers of the fortune wheel (where it stops, how long its lights blink). One
// generator, seeded from the system at start; tests seed it for repeatable runs.

#include <random>

namespace sky {

std::mt19937& RewardsRandom();
void SeedRewardsRandom(unsigned seed);

}  // namespace sky
