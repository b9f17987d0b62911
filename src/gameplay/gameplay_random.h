#pragma once
// The random numbers of level play (random levels, prizes, thrown objects). One generator, seeded
// as every random stream is (see random_stream.h).

#include <glm/glm.hpp>

#include "platform/scene/random_stream.h"

namespace sky {

struct GameplayRandomTag;
inline std::mt19937& GameplayRandom() { return RandomStream<GameplayRandomTag>(); }
inline void SeedGameplayRandom(unsigned seed) { GameplayRandom().seed(seed); }
// Uniform in 0..count-1; count must be positive.
int RandomIndex(int count);
// Uniform inside the unit ball (length at most 1).
glm::vec3 RandomInsideUnitBall();

}  // namespace sky
