#pragma once
// A sound: 16-bit PCM, mono or stereo, at the file's sample rate. Loaded from WAV (8 or 16
// bit integer, 32-bit float PCM) or Ogg Vorbis files. Mono clips are positioned in 3D; stereo
// clips always play unpositioned.
//
// An Ogg clip keeps its encoded bytes and decodes them only when a sound output first asks for
// the samples, so silent runs (headless, offscreen, muted) never decode anything. Long Ogg clips
// (music) are not decoded whole at all: the output streams them (AudioStream).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace sky {

class AudioClip {
public:
  std::string name;
  int sampleRate = 44100;  // frames per second
  int channels = 1;        // 1 or 2

  std::size_t Frames() const { return frames_; }
  double LengthSeconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
  // Interleaved samples, decoded on the first call (thread-safe). A file that fails to decode
  // then logs one error and gives no samples.
  const std::vector<std::int16_t>& Samples() const;
  // True once the samples are in memory (clips made from samples or WAV files always are).
  bool Decoded() const;
  // The Ogg Vorbis bytes a lazily decoded clip keeps; empty for clips decoded at once.
  std::span<const unsigned char> Encoded() const { return encoded_; }
  // Long encoded clips are streamed by the output instead of decoded whole.
  bool Streams() const { return !encoded_.empty() && LengthSeconds() > kStreamLongerThanSeconds; }
  static constexpr double kStreamLongerThanSeconds = 15.0;

  // Loads an assets-relative (or absolute) .wav or .ogg file, once per path for the life of the
  // process. Throws AssetError naming the file when it is missing, unreadable or not a sound this
  // game can play (an Ogg file's headers are checked here; its audio decodes later).
  static std::shared_ptr<const AudioClip> Load(const std::string& assetPath);
  // Like Load, but logs the error once per call and returns null.
  static std::shared_ptr<const AudioClip> TryLoad(const std::string& assetPath);
  // Decoders over a file's bytes; `name` labels errors. Throw AssetError. DecodeOgg decodes at once.
  static std::shared_ptr<AudioClip> DecodeWav(std::span<const unsigned char> bytes, const std::string& name);
  static std::shared_ptr<AudioClip> DecodeOgg(std::span<const unsigned char> bytes, const std::string& name);
  // An Ogg clip that keeps `bytes` and decodes on demand; throws AssetError when its headers are bad.
  static std::shared_ptr<AudioClip> OpenOgg(std::vector<unsigned char> bytes, const std::string& name);
  // A clip from samples made in code (interleaved).
  static std::shared_ptr<AudioClip> FromSamples(std::vector<std::int16_t> samples, int sampleRate,
                                                int channels, std::string name = "generated");

private:
  std::size_t frames_ = 0;
  std::vector<unsigned char> encoded_;
  mutable std::vector<std::int16_t> samples_;
  mutable std::once_flag decodeOnce_;
  mutable std::atomic<bool> decoded_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sky
