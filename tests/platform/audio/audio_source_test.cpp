// Audio players keep their own state on real time, so game code sees the same behaviour with
// sound, muted, headless or with no audio system at all; the audio system turns that state into
// voices with distance, Doppler and master volume applied.

#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/audio_math.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "support/test_world.h"

namespace sky {
namespace {

TEST(DistanceGain, FollowsTheRolloffWithinTheRange) {
  struct Case {
    AudioRolloff rolloff;
    float distance, expected;
  };
  // Logarithmic gain is the minimum over the distance, with the distance held between 10 and 100:
  // 10/20 is 0.5 and 10/100 is 0.1. Linear gain falls from 1 at the minimum to 0 at the maximum:
  // (100 - 55) / 90 is 0.5.
  const Case cases[] = {
      {AudioRolloff::Logarithmic, 0.0f, 1.0f},    {AudioRolloff::Logarithmic, 10.0f, 1.0f},
      {AudioRolloff::Logarithmic, 20.0f, 0.5f},   {AudioRolloff::Logarithmic, 100.0f, 0.1f},
      {AudioRolloff::Logarithmic, 1000.0f, 0.1f},  // held at its value at the maximum distance
      {AudioRolloff::Linear, 10.0f, 1.0f},        {AudioRolloff::Linear, 55.0f, 0.5f},
      {AudioRolloff::Linear, 100.0f, 0.0f},       {AudioRolloff::Linear, 1000.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DistanceGain(c.distance, 10.0f, 100.0f, c.rolloff), c.expected, 1e-6f) << c.distance;
  }
  // A distance that is not a number gives full gain, so NaN does not spread into the mixer.
  EXPECT_EQ(DistanceGain(std::nanf(""), 10.0f, 100.0f, AudioRolloff::Linear), 1.0f);
  // With the maximum raised to 10, the distance 50 is held at 10 and the gain is 10/10.
  EXPECT_EQ(DistanceGain(50.0f, 10.0f, 5.0f, AudioRolloff::Logarithmic), 1.0f) << "max below min acts as min";
}

TEST(DopplerFactor, RisesWhenClosingFallsWhenParting) {
  const glm::vec3 listener(0.0f), source(0, 0, 100);
  // With the source at z = 100 and the listener at the origin, motion towards -z closes the gap.
  // At a tenth of the speed of sound a closing source gives 1 / (1 - 0.1), a parting one 1 / (1 +
  // 0.1), and a listener moving towards the source 1 + 0.1.
  const float tenth = kSpeedOfSound * 0.1f;
  EXPECT_NEAR(DopplerFactor(source, {0, 0, -tenth}, listener, {}, 1.0f), 1.0f / 0.9f, 1e-5f);
  EXPECT_NEAR(DopplerFactor(source, {0, 0, tenth}, listener, {}, 1.0f), 1.0f / 1.1f, 1e-5f);
  EXPECT_NEAR(DopplerFactor(source, {}, listener, {0, 0, tenth}, 1.0f), 1.1f, 1e-5f);
  EXPECT_NEAR(DopplerFactor(source, {tenth, 0, 0}, listener, {}, 1.0f), 1.0f, 1e-5f)
      << "crossing, not closing";
  EXPECT_NEAR(DopplerFactor(source, {0, 0, -tenth}, listener, {}, 0.0f), 1.0f, 1e-6f) << "level 0 is off";
  // The level scales the speed, not the finished factor: half of 0.1 is 0.05, hence 1 / 0.95.
  EXPECT_NEAR(DopplerFactor(source, {0, 0, -tenth}, listener, {}, 0.5f), 1.0f / 0.95f, 1e-5f);
  // A camera jump reads as a huge speed for one frame; the factor stays sane.
  const float jump = DopplerFactor(source, {0, 0, -1e6f}, listener, {0, 0, 1e6f}, 1.0f);
  // Far above the speed of sound the plain formula would divide by a negative number, so the
  // result has to be bounded. It must still stay above 1, because the two are closing.
  EXPECT_LE(jump, 3.0f + 1e-4f);
  EXPECT_GT(jump, 1.0f);
}

// A world with one player and no audio system, so what these tests see comes from the player
// alone. The setup callback runs after the defaults are set and can override them, including
// playOnCreate.
struct SourceWorld {
  test::TestWorld world;
  AudioSource* source;

