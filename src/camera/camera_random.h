#pragma once
// The random numbers of camera shake. One generator, seeded from the system at start; tests seed it
// for repeatable runs.

#include <random>

namespace sky {

std::mt19937& CameraRandom();
void SeedCameraRandom(unsigned seed);

}  // namespace sky
