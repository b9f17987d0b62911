// Completion cinematics (their continue, chain and complete endings, a track and a spline racing to
// end them) and the race opponents' rubber-banding speeds.
#include <gtest/gtest.h>

#include "gameplay/game_manager.h"
#include "gameplay/level_manager.h"
#include "platform/scene/entity.h"
#include "story/dolly_speed_manager.h"
#include "story/level_complete_cutscene.h"
#include "story/object_position_checker.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

// Ends stages through LevelComplete and watches which cinematic is on, whether its bars show and
// whether the game has completed. A cinematic's end events decide what follows: with none the
// level completes, PlayNextCutScene runs the next cinematic, and
// LevelComepleteAfterCompleteCutscene flies another stage. LevelCompleteCutsceneCount keeps the
// place in the list between stages. The other tests cover race opponents: one speed step, the sign
// that tells whether the player is ahead, and both working together in a stepped world.
enum class Ending { Complete, Chain, Continue };

// A level with two completion cinematics on 30 m tracks flown at 30 m/s, ending as `ending` says.
class CinematicTest : public testing::Test {
protected:
  // Call this first in each test: the helpers below use the pointers it fills in, and these stay
  // valid only as long as world_ holds the scene.
  void Build(Ending ending) {
    world_ = std::make_unique<TestWorld>([&, ending](Scene& scene) {
      game_ = &scene.CreateEntity("GameManager").AddComponent<GameManager>();
      Entity& levelEntity = scene.CreateEntity("Level");
      level_ = &levelEntity.AddComponent<LevelManager>();
      // With no objective to dismiss and no completion delay, two frames are enough to be flying,
      // and a cinematic is on within 0.05 s of LevelComplete.
      level_->m_ShowObjective = false;
      level_->LevelCompleteDelayTime = 0.0f;
      for (int i = 0; i < 2; ++i) {
        Entity& c = scene.CreateEntity("Cinematic" + std::to_string(i), &levelEntity);
        auto& track = scene.CreateEntity("Track", &c).AddComponent<DollyTrack>();
        // Straight and unsmoothed, the track is exactly 30 m long, so a shot lasts one second; the
        // waits of 0.05 s and 1.1 s in the tests fall on either side of its end.
        track.waypoints = {{{0, 100, 0}, 0}, {{0, 100, 30}, 0}};
        track.smooth = false;
        Entity& plane = scene.CreateEntity("Plane", &c);
        plane.AddComponent<DollyCart>().updateMethod = DollyCart::UpdateMethod::Frame;
        Entity& bars = scene.CreateEntity("Bars", &c);
        // Hidden at first, so bars seen later were raised by the cinematic.
        bars.SetActive(false);
        auto& cutscene = c.AddComponent<LevelCompleteCutscene>();
        cutscene.Plane = &plane;
        cutscene.DollyTrack = &track;
        cutscene.CinematicBars = &bars;
        // The end events outlive this callback, so they capture the reference by value; capturing
        // the local by reference would dangle.
        Ref<LevelManager> level = level_;
        // Both cinematics get the event. After the last one there is no next to play, and that
        // same call then completes the level.
        if (ending == Ending::Chain) cutscene.m_OnEndEvent.push_back([level] { level->PlayNextCutScene(); });
        if (ending == Ending::Continue) {
          cutscene.m_OnEndEvent.push_back([level] { level->LevelComepleteAfterCompleteCutscene(); });
        }
        c.SetActive(false);
        cinematics_.push_back(&cutscene);
        // The order of this list is the order in which the cinematics play.
        level_->LevelCompleteCutscene.emplace_back(&c);
      }
    });
    world_->StepFrames(2);  // flying the first stage
  }

  bool On(int i) { return cinematics_[i]->GetEntity().ActiveSelf(); }
  bool Bars(int i) { return cinematics_[i]->CinematicBars->ActiveSelf(); }
  void Seconds(double s) { world_->StepRealSeconds(s); }

  std::unique_ptr<TestWorld> world_;
  GameManager* game_ = nullptr;
  LevelManager* level_ = nullptr;
  std::vector<LevelCompleteCutscene*> cinematics_;
};