  explicit SourceWorld(const std::function<void(AudioSource&)>& setup = {})
      : world([&](Scene& scene) {
          auto& s = scene.CreateEntity("Speaker").AddComponent<AudioSource>();
          s.clip = test::Tone(440.0, 1.0);
          s.playOnCreate = false;
          if (setup) setup(s);
        }) {
    // The pointer is fetched once the world is built; the scene owns the component, so it is valid
    // only while the world and the entity live.
    source = world.GetScene().Find("Speaker")->GetComponent<AudioSource>();
  }
};

TEST(AudioSource, PlaysOnceOrLoopsOnRealTimeAtItsPitch) {
  {
    SourceWorld once;
    once.source->Play();
    // The two steps add up to 1.05 s, just past the end of the one-second clip. The tolerance of
    // 0.02 s leaves room for about one frame at 60 Hz.
    once.world.StepRealSeconds(0.5);
    EXPECT_TRUE(once.source->IsPlaying());
    EXPECT_NEAR(once.source->Time(), 0.5, 0.02);
    once.world.StepRealSeconds(0.55);
    EXPECT_FALSE(once.source->IsPlaying()) << "a one-second clip ends";
  }

  SourceWorld looping([](AudioSource& s) {
    s.loop = true;
    s.pitch = 2.0f;
  });
  looping.source->Play();
  looping.world.GetTime().SetTimeScale(0.0f);  // a paused game still plays its sounds
  looping.world.StepRealSeconds(0.75);
  EXPECT_TRUE(looping.source->IsPlaying());
  // The tolerance is doubled because at pitch 2 an error of one frame counts twice in clip time.
  EXPECT_NEAR(looping.source->Time(), 0.5, 0.04) << "1.5 s of clip at pitch 2, wrapped";
  // Stop also rewinds, so a later Play would begin at the start of the clip.
  looping.source->Stop();
  EXPECT_FALSE(looping.source->IsPlaying());
  EXPECT_EQ(looping.source->Time(), 0.0);
}

TEST(AudioSource, PlayOnCreateDisablingAndOneShots) {
  {
    SourceWorld w([](AudioSource& s) { s.playOnCreate = true; });
    EXPECT_TRUE(w.source->IsPlaying()) << "plays when enabled";
    // The one-shots last 0.2 s and 0.4 s, so after 0.3 s only the second is left. The null clip is
    // ignored and must not add an entry.
    w.source->PlayOneShot(test::Tone(880.0, 0.2));
    w.source->PlayOneShot(test::Tone(660.0, 0.4), 0.5f);
    w.source->PlayOneShot(nullptr);
    EXPECT_EQ(w.source->OneShots().size(), 2u);
    w.world.StepRealSeconds(0.3);
    EXPECT_EQ(w.source->OneShots().size(), 1u) << "the short one is done";
    // Disabling ends the main clip and drops the one-shots. Enabling starts the main clip again
    // because playOnCreate applies each time the player is enabled, not just the first.
    w.source->SetEnabled(false);
    EXPECT_FALSE(w.source->IsPlaying());
    EXPECT_TRUE(w.source->OneShots().empty());
    w.source->SetEnabled(true);
    EXPECT_TRUE(w.source->IsPlaying());
  }

  SourceWorld silent([](AudioSource& s) { s.clip = nullptr; });
  silent.source->Play();
  EXPECT_FALSE(silent.source->IsPlaying()) << "nothing to play";
}

// Member order matters: the audio system is declared after the world, so it is destroyed first,
// while the runtime it was given still exists. The audio system owns the backend, and the raw
// pointer is only for looking at it.
struct SystemWorld {
  test::TestWorld world;
  SilentAudioBackend* backend = nullptr;
  std::unique_ptr<AudioSystem> audio;
  AudioSource* source = nullptr;

