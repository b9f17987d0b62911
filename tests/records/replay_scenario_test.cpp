// The last flight's replay from the result panel: it plays the flown path on real time from the
// chase or the orbit camera, pauses, runs at 0.5x, 1x and 2x, returns to the result panel, and
// "take over" starts a free flight from the replayed aircraft's pose and speed.
#include "gameplay/free_flying_level_manager.h"
#include "platform/camera/camera_brain.h"
#include "records/achievement_board.h"
#include "records/flight_records.h"
#include "records/flight_replay.h"
#include "records/take_over.h"
#include "stick_flight.h"

namespace sky::test {
namespace {

constexpr const char* kWatch = "ResultPanel/Background/WinButtons/Watch";
constexpr const char* kControls = "ReplayView/Bar/";

// Lesson 1 flown by the stick to the result panel's buttons.
void FlyLessonToTheResult(GameplayWorld& w) {
  ASSERT_TRUE(FlyByStickUntil(
      w, 0, 0,
      [&] {
        Entity* watch = w.Find(kWatch);
        return watch && watch->ActiveInTree();
      },
      500.0));
  w.Frames(2);
}

const VirtualCameraBase* LiveCamera(GameplayWorld& w) {
  auto brain = Find<CameraBrain>();
  return brain ? brain->ActiveVirtualCamera() : nullptr;
}

TEST(ReplayScenario, TheReplayPlaysTheFlownPathPausesChangesSpeedAndViewAndGoesBack) {
  GameplayWorld w;
  FlyLessonToTheResult(w);
  const FlightTape flown = Find<FlightRecords>()->LastFlight();
  ASSERT_GT(flown.Duration(), 10.0f);
  // The lesson starts on the ground: its take-off and its finish count.
  EXPECT_TRUE(AchievementBoard::IsUnlocked("first_take_off"));
  EXPECT_TRUE(AchievementBoard::IsUnlocked("first_lesson"));
  w.Press(kWatch);
  FlightReplay& replay = *Find<FlightReplay>();
  ASSERT_TRUE(replay.IsOpen());
  EXPECT_FALSE(w.Find("ResultPanel")->ActiveSelf()) << "the result gives way to the replay";
  w.Frames(2);
  EXPECT_EQ(LiveCamera(w), replay.LiveCamera().Get()) << "the chase camera shows the replay";

  const auto near = [&](float seconds) {
    return glm::distance(replay.Aircraft()->GetTransform().Position(), flown.PoseAt(seconds).position);
  };
  const float start = replay.Seconds();
  w.RealSeconds(2.0);
  EXPECT_NEAR(replay.Seconds() - start, 2.0f, 0.05f) << "1x runs on real time";
  EXPECT_LT(near(replay.Seconds()), 0.01f) << "the replayed aircraft is where the flight was";

  w.Press(std::string(kControls) + "Pause");
  const float paused = replay.Seconds();
  w.RealSeconds(1.0);
  EXPECT_FLOAT_EQ(replay.Seconds(), paused);
  w.Press(std::string(kControls) + "Speed");
  EXPECT_FLOAT_EQ(replay.Speed(), 2.0f);
  w.Press(std::string(kControls) + "Pause");
  float before = replay.Seconds();
  w.RealSeconds(1.0);
  EXPECT_NEAR(replay.Seconds() - before, 2.0f, 0.1f) << "2x";
  w.Press(std::string(kControls) + "Speed");
  EXPECT_FLOAT_EQ(replay.Speed(), 0.5f);
  before = replay.Seconds();
  w.RealSeconds(1.0);
  EXPECT_NEAR(replay.Seconds() - before, 0.5f, 0.05f) << "0.5x";
  EXPECT_LT(near(replay.Seconds()), 0.01f);

  w.Press(std::string(kControls) + "View");
  w.Frames(2);
  EXPECT_EQ(replay.CurrentView(), FlightReplay::View::Orbit);
  EXPECT_EQ(LiveCamera(w), replay.LiveCamera().Get()) << "the orbit camera shows the replay";

  w.Press(std::string(kControls) + "Close");
  EXPECT_FALSE(replay.IsOpen());
  EXPECT_TRUE(w.Find("ResultPanel")->ActiveSelf());
  EXPECT_FALSE(w.Find("ReplayView")->ActiveSelf());
  EXPECT_TRUE(w.Find(kWatch)->ActiveInTree()) << "the replay can be watched again";
}

TEST(ReplayScenario, TakeOverStartsAFreeFlightFromTheReplayedState) {
  GameplayWorld w;
  FlyLessonToTheResult(w);
  w.Press(kWatch);
  FlightReplay& replay = *Find<FlightReplay>();
  const FlightTape flown = Find<FlightRecords>()->LastFlight();
  // Well into the flight, where the aircraft is in the air.
  replay.Seek(flown.Duration() * 0.5f);
  w.Press(std::string(kControls) + "Pause");
  const float at = replay.Seconds();
  const TapePose pose = flown.PoseAt(at);
  const glm::vec3 velocity = flown.VelocityAt(at);
  ASSERT_GT(glm::length(velocity), 20.0f) << "the moment chosen is not in flight";
  w.Press(std::string(kControls) + "TakeOver");
  EXPECT_EQ(GameConstants::GetModeSelected(), -1) << "a free flight";
  // Until the new flight has taken the hand-over: at most a frame's physics steps after it.
  ASSERT_TRUE(w.RunUntil([] { return Find<FreeFlyingLevelManager>() && !PendingTakeOver(); }, 5.0));
  ASSERT_TRUE(Find<FreeFlyingLevelManager>()->aeroplane);
  AeroplaneController& plane = *Find<FreeFlyingLevelManager>()->aeroplane;
  const Transform& t = plane.GetTransform();
  EXPECT_LT(glm::distance(t.Position(), pose.position), glm::length(velocity) * 0.06f + 0.5f);
  EXPECT_GT(glm::dot(t.Forward(), pose.rotation * glm::vec3(0, 0, 1)), 0.99f);
  const glm::vec3 now = plane.GetEntity().GetComponent<RigidBody>()->Velocity();
  EXPECT_LT(glm::length(now - velocity), 0.1f * glm::length(velocity)) << "it flies on at the replayed speed";
  // The pilot has the stick: after a second it is still flying, not falling out of the sky.
  w.RealSeconds(1.0);
  EXPECT_FALSE(plane.IsAirplaneDestroyed());
}

}  // namespace
}  // namespace sky::test
