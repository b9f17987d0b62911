#pragma once
// The random numbers of the story's characters (which talking state a line plays). One generator,
// seeded from the system at start; tests seed it for repeatable runs.

#include <random>

namespace sky {

std::mt19937& StoryRandom();
void SeedStoryRandom(unsigned seed);

}  // namespace sky
