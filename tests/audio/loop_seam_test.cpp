// The game's looping clips (music, engines, wind) repeat without a click: across the seam, as
// the player hears it through the streaming decoder, the sound steps from one sample to the next
// no further than it does at all but the rarest moments inside the clip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_stream.h"

namespace sky {
namespace {

TEST(LoopSeam, EveryLoopingClipRepeatsWithoutAJump) {
  for (const char* path : {"sounds/music_menu.ogg", "sounds/engine_propeller_loop.ogg",
                           "sounds/engine_jet_loop.ogg", "sounds/wind_loop.ogg", "sounds/rocket_loop.ogg"}) {
    SCOPED_TRACE(path);
    const AudioClipPtr clip = AudioClip::Load(path);
    AudioStream stream(clip);
    ASSERT_TRUE(stream.Ok());
    const int channels = clip->channels;
    const auto frames = static_cast<int>(clip->Frames());
    constexpr int kPast = 64;
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames + kPast) * channels);
    ASSERT_EQ(stream.Read(s.data(), frames + kPast, true), frames + kPast);  // wraps at `frames`
    auto step = [&](int frame, int channel) {
      return std::abs(s[frame * channels + channel] - s[(frame - 1) * channels + channel]);
    };
    std::vector<int> inside;
    for (int f = 1; f < frames; ++f)
      for (int c = 0; c < channels; ++c) inside.push_back(step(f, c));
    std::nth_element(inside.begin(), inside.begin() + inside.size() * 999 / 1000, inside.end());
    const int rare = inside[inside.size() * 999 / 1000];
    int seam = 0;
    for (int f = frames - 4; f < frames + 4; ++f)
      for (int c = 0; c < channels; ++c) seam = std::max(seam, step(f, c));
    EXPECT_LE(seam, rare) << "the seam steps further than 999 in 1000 of the clip's own steps";
  }
}

}  // namespace
}  // namespace sky
