#pragma once
// The random numbers of camera shake. One generator, seeded as every random stream is
// (see random_stream.h).

#include "platform/scene/random_stream.h"

namespace sky {

struct CameraRandomTag;
inline std::mt19937& CameraRandom() { return RandomStream<CameraRandomTag>(); }
inline void SeedCameraRandom(unsigned seed) { CameraRandom().seed(seed); }

}  // namespace sky
