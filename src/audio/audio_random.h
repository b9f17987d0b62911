#pragma once
// The random numbers of the result screens' count-ups. One generator, seeded as every
// random stream is (see random_stream.h).

#include "platform/scene/random_stream.h"

namespace sky {

struct AudioRandomTag;
inline std::mt19937& AudioRandom() { return RandomStream<AudioRandomTag>(); }
inline void SeedAudioRandom(unsigned seed) { AudioRandom().seed(seed); }

}  // namespace sky
