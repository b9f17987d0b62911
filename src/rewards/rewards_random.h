#pragma once
// The random numbers of the fortune wheel (where it stops, how long its lights blink). One
// generator, seeded as every random stream is (see random_stream.h).

#include "platform/scene/random_stream.h"

namespace sky {

struct RewardsRandomTag;
inline std::mt19937& RewardsRandom() { return RandomStream<RewardsRandomTag>(); }
inline void SeedRewardsRandom(unsigned seed) { RewardsRandom().seed(seed); }

}  // namespace sky
