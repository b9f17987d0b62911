/*
 * Wraps an stb_vorbis decoder that reads straight from the clip's encoded bytes; holding clip_
 * keeps those bytes alive. If opening fails, vorbis_ stays null, Seek does nothing and Read
 * returns 0.
 */
#include "platform/audio/audio_stream.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace sky {

AudioStream::AudioStream(AudioClipPtr clip) : clip_(std::move(clip)) {
  const auto bytes = clip_->Encoded();
  int error = 0;
  if (!bytes.empty())
    vorbis_ = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!vorbis_) spdlog::error("sound {}: cannot stream it (not a readable Ogg Vorbis file)", clip_->name);
}

AudioStream::~AudioStream() {
  if (vorbis_) stb_vorbis_close(vorbis_);
}

void AudioStream::Seek(double seconds) {
  if (!vorbis_) return;
  const double frame = std::clamp(seconds, 0.0, clip_->LengthSeconds()) * clip_->sampleRate;
  // Rounds down to a whole frame, at most the clip's length: 0.5 s at 44100 Hz is frame 22050.
  const auto target = static_cast<unsigned>(std::min<double>(std::floor(frame), clip_->Frames()));
  if (target == 0) {
    stb_vorbis_seek_start(vorbis_);
  } else {
    stb_vorbis_seek(vorbis_, target);
  }
}

int AudioStream::Read(std::int16_t* out, int frames, bool loop) {
  if (!vorbis_) return 0;
  const int channels = clip_->channels;
  int written = 0;
  bool wrapped = false;
  while (written < frames) {
    // The decoder takes its room in samples but returns frames: 100 stereo frames still wanted
    // means asking for 200. It may return fewer than asked before the end, so only 0 counts as the
    // end.
    const int got = stb_vorbis_get_samples_short_interleaved(vorbis_, channels, out + written * channels,
                                                             (frames - written) * channels);
    written += got;
    if (got > 0) {
      wrapped = false;
      continue;
    }
    // At the end: a looping stream starts over (once per empty read, so an empty file cannot spin).
    if (!loop || wrapped) break;
    stb_vorbis_seek_start(vorbis_);
    wrapped = true;
  }
  return written;
}

}  // namespace sky
