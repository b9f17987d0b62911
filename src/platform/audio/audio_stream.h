#pragma once
// Decodes an encoded clip (AudioClip::Encoded) a piece at a time, for sound outputs that stream
// long clips instead of holding them decoded.

#include <cstdint>

#include "platform/audio/audio_clip.h"

struct stb_vorbis;

namespace sky {

class AudioStream {
public:
  // Opens a decoder over the clip's bytes; Ok() is false (and one error logged) when it cannot.
  explicit AudioStream(AudioClipPtr clip);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  bool Ok() const { return vorbis_ != nullptr; }
  const AudioClip& Clip() const { return *clip_; }
  // Moves the read position to `seconds` into the clip (clamped to it).
  void Seek(double seconds);
  // Writes up to `frames` interleaved frames to `out`; a looping stream wraps to the start, so
  // only an unlooped one returns fewer (0 at its end).
  int Read(std::int16_t* out, int frames, bool loop);

private:
  AudioClipPtr clip_;
  stb_vorbis* vorbis_ = nullptr;
};

}  // namespace sky
