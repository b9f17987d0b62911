/*
 * Turns the bytes of a sound file into a clip. Load chooses by the first four bytes: Ogg data goes
 * to OpenOgg, which checks the headers and keeps the encoded bytes, while anything else goes to
 * DecodeWav, which converts to 16-bit samples at once and hands them to FromSamples. A kept Ogg
 * clip gets its samples through DecodeOgg when Samples is first called. The decoders report bad
 * input by throwing AssetError; TryLoad and Samples turn it into a log line instead.
 */
#include "platform/audio/audio_clip.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/app/asset_paths.h"

// stb_vorbis ships as a single file; libstb builds its implementation, this header declares it.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace sky {
namespace {

// Shifts build the little-endian value whatever the host's byte order or the pointer's alignment:
// bytes 44 AC 00 00 give 0x0000AC44, which is 44100. Each byte is widened to unsigned first,
// because a top byte of 128 or more shifted by 24 would not fit an int.
std::uint32_t ReadU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr double kLongestClipSeconds = 60.0 * 30.0;  // refuse absurd sizes from a corrupt header

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<std::int16_t> samples, int sampleRate,
                                                  int channels, std::string name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  // A trailing partial frame is not counted: 5 stereo samples make 2 frames. Zero channels gives 0
  // frames rather than a division by zero. The size must be read before the vector is moved away
  // below.
  clip->frames_ = channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  clip->samples_ = std::move(samples);
  // Makes the first Samples() call return these samples instead of trying to decode an empty
  // encoded_.
  clip->decoded_ = true;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::span<const unsigned char> bytes,
                                                const std::string& name) {
  auto fail = [&](const std::string& why) { return AssetError(fmt::format("sound {}: {}", name, why)); };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    throw fail("not a WAV file (no RIFF/WAVE header)");
  }
  int format = 0, channels = 0, sampleRate = 0, bits = 0;
  const unsigned char* data = nullptr;
  std::size_t dataSize = 0;
  std::size_t at = 12;
  // Walks the chunks in whatever order they come and skips unknown ones. Requiring the whole
  // 8-byte header also keeps `available` from wrapping below zero. Checks that both chunks were
  // found wait until after the loop, so the data may come before the format.
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    const std::uint32_t size = ReadU32(chunk + 4);
    const std::size_t body = at + 8;
    const std::size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Both the declared size and the bytes really present must cover the 16 bytes read below.
      if (size < 16 || available < 16) throw fail("format chunk too short");
      format = ReadU16(chunk + 8);
      channels = ReadU16(chunk + 10);
      sampleRate = static_cast<int>(ReadU32(chunk + 12));
      bits = ReadU16(chunk + 22);
      // The sub-format starts 24 bytes into the body and takes two, hence the 26.
      if (format == 0xFFFE && size >= 26 && available >= 26)
        format = ReadU16(chunk + 32);  // extensible: the sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      // A truncated file keeps the samples that are there.
      dataSize = std::min<std::size_t>(size, available);
    }
    if (size > available) break;
    // A 5-byte body at offset 20 puts the next header at 26, not 25.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!format) throw fail("no format chunk");
  if (!data) throw fail("no data chunk");
  if (channels != 1 && channels != 2) throw fail(fmt::format("{} channels (mono or stereo only)", channels));
  // The rate was cast from 32 unsigned bits, so a huge value arrives negative and is refused here
  // too. Passing also makes it a valid divisor for the length check.
  if (sampleRate < 1000 || sampleRate > 384000) throw fail(fmt::format("sample rate {} Hz", sampleRate));
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool floats = format == 3 && bits == 32;
  if (!pcm && !floats) throw fail(fmt::format("unsupported encoding (format {}, {} bits)", format, bits));

  const std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
  // Rounds down to whole frames: 1003 bytes of 16-bit stereo hold 501 samples, 250 frames, so 500
  // samples are kept. The encoding check above has already ruled out a zero bytesPerSample.
  const std::size_t count =
      dataSize / bytesPerSample / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
  if (count == 0) throw fail("no samples");
  if (static_cast<double>(count) / channels / sampleRate > kLongestClipSeconds)
    throw fail("longer than 30 minutes");
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* s = data + i * bytesPerSample;
    if (floats) {
      float value;
      // Copied rather than read through a float pointer, since the sample may not be aligned for
      // one.
      std::memcpy(&value, s, 4);
      // A NaN would pass through the clamp, and lround has no defined result for it.
      if (!std::isfinite(value)) value = 0.0f;
      samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      samples[i] = static_cast<std::int16_t>((static_cast<int>(s[0]) - 128) << 8);
    } else {
      // Keep the top 16 bits of 16, 24 and 32-bit samples.
      samples[i] = static_cast<std::int16_t>(s[bytesPerSample - 2] | (s[bytesPerSample - 1] << 8));
    }
  }
  return FromSamples(std::move(samples), sampleRate, channels, name);
}