TEST_F(CinematicTest, AStageEndPlaysItsCinematicUnderBarsAndTheLastOneCompletesTheLevel) {
  Build(Ending::Complete);
  level_->LevelComplete();
  Seconds(0.05);
  ASSERT_TRUE(On(0));
  EXPECT_TRUE(Bars(0));
  EXPECT_TRUE(level_->isCutscenePlaying);
  // Two flags share a name: game_->once turns true when the whole level is complete, level_->once
  // while a stage is flying.
  EXPECT_FALSE(game_->once);
  Seconds(1.1);  // 30 m at 30 m/s
  EXPECT_FALSE(On(0));
  EXPECT_FALSE(Bars(0)) << "the bars go with it";
  EXPECT_TRUE(game_->once) << "no end event: the level is complete";
  EXPECT_FALSE(On(1));
}

TEST_F(CinematicTest, ChainedCinematicsPlayInTurnThenTheLevelCompletes) {
  Build(Ending::Chain);
  level_->LevelComplete();
  // The first shot ends at about 1.0 s, so the second is some 0.2 s in; the further 1.1 s reaches
  // 2.3 s, past its end at about 2.0 s.
  Seconds(1.2);
  EXPECT_FALSE(On(0));
  EXPECT_TRUE(On(1)) << "the next one follows at once";
  EXPECT_FALSE(game_->once);
  Seconds(1.1);
  EXPECT_FALSE(On(1));
  EXPECT_TRUE(game_->once);
}

TEST_F(CinematicTest, AContinuedCinematicStartsTheNextStageAndItsEndPlaysTheNextOne) {
  Build(Ending::Continue);
  level_->LevelComplete();
  Seconds(1.2);
  EXPECT_FALSE(On(0));
  EXPECT_TRUE(level_->once) << "the second stage is flying";
  EXPECT_FALSE(level_->isCutscenePlaying);
  // One cinematic has been used up, so the next stage end takes entry 1. After the second the list
  // of two is exhausted, which is why the third stage end completes the level at once.
  EXPECT_EQ(level_->LevelCompleteCutsceneCount, 1);
  EXPECT_FALSE(game_->once);
  level_->LevelComplete();
  Seconds(0.05);
  EXPECT_TRUE(On(1)) << "the second stage's cinematic";
  Seconds(1.1);
  EXPECT_TRUE(level_->once) << "a third stage flies";
  EXPECT_FALSE(game_->once);
  level_->LevelComplete();
  Seconds(0.05);
  EXPECT_TRUE(game_->once) << "the third stage has no cinematic left: the level completes";
}

TEST_F(CinematicTest, ATrackAndASplineEndTheCinematicOnceWhicheverIsFirst) {
  Build(Ending::Chain);
  level_->LevelComplete();
  Seconds(0.05);
  // Called by hand about 0.05 s into a one-second track, so the spline comes first. The end event
  // must run once: a second run would raise the count to 2 and move on from cinematic 1 too soon.
  cinematics_[0]->SplineEnded();
  Seconds(0.05);
  EXPECT_FALSE(On(0));
  EXPECT_TRUE(On(1));
  Seconds(0.5);
  EXPECT_TRUE(On(1)) << "the first one's track ending later changes nothing";
  EXPECT_EQ(level_->LevelCompleteCutsceneCount, 1);
}

// One call of DollySpeedManager::Next: up is true when the player is ahead, and minSpeed may
// exceed maxSpeed, a band the function must still settle.
struct SpeedCase {
  const char* name;
  float speed;
  bool up;
  float minSpeed, maxSpeed;
  float expected;
};

class RaceSpeedTest : public testing::TestWithParam<SpeedCase> {};

TEST_P(RaceSpeedTest, OneStepSpeedsUpOrSlowsDownWithinTheBand) {
  const SpeedCase& c = GetParam();
  // Acceleration 10 over 0.02 s makes each step 0.2, so 100 becomes 100.2 or 99.8 before the band
  // is applied.
  EXPECT_FLOAT_EQ(DollySpeedManager::Next(c.speed, c.up, 10.0f, 0.02f, c.minSpeed, c.maxSpeed), c.expected);
}

