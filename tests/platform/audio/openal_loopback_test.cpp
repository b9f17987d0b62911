// What actually comes out of OpenAL, rendered offline through a loopback device: pitch moves the
// tone's frequency, volume 0 is silence, distance attenuates as configured and 3D sounds pan.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_backend.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "support/test_world.h"

namespace sky {
namespace {

constexpr int kRate = 48000;

struct Loopback {
  test::TestWorld world;
  OpenAlBackend* backend = nullptr;
  std::unique_ptr<AudioSystem> audio;
  AudioSource* source = nullptr;

  Loopback() {
    std::string error;
    auto owned = OpenAlBackend::OpenLoopback(kRate, error);
    if (!owned) {
      ADD_FAILURE() << error;
      return;
    }
    backend = owned.get();
    audio = std::make_unique<AudioSystem>(world.GetRuntime(), std::move(owned));
    world.GetScene().CreateEntity("Listener").AddComponent<Camera>();  // at the origin, facing +z
    Entity& speaker = world.GetScene().CreateEntity("Speaker");
    source = &speaker.AddComponent<AudioSource>();
    source->playOnCreate = false;
    source->clip = test::Tone(440.0, 1.0, kRate);  // whole periods: loops without a click
    source->loop = true;
  }

  // Plays for two frames (a loop fades in over the first), skips the first samples (mixer
  // start-up), then returns stereo frames.
  std::vector<float> Render(int frames) {
    source->Play();
    world.StepFrames(2);
    std::vector<float> warmup(2 * 2048);
    backend->RenderFrames(warmup.data(), 2048);
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    backend->RenderFrames(out.data(), frames);
    return out;
  }
};

double Rms(const std::vector<float>& stereo, int channel) {
  double sum = 0.0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2)
    sum += stereo[i] * stereo[i];
  return std::sqrt(sum / static_cast<double>(stereo.size() / 2));
}

// The strongest frequency of the left channel, by a scan of the spectrum in 1 Hz steps.
double DominantFrequency(const std::vector<float>& stereo) {
  const std::size_t n = stereo.size() / 2;
  auto power = [&](double f) {
    std::complex<double> acc = 0.0;
    const std::complex<double> step = std::polar(1.0, -2.0 * M_PI * f / kRate);
    std::complex<double> w = 1.0;
    for (std::size_t i = 0; i < n; ++i, w *= step) acc += static_cast<double>(stereo[2 * i]) * w;
    return std::norm(acc);
  };
  double best = 0.0, bestPower = -1.0;
  for (double f = 100.0; f <= 3000.0; f += 10.0) {
    if (const double p = power(f); p > bestPower) bestPower = p, best = f;
  }
  for (double f = best - 10.0; f <= best + 10.0; f += 1.0) {
    if (const double p = power(f); p > bestPower) bestPower = p, best = f;
  }
  return best;
}

TEST(OpenAlLoopback, PitchTwoDoublesTheDominantFrequency) {
  struct Case {
    float pitch;
    double frequency;
  };
  const Case cases[] = {{1.0f, 440.0}, {2.0f, 880.0}, {0.5f, 220.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    Loopback l;
    ASSERT_TRUE(l.backend);
    l.source->spatial = false;
    l.source->pitch = c.pitch;
    EXPECT_NEAR(DominantFrequency(l.Render(8192)), c.frequency, 4.0);
  }
}

TEST(OpenAlLoopback, VolumeZeroIsSilentAndMasterVolumeScales) {
  struct Case {
    float volume, master;
  };
  auto level = [](const Case& c) {
    Loopback l;
    if (!l.backend) return -1.0;
    l.source->spatial = false;
    l.source->volume = c.volume;
    l.audio->SetMasterVolume(c.master);
    return Rms(l.Render(4096), 0);
  };
  const double loud = level({1.0f, 1.0f});
  ASSERT_GT(loud, 0.05);
  EXPECT_LT(level({0.0f, 1.0f}), 1e-5);
  EXPECT_NEAR(level({1.0f, 0.25f}) / loud, 0.25, 0.02);
}

TEST(OpenAlLoopback, TheLimiterKeepsALoudMomentInsideFullScale) {
  Loopback l;
  if (!l.backend) return;
  // Four half-scale tones in phase (each 0.3 a channel once panned to the centre): 1.2 together.
  l.audio->SetBusGain(AudioBus::Effects, 1.0f);
  l.source->spatial = false;
  for (int i = 0; i < 3; ++i) {
    auto& more = l.world.GetScene().CreateEntity("Loud").AddComponent<AudioSource>();
    more.clip = l.source->clip;
    more.spatial = false;
    more.loop = true;
    more.Play();
  }
  const std::vector<float> out = l.Render(8192);
  float peak = 0.0f;
  for (float v : out) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.6f) << "all four are heard";
  EXPECT_LE(peak, 1.0f);
}

TEST(OpenAlLoopback, DistanceAttenuatesAsConfiguredPastTheMaximum) {
  struct Case {
    AudioRolloff rolloff;
    float distance;
    double expectedRatio;  // to the level at the minimum distance
  };
  const Case cases[] = {
      {AudioRolloff::Logarithmic, 20.0f, 0.5},
      {AudioRolloff::Logarithmic, 100.0f, 0.1},
      {AudioRolloff::Logarithmic, 400.0f, 0.1},  // past the maximum: held at min/max
      {AudioRolloff::Linear, 55.0f, 0.5},
      {AudioRolloff::Linear, 400.0f, 0.0},  // past the maximum: silent
  };
  auto level = [](AudioRolloff rolloff, float distance) {
    Loopback l;
    l.source->rolloff = rolloff;
    l.source->minDistance = 10.0f;
    l.source->maxDistance = 100.0f;
    l.source->dopplerLevel = 0.0f;
    l.source->GetTransform().SetPosition({0, 0, distance});
    const auto out = l.Render(4096);
    return Rms(out, 0) + Rms(out, 1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    const double reference = level(c.rolloff, 10.0f);
    ASSERT_GT(reference, 0.01);
    EXPECT_NEAR(level(c.rolloff, c.distance) / reference, c.expectedRatio, 0.01);
  }
}

TEST(OpenAlLoopback, SoundsOnTheListenersRightAreLouderOnTheRight) {
  for (const float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    Loopback l;
    ASSERT_TRUE(l.backend);
    l.source->minDistance = 10.0f;
    l.source->GetTransform().SetPosition({5.0f * side, 0, 0});
    const auto out = l.Render(4096);
    const double left = Rms(out, 0), right = Rms(out, 1);
    if (side > 0)
      EXPECT_GT(right, left * 2.0);
    else
      EXPECT_GT(left, right * 2.0);
  }
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// The menu music is long enough to be streamed: it plays on through several refills of the
// queue and past the end of a loop, and the whole clip is never decoded.
TEST(OpenAlLoopback, LongMusicStreamsWithoutBeingDecodedWhole) {
  const AudioClipPtr music = AudioClip::Load("sounds/music_menu.ogg");
  ASSERT_TRUE(music->Streams());
  for (const double start : {0.0, music->LengthSeconds() - 1.0}) {
    SCOPED_TRACE(start);
    Loopback l;
    ASSERT_TRUE(l.backend);
    l.source->clip = music;
    l.source->spatial = false;
    l.source->Play();
    l.source->Advance(start);  // the voice starts where the source is
    std::vector<float> frame(2 * kRate / 60);
    std::vector<float> lastSecond;
    for (int i = 0; i < 60 * 4; ++i) {  // four seconds, a world frame per 1/60 s of sound
      l.world.StepFrames(1);
      l.backend->RenderFrames(frame.data(), kRate / 60);
      if (i >= 60 * 3) lastSecond.insert(lastSecond.end(), frame.begin(), frame.end());
    }
    EXPECT_GT(Rms(lastSecond, 0), 0.01);
  }
  EXPECT_FALSE(music->Decoded());
}

}  // namespace
}  // namespace sky
