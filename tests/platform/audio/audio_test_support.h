#pragma once
// Sounds made in code for the audio tests.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sky::test {

// A mono sine of `frequency` Hz lasting `seconds`, at half of full scale.
inline AudioClipPtr Tone(double frequency, double seconds, int sampleRate = 48000) {
  const auto frames = static_cast<std::size_t>(seconds * sampleRate);
  std::vector<std::int16_t> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    samples[i] = static_cast<std::int16_t>(
        std::lround(16383.0 * std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / sampleRate)));
  }
  return AudioClip::FromSamples(std::move(samples), sampleRate, 1, "tone");
}

}  // namespace sky::test
