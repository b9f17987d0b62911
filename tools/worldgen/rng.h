#pragma once
// A small seeded generator with its own number conversions: the standard distributions differ
// between library versions, and the committed outputs must not.

#include <cstdint>

namespace worldgen {

class Rng {
public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double low, double high) { return low + (high - low) * Unit(); }
  // Uniform whole number in [low, high].
  int Int(int low, int high) { return low + int(Next() % std::uint64_t(high - low + 1)); }
  bool Chance(double p) { return Unit() < p; }

private:
  std::uint64_t state_;
};

}  // namespace worldgen
