/*
 * Plays short generated tones through the sound controller in a test world and checks which sounds
 * it starts, how its number and time spinners count, and how it formats times. A fixture builds a
 * scene with the controller, its clip arrays and a label; each test calls the controller, steps
 * frames or real seconds, then reads the label or the one-shots listed on the effect player. Those
 * lists hold what a test expects only while the clips still play, which is why the tones outlast
 * the measured moments. The last test needs no controller and covers the component that plays its
 * own entity's source.
 */
#include "audio/sound_controller.h"

#include <gtest/gtest.h>

#include "audio/audio_random.h"
#include "support/test_world.h"

namespace sky {
namespace {

using Clip = SoundController::IndividualSoundClip;
using Line = SoundController::PilotAffarmativeSound;

// Clips long enough (2 s) that every one-shot played during a test is still listed on the player.
AudioClipPtr Tone(const char* name) {
  // 88200 samples at 44100 per second in one channel make the 2 s; with two channels the same
  // samples would last only 1 s.
  return AudioClip::FromSamples(std::vector<std::int16_t>(88200, 1000), 44100, 1, name);
}

struct SoundFixture {
  SoundFixture() {
    Entity& e = world.GetScene().CreateEntity("Sound");
    controller = &e.AddComponent<SoundController>();
    // The order matters because sounds are picked by index: the star sound must find "star" at
    // index 2, and with five clips the value 5 is the first one past the end.
    for (const char* name : {"click", "tick", "star", "checkpoint", "reward"})
      controller->soundEffectClips.push_back(Tone(name));
    // Four clips make 0 to 3 the valid lines, with "copy" last at index 3.
    for (const char* name : {"gotit", "affirmative", "roger", "copy"})
      controller->PilotSounds.push_back(Tone(name));
    controller->backgroundMusicClips.push_back(Tone("music"));
    label = &world.GetScene().CreateEntity("Label").AddComponent<Text>();
  }
  std::vector<std::string> OneShotNames() const {
    std::vector<std::string> names;
    for (const auto& shot : controller->soundEffectSource->OneShots()) names.push_back(shot.clip->name);
    return names;
  }
  test::TestWorld world;
  SoundController* controller = nullptr;
  Text* label = nullptr;
};

TEST(SoundController, CreatesItsPlayersAndPlaysOnlyValuesInsideItsArrays) {
  SoundFixture f;
  ASSERT_TRUE(f.controller->backgroundMusicSource);
  EXPECT_TRUE(f.controller->backgroundMusicSource->loop);
  EXPECT_FLOAT_EQ(f.controller->backgroundMusicSource->volume, 0.55f);
  EXPECT_FALSE(f.controller->soundEffectSource->loop);

  f.controller->PlayStarSound();
  f.controller->PlayPilotSound(Line::CopyThat);
  // 4 is one past the last pilot clip; the two calls below try one value under and one over the
  // effect array.
  f.controller->PlayPilotSound(static_cast<Line>(4));
  f.controller->PlaySound(static_cast<Clip>(-1));
  f.controller->PlaySound(static_cast<Clip>(5));
  // Comparing the whole list proves both that the three outside values added nothing and that the
  // two valid sounds came in call order.
  EXPECT_EQ(f.OneShotNames(), (std::vector<std::string>{"star", "copy"}));

  f.controller->PlayMainMenuBackgroundMusic();
  EXPECT_TRUE(f.controller->backgroundMusicSource->IsPlaying());
  f.controller->StopBackgroundMusic();
  EXPECT_FALSE(f.controller->backgroundMusicSource->IsPlaying());
  f.controller->StopTypewriterSound();  // never started: nothing happens
}

TEST(SoundController, SpinNumberShowsRisingPaddedValuesThenExactlyTheTarget) {
  for (int target : {0, 5, 1234}) {
    SCOPED_TRACE(target);
    SoundFixture f;
    SeedAudioRandom(7);
    f.controller->StartTask(f.controller->SpinNumber(Ref<Text>(f.label), target));
    // Read before any frame is stepped, so the spin has to show its first value as soon as it is
    // started; the count of 71 below includes it.
    std::vector<std::string> shown{f.label->text};
    f.world.GetTime().SetTimeScale(0.0f);  // real-time sequence: runs while paused
    for (int i = 0; i < 100; ++i) {
      f.world.StepFrames(1);
      // Only changes are recorded, so frames that leave the text alone do not add to the count.
      if (shown.back() != f.label->text) shown.push_back(f.label->text);
    }
    // This has to be an assertion that stops the test, because the lines below index up to
    // shown[69].
    ASSERT_EQ(shown.size(), 71u) << "70 rising values, then the target";
    EXPECT_EQ(shown.front().size(), 3u) << "padded to three digits: " << shown.front();
    // Stops at index 69, since the target at index 70 may be lower than the last spin value, as
    // with 0 or 5.
    for (std::size_t i = 1; i < 70; ++i) EXPECT_LT(std::stoi(shown[i - 1]), std::stoi(shown[i]));
    // Counting up from 0 by ones would end at exactly 69, so the values must climb further than
    // that.
    EXPECT_GT(std::stoi(shown[69]), 69);
    // The target is shown without padding: 5 ends as "5", not "005".
    EXPECT_EQ(shown.back(), std::to_string(target));
    EXPECT_FALSE(f.controller->IsTypewriterPlaying());
  }
}

TEST(SoundController, FourSpinnersShareOneClickLoopThatStopsWithTheFirstToFinish) {
  SoundFixture f;
  Text& timeLabel = f.world.GetScene().CreateEntity("Time").AddComponent<Text>();
  SeedAudioRandom(3);
  // The fastest to finish; its target lies beyond any value the spin can show on the way (60 x 9 s).
  f.controller->StartTask(f.controller->SpinTime(Ref<Text>(&timeLabel), 4000.0f));
  // All three write to the same label, and share the target 10 so that its final text does not
  // depend on which one ends last.
  for (int i = 0; i < 3; ++i) f.controller->StartTask(f.controller->SpinNumber(Ref<Text>(f.label), 10));
  EXPECT_TRUE(f.controller->IsTypewriterPlaying());
  const auto ticks = [&] {
    int n = 0;
    // The comparison yields 0 or 1, so the sum counts the tick clips and ignores other one-shots.
    for (const auto& shot : f.controller->soundEffectSource->OneShots()) n += shot.clip->name == "tick";
    return n;
  };
  const int startTicks = ticks();  // each start clicks once at once
  // 0.05 s is shorter than both the 0.06 s time spin and the 0.07 s click interval, so no further
  // click is due yet.
  f.world.StepRealSeconds(0.05);
  EXPECT_EQ(ticks(), startTicks) << "the time spinner (60 steps of 0.001 s) is still running";
  f.world.StepRealSeconds(0.1);
  // By now 0.15 s have passed, which leaves room for clicks at 0.07 s and 0.14 s; four separate
  // loops could reach eight.
  EXPECT_LE(ticks() - startTicks, 2) << "one loop clicks every 0.07 s, not four";
  // 4000 s is 1 h, 6 min and 40 s, a text no earlier step can show, so reaching it means the time
  // spinner has ended.
  ASSERT_TRUE(f.world.RunUntil([&] { return timeLabel.text == "01:06:40"; }, 5.0));
  EXPECT_FALSE(f.controller->IsTypewriterPlaying()) << "the first spinner to end stops the shared loop";
  f.world.StepRealSeconds(2.0);
  EXPECT_EQ(f.label->text, "10") << "the others finish silently";
}

TEST(SoundController, FormatTime) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are cut, not rounded (59.9 gives 59), hours run on past 24 (90061 s gives 25:01:01),
  // and negative times show as zero.
  for (const Case& c : {Case{75, "00:01:15"}, Case{59.9f, "00:00:59"}, Case{3600, "01:00:00"},
                        Case{25 * 3600 + 61, "25:01:01"}, Case{0, "00:00:00"}, Case{-3, "00:00:00"}}) {
    EXPECT_EQ(SoundController::FormatTime(c.seconds), c.text) << c.seconds;
  }
}

TEST(PlaySound, PlaysTheEntitysPlayerOrNothing) {
  test::TestWorld world;
  Entity& boom = world.GetScene().CreateEntity("Boom");
  AudioSource& source = boom.AddComponent<AudioSource>();
  // With automatic playing off, only the Play call below can be what makes the source play.
  source.playOnCreate = false;
  source.clip = Tone("explosion");
  PlaySound& player = boom.AddComponent<PlaySound>();
  // This entity has no audio source, so its Play must return without doing anything.
  PlaySound& silent = world.GetScene().CreateEntity("Quiet").AddComponent<PlaySound>();
  world.StepFrames(1);
  player.Play();
  silent.Play();
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace sky
