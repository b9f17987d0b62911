#pragma once
// Smooth gradient noise on a hashed lattice, and octave sums of it, for the terrain's shapes.

#include <cstdint>

namespace worldgen {

// Gradient noise at (x, y), about -1..1, smooth, 0 on lattice points.
double GradientNoise(double x, double y, std::uint32_t seed);
// Sum of `octaves` octaves (each twice the frequency, half the amplitude), about -1..1.
double Fbm(double x, double y, int octaves, std::uint32_t seed);
// Ridged octaves: sharp crests, 0..1.
double Ridged(double x, double y, int octaves, std::uint32_t seed);

}  // namespace worldgen
