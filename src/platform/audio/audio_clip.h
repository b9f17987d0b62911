#pragma once
// Decoded sound: 16-bit PCM, mono or stereo, at the file's sample rate. Loaded from WAV (8 or 16
// bit integer, 32-bit float PCM) or Ogg Vorbis files. Mono clips are positioned in 3D; stereo
// clips always play unpositioned.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sky {

class AudioClip {
public:
  std::string name;
  int sampleRate = 44100;             // frames per second
  int channels = 1;                   // 1 or 2
  std::vector<std::int16_t> samples;  // interleaved

  std::size_t Frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  double LengthSeconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }

  // Loads an assets-relative (or absolute) .wav or .ogg file, shared per path. Throws AssetError
  // naming the file when it is missing, unreadable or not a sound this game can play.
  static std::shared_ptr<const AudioClip> Load(const std::string& assetPath);
  // Like Load, but logs the error once per call and returns null.
  static std::shared_ptr<const AudioClip> TryLoad(const std::string& assetPath);
  // Decoders over a file's bytes; `name` labels errors. Throw AssetError.
  static std::shared_ptr<AudioClip> DecodeWav(std::span<const unsigned char> bytes, const std::string& name);
  static std::shared_ptr<AudioClip> DecodeOgg(std::span<const unsigned char> bytes, const std::string& name);
  // A clip from samples made in code (interleaved).
  static std::shared_ptr<AudioClip> FromSamples(std::vector<std::int16_t> samples, int sampleRate,
                                                int channels, std::string name = "generated");
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sky