std::shared_ptr<AudioClip> AudioClip::DecodeOgg(std::span<const unsigned char> bytes,
                                                const std::string& name) {
  int channels = 0, sampleRate = 0;
  short* output = nullptr;
  const int frames =
      stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &sampleRate, &output);
  if (frames < 0 || !output) {
    if (output) std::free(output);
    throw AssetError(fmt::format("sound {}: not a readable Ogg Vorbis file", name));
  }
  // From here the buffer that stb_vorbis allocated with malloc is freed on every way out,
  // including the throws below.
  std::unique_ptr<short, decltype(&std::free)> owned(output, &std::free);
  if (channels != 1 && channels != 2) {
    throw AssetError(fmt::format("sound {}: {} channels (mono or stereo only)", name, channels));
  }
  if (frames == 0) throw AssetError(fmt::format("sound {}: no samples", name));
  std::vector<std::int16_t> samples(
      owned.get(), owned.get() + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  return FromSamples(std::move(samples), sampleRate, channels, name);
}

// Opens a decoder just long enough to read the channel count, rate and length, so Frames() and
// LengthSeconds() work before any audio is decoded.
std::shared_ptr<AudioClip> AudioClip::OpenOgg(std::vector<unsigned char> bytes, const std::string& name) {
  int error = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!vorbis) throw AssetError(fmt::format("sound {}: not a readable Ogg Vorbis file", name));
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  const unsigned frames = stb_vorbis_stream_length_in_samples(vorbis);
  // Closed before the checks so that their throws leak nothing, and before `bytes` is moved,
  // because the decoder reads from that memory in place.
  stb_vorbis_close(vorbis);
  if (info.channels != 1 && info.channels != 2) {
    throw AssetError(fmt::format("sound {}: {} channels (mono or stereo only)", name, info.channels));
  }
  if (frames == 0) throw AssetError(fmt::format("sound {}: no samples", name));
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = static_cast<int>(info.sample_rate);
  clip->channels = info.channels;
  clip->frames_ = frames;
  clip->encoded_ = std::move(bytes);
  return clip;
}

// Concurrent first callers wait in call_once until one of them has decoded, then all get the same
// vector. encoded_ is left in place, so a stream over the clip stays valid.
const std::vector<std::int16_t>& AudioClip::Samples() const {
  std::call_once(decodeOnce_, [this] {
    if (decoded_) return;
    // Catching here lets call_once finish, so a bad file is tried and logged once; an escaping
    // exception would make the next call decode again. Frames() still gives the length read from
    // the headers.
    try {
      auto whole = DecodeOgg(encoded_, name);
      samples_ = std::move(whole->samples_);
    } catch (const AssetError& error) {
      spdlog::error("{}", error.what());
    }
    decoded_ = true;
  });
  return samples_;
}

bool AudioClip::Decoded() const { return decoded_; }

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& assetPath) {
  // Clips stay for the whole run: scenes come and go, the sounds are the same.
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
  {
    // The lock covers only the lookup, so reading and decoding one file does not hold up loads of
    // others. The key is the path as given: two spellings of one file make two entries.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
  }
  std::vector<unsigned char> bytes = AssetPaths::ReadBytes(assetPath);
  const std::string fileName = AssetPaths::Resolve(assetPath).string();
  const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
  std::shared_ptr<const AudioClip> clip =
      ogg ? OpenOgg(std::move(bytes), fileName) : DecodeWav(bytes, fileName);
  std::lock_guard lock(mutex);
  // If another thread loaded the same path meanwhile, emplace keeps its clip and this one is
  // dropped, so callers share one object. A load that throws never gets here, and the next call
  // tries again.
  return cache.emplace(assetPath, clip).first->second;
}

// Only AssetError becomes null; other exceptions, such as running out of memory, still reach the
// caller.
std::shared_ptr<const AudioClip> AudioClip::TryLoad(const std::string& assetPath) {
  try {
    return Load(assetPath);
  } catch (const AssetError& error) {
    spdlog::error("{}", error.what());
    return nullptr;
  }
}

}  // namespace sky