// The upside-down band of 50 to 30 fixes the order of the limits. From 40 the step gives 39.8,
// below the minimum, so the result is 50 and is not then cut to 30. From 60 it gives 60.2, which
// passes the minimum and is cut to 30. From rest, 0.2 is lifted straight to 50.
INSTANTIATE_TEST_SUITE_P(
    Band, RaceSpeedTest,
    testing::Values(SpeedCase{"FirstStepReachesTheMinimum", 0.0f, true, 50.0f, 150.0f, 50.0f},
                    SpeedCase{"PlayerAheadSpeedsUp", 100.0f, true, 50.0f, 150.0f, 100.2f},
                    SpeedCase{"PlayerBehindSlowsDown", 100.0f, false, 50.0f, 150.0f, 99.8f},
                    SpeedCase{"HeldAtTheMaximum", 150.0f, true, 50.0f, 150.0f, 150.0f},
                    SpeedCase{"HeldAtTheMinimum", 50.0f, false, 50.0f, 150.0f, 50.0f},
                    SpeedCase{"MaximumBelowMinimumBelowGivesTheMinimum", 40.0f, false, 50.0f, 30.0f, 50.0f},
                    SpeedCase{"MaximumBelowMinimumOtherwiseGivesTheMaximum", 60.0f, true, 50.0f, 30.0f,
                              30.0f}),
    [](const testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST(ObjectPositionCheckerTest, ThePlayerAheadBehindOrAbreastOfTheOpponent) {
  const glm::vec3 self{0, 100, 0}, forward{0, 0, 1};
  // Only the distance along forward counts: the offset (10, 0, 50) gives 50 and so 1, and (-10,
  // -10, -5) gives -5 and so -1. A purely sideways offset gives 0, and so does one of a millionth
  // of a metre, although it points ahead.
  EXPECT_EQ(ObjectPositionChecker::Side(self, forward, {10, 100, 50}), 1);
  EXPECT_EQ(ObjectPositionChecker::Side(self, forward, {-10, 90, -5}), -1);
  EXPECT_EQ(ObjectPositionChecker::Side(self, forward, {30, 100, 0}), 0) << "abreast: keep as before";
  EXPECT_EQ(ObjectPositionChecker::Side(self, forward, self + glm::vec3(0, 0, 1e-6f)), 0)
      << "too close to tell";
}

// An opponent on a straight track with the player a given way ahead of or behind it.
TEST(RubberBandTest, AnOpponentClosesOnALeaderAndWaitsForAStraggler) {
  // The player stands still at 8000 m or 4700 m. At 130 m/s for 10 s the opponent covers at most
  // 1300 m from 5000 m, so it cannot pass the leader and flip the answer.
  for (const float playerAhead : {3000.0f, -300.0f}) {
    SCOPED_TRACE(playerAhead);
    DollySpeedManager* speed = nullptr;
    TestWorld world([&](Scene& scene) {
      auto& track = scene.CreateEntity("Track").AddComponent<DollyTrack>();
      track.waypoints = {{{0, 100, 0}, 0}, {{0, 100, 20000}, 0}};
      track.smooth = false;
      Entity& opponent = scene.CreateEntity("Opponent");
      opponent.AddComponent<DollyCart>().track = &track;
      speed = &opponent.AddComponent<DollySpeedManager>();
      speed->minSpeed = 100.0f;
      speed->maxSpeed = 130.0f;
      // Climbing from 100 to 130 at 6 per second takes 5 s, well within the 10 s stepped below.
      speed->acceleration = 6.0f;
      // Set by hand, since this scene has no race level to start the race.
      speed->StartRace = true;
      Entity& player = scene.CreateEntity("Player");
      player.GetTransform().localPosition = {0, 100, 5000 + playerAhead};
      opponent.AddComponent<ObjectPositionChecker>().otherObject = &player;
      opponent.GetComponent<DollyCart>()->position = 5000.0f;
    });
    world.StepGameSeconds(10.0);
    if (playerAhead > 0) {
      EXPECT_NEAR(speed->speed, 130.0f, 0.5f) << "at the top of its band";
    } else {
      EXPECT_NEAR(speed->speed, 100.0f, 0.5f) << "at the bottom of its band";
    }
  }
}

}  // namespace
}  // namespace sky::test