  explicit SystemWorld(const std::function<void(AudioSource&)>& setup = {},
                       const SilentAudioBackendDesc& backendDesc = {}) {
    RenderlessCamera();
    auto owned = std::make_unique<SilentAudioBackend>(backendDesc);
    // The raw pointer has to be taken before the backend is moved into the audio system, which
    // leaves `owned` empty.
    backend = owned.get();
    audio = std::make_unique<AudioSystem>(world.GetRuntime(), std::move(owned));
    Entity& e = world.GetScene().CreateEntity("Speaker");
    source = &e.AddComponent<AudioSource>();
    source->clip = test::Tone(440.0, 1.0);
    source->playOnCreate = false;
    // Looping keeps a voice alive however long a test steps, and it brings in the fade from
    // silence that the gain checks allow for.
    source->loop = true;
    source->minDistance = 10.0f;
    source->maxDistance = 100.0f;
    if (setup) setup(*source);
  }
  // The camera serves as the listener. It is never moved from the origin, so a source's position
  // is also its offset from the listener.
  void RenderlessCamera() { world.GetScene().CreateEntity("Listener").AddComponent<Camera>(); }
  // Looks the voice up anew on each call, because a restart gives the source another voice id. The
  // result may be null, so tests assert it before reading through it.
  const SilentAudioBackend::VoiceState* Voice() { return backend->Voice(audio->VoiceOf(*source)); }
};

TEST(AudioSystem, VoicesFollowSourcesWithDistanceBusMuteAndMasterVolume) {
  SystemWorld w;
  // Constructing the audio system is enough to register it as a service of the runtime.
  EXPECT_EQ(w.world.GetRuntime().Service<AudioSystem>(), w.audio.get());
  w.world.StepFrames(1);
  EXPECT_EQ(w.backend->VoiceCount(), 0u) << "no voice until something plays";

  w.audio->SetBusGain(AudioBus::Effects, 0.5f);
  w.source->GetTransform().SetPosition({0, 0, 50});
  w.source->volume = 0.8f;
  w.source->Play();
  w.world.StepFrames(1);
  ASSERT_TRUE(w.Voice());
  EXPECT_TRUE(w.Voice()->playing);
  EXPECT_EQ(w.Voice()->params.gain, 0.0f) << "a loop starts from silence";
  w.world.StepFrames(1);
  // Bus gain, source volume and distance gain multiply: 0.5 * 0.8 * 10/50 is 0.08.
  EXPECT_NEAR(w.Voice()->params.gain, 0.5f * 0.8f * 10.0f / 50.0f, 1e-5f)
      << "and reaches its gain a frame later";
  EXPECT_TRUE(w.Voice()->params.loop);

  w.source->spatial = false;
  w.source->bus = AudioBus::Interface;
  w.world.StepFrames(1);
  EXPECT_NEAR(w.Voice()->params.gain, 0.8f, 1e-5f) << "2D sounds ignore distance; the interface bus is at 1";
  EXPECT_FALSE(w.Voice()->params.spatial);
  // Muting keeps the voice and sets its gain to 0, so the sound goes on from the right place when
  // unmuted.
  w.source->mute = true;
  w.world.StepFrames(1);
  EXPECT_EQ(w.Voice()->params.gain, 0.0f);
  w.source->mute = false;

  // The master volume is limited to 1 before it reaches the backend, so 1.7 arrives as 1.
  w.audio->SetMasterVolume(1.7f);
  EXPECT_EQ(w.backend->MasterGain(), 1.0f);
  w.audio->SetMasterVolume(0.25f);
  EXPECT_EQ(w.backend->MasterGain(), 0.25f);

  // A restart and a stop fade the old voice out instead of cutting it.
  const VoiceId first = w.audio->VoiceOf(*w.source);
  w.source->Play();
  w.world.StepFrames(1);
  const VoiceId second = w.audio->VoiceOf(*w.source);
  EXPECT_NE(second, first);
  ASSERT_TRUE(w.backend->Voice(first));
  EXPECT_EQ(w.backend->Voice(first)->params.gain, 0.0f);
  EXPECT_TRUE(w.backend->Voice(first)->playing) << "still sounding while it fades";
  w.source->Stop();
  w.world.StepFrames(1);
  // Id 0 means the source has no voice. The old one still exists in the backend until its fade is
  // over.
  EXPECT_EQ(w.audio->VoiceOf(*w.source), 0u);
  ASSERT_TRUE(w.backend->Voice(second));
  EXPECT_EQ(w.backend->Voice(second)->params.gain, 0.0f);
  // The extra 0.02 s covers a frame at 60 Hz, so the step that frees the voices falls inside the
  // wait.
  w.world.StepRealSeconds(AudioSystem::kFadeSeconds + 0.02);
  EXPECT_EQ(w.backend->VoiceCount(), 0u) << "faded voices are freed";

  w.source->Play();
  w.world.StepFrames(1);
  // After this the source pointer must not be used. One frame lets the audio system notice that
  // the player is gone, and the wait then covers the fade of its voice.
  w.world.GetRuntime().Destroy(w.source->GetEntity());
  w.world.StepFrames(1);
  w.world.StepRealSeconds(AudioSystem::kFadeSeconds + 0.02);
  EXPECT_EQ(w.backend->VoiceCount(), 0u) << "a destroyed source frees its voice";
}

// Nobody hears or reads a silent run's voices, so none are made; the players behave the same.
TEST(AudioSystem, ASilentRunMakesNoVoicesAndItsPlayersBehaveTheSame) {
  {
    test::TestWorld world;
    EXPECT_FALSE(AudioSystem::Create(world.GetRuntime(), {.silent = true})->Backend().IsObserved());
  }
  // Plain values copied out of the world, so the results can be compared after each run's runtime
  // has been destroyed.
  struct Run {
    std::size_t voices = 0;
    bool playing = false;
    double time = 0.0;
    std::size_t oneShots = 0;
  };
  const auto play = [](const SilentAudioBackendDesc& desc) {  // one runtime at a time
    SystemWorld w({}, desc);
    w.source->loop = false;
    w.source->Play();
    w.source->PlayOneShot(test::Tone(660.0, 0.3));
    // At 0.2 s neither the one-second clip nor the 0.3 s one-shot has ended, so both must show in
    // the results.
    w.world.StepRealSeconds(0.2);
    return Run{w.backend->VoiceCount(), w.source->IsPlaying(), w.source->Time(), w.source->OneShots().size()};
  };
  const Run read = play({}), unread = play({.readBack = false});
  EXPECT_GT(read.voices, 0u);
  EXPECT_EQ(unread.voices, 0u);
  EXPECT_TRUE(unread.playing);
  // Exact equality is right here: both runs take the same steps, and the player's clock must not
  // depend on whether the backend makes voices.
  EXPECT_EQ(unread.time, read.time);
  EXPECT_EQ(unread.oneShots, 1u);
}

TEST(AudioSystem, MovingSourcesShiftPitchByDoppler) {
  SystemWorld w([](AudioSource& s) { s.dopplerLevel = 1.0f; });
  const float speed = kSpeedOfSound * 0.1f;
  w.source->GetTransform().SetPosition({0, 0, 200});
  w.source->pitch = 1.5f;
  w.source->Play();
  // This frame lets the system take in the starting position, so the jump from the origin to z =
  // 200 does not count as motion in the frames that follow.
  w.world.StepFrames(1);
  for (int i = 0; i < 3; ++i) {
    // Moving a tenth of the speed of sound times the frame's length makes the measured speed
    // exactly a tenth, so pitch 1.5 becomes 1.5 / 0.9, about 1.67.
    w.source->GetTransform().Translate({0, 0, -speed * static_cast<float>(test::TestWorld::kFrameSeconds)},
                                       true);
    w.world.StepFrames(1);
  }
  EXPECT_NEAR(w.Voice()->params.pitch, 1.5f / 0.9f, 1e-3f);
  w.world.StepFrames(1);  // standing still again
  // The shift disappears in the first frame without motion, so the speed has to come from the last
  // frame alone and not from an average.
  EXPECT_NEAR(w.Voice()->params.pitch, 1.5f, 1e-4f);
}

// A silent source is still followed while it moves: the frame it starts, its pitch is shifted by
// that frame's motion, not by all the motion since it last played.
TEST(AudioSystem, ASourceStartedWhileMovingStartsAtItsDopplerPitch) {
  SystemWorld w([](AudioSource& s) { s.dopplerLevel = 1.0f; });
  const float step = kSpeedOfSound * 0.1f * static_cast<float>(test::TestWorld::kFrameSeconds);
  w.source->GetTransform().SetPosition({0, 0, 200});
  w.source->pitch = 1.5f;
  w.world.StepFrames(1);
  for (int i = 0; i < 3; ++i) {
    w.source->GetTransform().Translate({0, 0, -step}, true);
    // Play comes on the third move. If all three moves were charged to this one frame, the speed
    // would read as 0.3 of the speed of sound and the pitch as 1.5 / 0.7, about 2.14, where 1.67
    // is expected.
    if (i == 2) w.source->Play();
    w.world.StepFrames(1);
  }
  ASSERT_TRUE(w.Voice());
  EXPECT_NEAR(w.Voice()->params.pitch, 1.5f / 0.9f, 1e-3f);
}

TEST(AudioSystem, OneShotsGetVoicesOfTheirOwnUntilTheyEnd) {
  SystemWorld w([](AudioSource& s) { s.volume = 0.5f; });
  w.source->spatial = false;
  w.source->PlayOneShot(test::Tone(880.0, 0.1), 0.5f);
  w.world.StepFrames(1);
  // The main clip was never played, so the single voice belongs to the one-shot.
  ASSERT_EQ(w.backend->VoiceCount(), 1u);
  w.world.StepRealSeconds(0.2);
  EXPECT_EQ(w.backend->VoiceCount(), 0u);
}

TEST(AudioSystem, AClickIsHeardFromItsFirstSampleOnItsBusAndOutlivesItsPlayer) {
  SystemWorld w([](AudioSource& s) { s.spatial = false; });
  w.audio->SetBusGain(AudioBus::Voice, 0.5f);
  w.world.StepFrames(1);
  w.source->PlayOneShot(test::Tone(880.0, 0.3), 1.0f, AudioBus::Voice);
  // The shot was requested before this 0.1 s frame. Counting the frame as time already played
  // would start the voice a third of the way into its 0.3 s.
  w.world.StepFrames(1, 0.1);  // a slow frame
  ASSERT_EQ(w.backend->VoiceCount(), 1u);
  // Ids count up from 1, since 0 stands for no voice, and this is the first voice the backend has
  // made.
  const SilentAudioBackend::VoiceState* shot = w.backend->Voice(1);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->startOffset, 0.0f) << "the frame it was played in does not eat its start";
  // The gain is at its full value in the first frame: unlike a loop, a one-shot is not faded in,
  // which would dull a click.
  EXPECT_NEAR(shot->params.gain, 0.5f, 1e-5f) << "on the bus it was played on";
  // The button that played it loads another scene: the click still plays out.
  w.world.GetRuntime().Destroy(w.source->GetEntity());
  // Two frames are far shorter than what is left of the shot, so its voice must still be there. A
  // source's main voice would be fading out at this point.
  w.world.StepFrames(2);
  EXPECT_EQ(w.backend->VoiceCount(), 1u);
  w.world.StepRealSeconds(0.3);
  EXPECT_EQ(w.backend->VoiceCount(), 0u);
}

}  // namespace
}  // namespace sky
