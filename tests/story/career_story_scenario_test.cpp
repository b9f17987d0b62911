// Career levels in the real gameplay scene with their story: a passenger flight from its briefing
// (skipped, or left to run) through its completion shot to the result, and a race that stays close
// for a slow pilot and is won by a good one.
#include <fmt/format.h>

#include "content/story_data.h"
#include "gameplay_world.h"
#include "platform/audio/audio_source.h"
#include "story/dolly_speed_manager.h"
#include "story/typewriter_effect.h"

namespace sky::test {
namespace {

bool Shown(GameplayWorld& w, const std::string& path) {
  Entity* e = w.Find(path);
  return e && e->ActiveInTree();
}

TEST(CareerStoryScenarioTest, ASkippedBriefingThenTheFlightThenItsCompletionShotThenTheResult) {
  GameplayWorld w;
  GameConstants::SetPickAndDropLevelSelected(0);
  w.Fly(1, 0);
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "DialogueBox/Card/Skip"); }, 5.0));
  EXPECT_TRUE(w.Level()->isCutscenePlaying) << "the briefing holds the flight";
  w.Frames(1);
  w.Press("DialogueBox/Card/Skip");
  EXPECT_FALSE(Shown(w, "DialogueBox"));
  w.ContinueObjective();
  w.Autopilot();
  const std::string shot = "Level 1-1/Cinematics/Cinematic 0";
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, shot + "/Bars"); }, 200.0)) << "no completion shot";
  EXPECT_FALSE(w.Level()->AirPlane->ActiveSelf()) << "the flown aircraft makes way for its double";
  EXPECT_FALSE(Shown(w, "ResultPanel"));
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "RewardPanel") || Shown(w, "ResultPanel"); }, 15.0));
  EXPECT_FALSE(Shown(w, shot)) << "the shot ended and put its bars away";
  // A career flight's result counts up, then the game goes back to free flight.
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "ResultPanel"); }, 30.0));
  EXPECT_TRUE(w.Scoring().isWinOrLose);
}

TEST(CareerStoryScenarioTest, ABriefingLeftToRunTypesEveryLineAndHandsOverToTheObjective) {
  GameplayWorld w;
  GameConstants::SetPickAndDropLevelSelected(0);
  w.Fly(1, 0);
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "Level 1-1/Intro/Speech/ControllerPanel"); }, 5.0));
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "Level 1-1/Intro/Speech/PilotPanel"); }, 15.0))
      << "the pilot answers once the controller's line has advanced by itself";
  EXPECT_FALSE(Shown(w, "Level 1-1/Intro/Speech/ControllerPanel"));
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "ObjectivePanel"); }, 15.0));
  EXPECT_FALSE(Shown(w, "DialogueBox"));
  EXPECT_FALSE(Shown(w, "Level 1-1/Intro"));
}

// Every briefing line is spoken: its clip loads, and it has finished before the line, typed at the
// default speed, advances by itself.
TEST(CareerStoryScenarioTest, EveryBriefingLineHasASpokenClipThatEndsBeforeTheLineMovesOn) {
  const StoryData& story = StoryData::Shared();
  ASSERT_FALSE(story.levels.empty());
  int lines = 0;
  for (const auto& [key, level] : story.levels) {
    for (const DialogueLine& line : level.dialogue) {
      SCOPED_TRACE(line.text);
      ++lines;
      ASSERT_FALSE(line.clip.empty()) << "a briefing line without a clip";
      AudioClipPtr clip;
      ASSERT_NO_THROW(clip = AudioClip::Load(line.clip));
      ASSERT_FALSE(clip->Samples().empty());
      const TypewriterEffect typing;
      const double advancesAfter =
          static_cast<double>(line.text.size() + 1) * typing.delay + TypewriterEffect::kAutoAdvanceSeconds;
      EXPECT_LT(clip->LengthSeconds(), advancesAfter) << line.clip;
    }
  }
  EXPECT_GT(lines, 0);
}

TEST(CareerStoryScenarioTest, ABriefingLineSpeaksWhileItTypesAndNextOrSkipStopsIt) {
  // A passenger flight's briefing goes off when skipped; a race's stays on for its countdown.
  for (const int mode : {1, 4}) {
    SCOPED_TRACE(mode);
    GameplayWorld w;
    GameConstants::SetPickAndDropLevelSelected(0);
    GameConstants::SetRacingLevelSelected(0);
    w.Fly(mode, 0);
    const std::string intro = fmt::format("Level {}-1/Intro", mode);
    const std::vector<DialogueLine>& lines = StoryData::Shared().Find(mode, 0)->dialogue;
    ASSERT_GE(lines.size(), 2u);
    ASSERT_TRUE(w.RunUntil([&] { return Shown(w, intro + "/Speech/ControllerPanel"); }, 5.0));
    Entity* voiceEntity = w.Find(intro + "/Voice");
    ASSERT_NE(voiceEntity, nullptr);
    const auto* voice = voiceEntity->GetComponent<AudioSource>();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->bus, AudioBus::Voice);
    EXPECT_TRUE(voice->IsPlaying()) << "the first line speaks as it starts typing";
    EXPECT_EQ(voice->clip, AudioClip::Load(lines[0].clip));
    w.Frames(1);
    w.Press("DialogueBox/Card/Next");
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(voice->clip, AudioClip::Load(lines[1].clip)) << "next cuts the line off for the following one";
    w.Press("DialogueBox/Card/Skip");
    EXPECT_FALSE(voice->IsPlaying()) << "skipping silences the briefing";
  }
}

// The gap from the player to the nearest opponent, metres.
float NearestGap(GameplayWorld& w) {
  float nearest = 1e9f;
  const glm::vec3 at = w.Plane()->GetEntity().GetTransform().Position();
  for (const Ref<Entity>& rival : w.Level()->OtherAirPlanes) {
    if (rival && rival->ActiveInTree())
      nearest = std::min(nearest, glm::distance(at, rival->GetTransform().Position()));
  }
  return nearest;
}

TEST(CareerStoryScenarioTest, ASlowPilotStillSeesTheRivalsCloseAndAGoodOneWins) {
  float slowGap = 0.0f;
  for (const float speed : {0.55f, 1.0f}) {
    SCOPED_TRACE(speed);
    GameplayWorld w;
    GameConstants::SetRacingLevelSelected(0);
    w.Fly(4, 0);
    w.Autopilot(DemoPilot::Mode::Stick).speed = speed;
    if (speed < 1.0f) {
      ASSERT_TRUE(w.RunUntil([&] { return w.Level()->once && !w.Level()->isCutscenePlaying; }, 40.0));
      w.RealSeconds(35.0);
      slowGap = NearestGap(w);
      for (const Ref<Entity>& rival : w.Level()->OtherAirPlanes) {
        const auto* band = rival->GetComponent<DollySpeedManager>();
        ASSERT_NE(band, nullptr);
        EXPECT_LT(band->speed, band->minSpeed + 0.5f) << "a rival ahead waits at the bottom of its band";
      }
      EXPECT_LT(slowGap, 900.0f) << "the rivals stay in sight";
      continue;
    }
    ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "ResultPanel"); }, 300.0));
    EXPECT_TRUE(w.Scoring().isWinOrLose) << "a good pilot wins the race";
  }
}

}  // namespace
}  // namespace sky::test
