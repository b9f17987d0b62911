/*
 * Produces smooth pseudo-random surfaces from coordinates and a seed, with no stored tables or
 * state, so equal inputs give equal results. GradientNoise blends the slopes that Hash picks for
 * the four corners of a lattice cell. Fbm and Ridged add up octaves of it and divide by the summed
 * amplitudes; both need at least one octave, as none gives 0 / 0.
 */
#include "noise.h"

#include <cmath>

namespace worldgen {
namespace {

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed ^ 0x27d4eb2du;
  h ^= std::uint32_t(x) * 0x85ebca6bu;
  h = (h << 13) | (h >> 19);
  h ^= std::uint32_t(y) * 0xc2b2ae35u;
  h *= 0x9e3779b1u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  return h;
}

double Gradient(std::int32_t ix, std::int32_t iy, std::uint32_t seed, double dx, double dy) {
  const double angle = double(Hash(ix, iy, seed) & 0xffffu) * (6.283185307179586 / 65536.0);
  return std::cos(angle) * dx + std::sin(angle) * dy;
}

double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

}  // namespace

double GradientNoise(double x, double y, std::uint32_t seed) {
  // Rounding down, not towards zero, keeps the cells even across the axes: -0.25 lies in cell -1
  // with dx 0.75.
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const auto ix = std::int32_t(fx);
  const auto iy = std::int32_t(fy);
  const double dx = x - fx;
  const double dy = y - fy;
  const double n00 = Gradient(ix, iy, seed, dx, dy);
  const double n10 = Gradient(ix + 1, iy, seed, dx - 1.0, dy);
  const double n01 = Gradient(ix, iy + 1, seed, dx, dy - 1.0);
  const double n11 = Gradient(ix + 1, iy + 1, seed, dx - 1.0, dy - 1.0);
  const double u = Fade(dx);
  const double v = Fade(dy);
  const double a = n00 + (n10 - n00) * u;
  const double b = n01 + (n11 - n01) * u;
  // With unit gradients the blend stays within sqrt(0.5), so sqrt(2) stretches it to about -1..1.
  return (a + (b - a) * v) * 1.41421356;
}

double Fbm(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0.0;
  double amplitude = 1.0;
  double total = 0.0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * GradientNoise(x, y, seed + std::uint32_t(i) * 101u);
    total += amplitude;
    amplitude *= 0.5;
    x *= 2.0;
    y *= 2.0;
  }
  return sum / total;
}

double Ridged(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0.0;
  double amplitude = 1.0;
  double total = 0.0;
  for (int i = 0; i < octaves; ++i) {
    // Crests form where the noise crosses zero, since n is 1 there; squaring narrows them.
    const double n = 1.0 - std::abs(GradientNoise(x, y, seed + std::uint32_t(i) * 131u));
    sum += amplitude * n * n;
    total += amplitude;
    amplitude *= 0.5;
    x *= 2.0;
    y *= 2.0;
  }
  return sum / total;
}

}  // namespace worldgen
