/*
 * Keeps one shared generator, seeded from the random device on first use.
 */
#include "audio/audio_random.h"

namespace sky {

std::mt19937& AudioRandom() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void SeedAudioRandom(unsigned seed) { AudioRandom().seed(seed); }

}  // namespace sky
