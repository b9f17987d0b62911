#pragma once
// A stream of random numbers of its own for one part of the game, seeded from the system at start
// and by tests and replays for repeatable runs. Each part names its stream with a tag type, so that
// seeding or drawing from one stream never moves another.

#include <random>

namespace sky {

template <class Tag>
std::mt19937& RandomStream() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace sky
