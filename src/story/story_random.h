#pragma once
// The random numbers of the story's characters (which talking state a line plays). One generator,
// seeded as every random stream is (see random_stream.h).

#include "platform/scene/random_stream.h"

namespace sky {

struct StoryRandomTag;
inline std::mt19937& StoryRandom() { return RandomStream<StoryRandomTag>(); }
inline void SeedStoryRandom(unsigned seed) { StoryRandom().seed(seed); }

}  // namespace sky
