// Sound files: the WAV encodings the game accepts decode to the right samples, Ogg Vorbis decodes,
// and anything else is an error naming the file.

#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/asset_paths.h"

namespace sky {
namespace {

// WAV fields are little-endian, so the low byte goes first: 0x1234 is stored as 0x34, 0x12.
void Put16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xff));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void Put32(std::vector<unsigned char>& out, unsigned v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

// The defaults describe a valid 16-bit mono PCM file at 8000 Hz, so a case names only what it
// changes. Designated initializers must follow declaration order, so moving a field here can stop
// the cases below from compiling.
struct WavLayout {
  unsigned format = 1;
  unsigned channels = 1;
  unsigned rate = 8000;
  unsigned bits = 16;
  std::vector<unsigned char> data{};
  bool withFormat = true;
  bool withData = true;
  bool junkChunkFirst = false;  // an odd-sized chunk before the format (padding must be skipped)
  std::size_t cut = 0;          // bytes removed from the end
};

// The body is built first because the RIFF header stores its size. The cut comes last, so a
// shortened file still carries the sizes of the whole one, as a truncated download would.
std::vector<unsigned char> MakeWav(const WavLayout& wav) {
  std::vector<unsigned char> body;
  body.insert(body.end(), {'W', 'A', 'V', 'E'});
  if (wav.junkChunkFirst) {
    body.insert(body.end(), {'L', 'I', 'S', 'T'});
    // The size says 3 but four bytes follow, the last being the pad that brings the next chunk to
    // an even offset. A reader that skipped only 3 would start on the zero and miss the format
    // chunk.
    Put32(body, 3);
    body.insert(body.end(), {1, 2, 3, 0});
  }
  if (wav.withFormat) {
    body.insert(body.end(), {'f', 'm', 't', ' '});
    Put32(body, 16);
    Put16(body, wav.format);
    Put16(body, wav.channels);
    Put32(body, wav.rate);
    // Bytes per second, then bytes per frame: 8000 Hz, 1 channel and 16 bits give 16000 and 2.
    Put32(body, wav.rate * wav.channels * wav.bits / 8);
    Put16(body, wav.channels * wav.bits / 8);
    Put16(body, wav.bits);
  }
  if (wav.withData) {
    body.insert(body.end(), {'d', 'a', 't', 'a'});
    Put32(body, static_cast<unsigned>(wav.data.size()));
    body.insert(body.end(), wav.data.begin(), wav.data.end());
  }
  std::vector<unsigned char> file{'R', 'I', 'F', 'F'};
  Put32(file, static_cast<unsigned>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  // The cut must not exceed the file's size, since the unsigned subtraction would wrap to a huge
  // length.
  file.resize(file.size() - wav.cut);
  return file;
}

TEST(AudioClip, DecodesTheWavEncodingsItAccepts) {
  struct Case {
    const char* name;
    WavLayout wav;
    int channels;
    std::vector<std::int16_t> samples;
  };
  // These are two 32-bit float samples copied as raw bytes, which matches the file's layout on a
  // little-endian host. The expected values fit a scale of 32767 with rounding: 0.5 gives 16383.5,
  // rounded to 16384, and -1.5 is held at -1, giving -32767.
  std::vector<unsigned char> float32(8);
  const float a = 0.5f, b = -1.5f;  // the second is clipped
  std::memcpy(float32.data(), &a, 4);
  std::memcpy(float32.data() + 4, &b, 4);
  // 8-bit samples are unsigned around 128, so 255 becomes 127 * 256 and 0 becomes -32768. The
  // 24-bit sample 0x400012 loses its low byte and leaves 0x4000, or 16384. Cutting 3 of the 8
  // stereo bytes leaves 5, which hold one whole 4-byte frame, so only {1, 2} survives.
  const Case cases[] = {
      {"16-bit mono", {.data = {0x00, 0x40, 0x00, 0xC0}}, 1, {16384, -16384}},
      {"8-bit", {.bits = 8, .data = {128, 255, 0}}, 1, {0, 127 << 8, -32768}},
      {"24-bit keeps the top bits", {.bits = 24, .data = {0x12, 0x00, 0x40}}, 1, {16384}},
      {"float", {.format = 3, .bits = 32, .data = float32}, 1, {16384, -32767}},
      {"stereo", {.channels = 2, .data = {1, 0, 2, 0, 3, 0, 4, 0}}, 2, {1, 2, 3, 4}},
      {"padded chunk before the format", {.data = {5, 0}, .junkChunkFirst = true}, 1, {5}},
      {"truncated data keeps whole frames",
       {.channels = 2, .data = {1, 0, 2, 0, 3, 0, 4, 0}, .cut = 3},
       2,
       {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto clip = AudioClip::DecodeWav(MakeWav(c.wav), "test.wav");
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->sampleRate, 8000);
    EXPECT_EQ(clip->Samples(), c.samples);
  }
}

TEST(AudioClip, RejectsWhatItCannotPlayNamingTheFile) {
  struct Case {
    std::vector<unsigned char> bytes;
    const char* expected;
  };
  // Past the first entry, each file differs from a valid one in a single respect, so the message
  // can be tied to it. The 12 bytes of the 6-channel case make one full 16-bit frame, and the last
  // case has a data chunk of size 0, which is reported differently from having none.
  const Case cases[] = {
      {{'O', 'K'}, "no RIFF/WAVE header"},
      {MakeWav({.data = {0, 0}, .withFormat = false}), "no format chunk"},
      {MakeWav({.withData = false}), "no data chunk"},
      {MakeWav({.channels = 6, .data = std::vector<unsigned char>(12)}), "6 channels"},
      {MakeWav({.format = 2, .data = {0, 0}}), "unsupported encoding"},
      {MakeWav({.rate = 10, .data = {0, 0}}), "sample rate 10 Hz"},
      {MakeWav({.data = {}}), "no samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    try {
      AudioClip::DecodeWav(c.bytes, "sounds/broken.wav");
      // Reached only when decoding does not throw; it records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << "no error";
    } catch (const AssetError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("sounds/broken.wav"), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

TEST(AudioClip, LoadsOggVorbisOncePerPathAndDecodesOnlyWhenAsked) {
  // SKY_AUDIO_TEST_DATA has to be a string literal, because it is joined to the file name by
  // literal concatenation.
  const std::string path = SKY_AUDIO_TEST_DATA "/tone440.ogg";
  const AudioClipPtr clip = AudioClip::Load(path);
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->sampleRate, 22050);
  EXPECT_NEAR(clip->LengthSeconds(), 0.5, 0.01);
  // The first handle is still held, so a second load of the path must return the same clip and not
  // an equal copy.
  EXPECT_EQ(AudioClip::Load(path), clip);
  // This has to stay ahead of the loop below, whose calls to Samples() bring about the decoding.
  // The channel count, rate and length read above must not.
  EXPECT_FALSE(clip->Decoded()) << "decoded before any sound output asked for the samples";
  // Zero crossings of a 440 Hz tone: about 880 a second.
  int crossings = 0;
  // Starts at 1 because each sample is compared with the one before it; zero counts as positive.
  // Half a second of tone gives about 440 crossings, and dividing by the length makes that 880 a
  // second.
  for (std::size_t i = 1; i < clip->Samples().size(); ++i)
    crossings += (clip->Samples()[i - 1] < 0) != (clip->Samples()[i] < 0);
  EXPECT_NEAR(crossings / clip->LengthSeconds(), 880.0, 20.0);
}

TEST(AudioClip, MissingOrCorruptFilesAreErrorsNamingThem) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto missing = dir / "skyfarer-no-such-sound.wav";
  const auto corrupt = dir / "skyfarer-corrupt.ogg";
  { std::ofstream(corrupt) << "OggS but then nothing sensible"; }
  // One path was never created; the other begins with the Ogg page marker, so it fails on its
  // content and not for want of a file.
  for (const auto& file : {missing, corrupt}) {
    try {
      AudioClip::Load(file.string());
      ADD_FAILURE() << "no error for " << file;
    } catch (const AssetError& error) {
      EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
    // TryLoad turns the same failure into null. Running it after the failed Load also shows that
    // the failure left no usable clip behind for that path.
    EXPECT_EQ(AudioClip::TryLoad(file.string()), nullptr);
  }
  std::filesystem::remove(corrupt);
}

}  // namespace
}  // namespace sky
