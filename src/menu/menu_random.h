#pragma once
// The random numbers of the main menu (the daily mission's mode and aircraft). One generator,
// seeded as every random stream is (see random_stream.h).

#include "platform/scene/random_stream.h"

namespace sky {

struct MenuRandomTag;
inline std::mt19937& MenuRandom() { return RandomStream<MenuRandomTag>(); }
inline void SeedMenuRandom(unsigned seed) { MenuRandom().seed(seed); }

}  // namespace sky
