#pragma once
// The random numbers of the result screens' count-ups. One generator, seeded from the system at
// start; tests seed it for repeatable runs.

#include <random>

namespace sky {

std::mt19937& AudioRandom();
void SeedAudioRandom(unsigned seed);

}  // namespace sky
