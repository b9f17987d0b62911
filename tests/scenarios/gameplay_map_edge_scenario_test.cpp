// Flown into the edge of the map at cruise, the aircraft is warned first, turned back towards
// the start without losing its speed, and told what happened.
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "content/hud_guidance.h"
#include "gameplay_world.h"
#include "platform/physics/rigid_body.h"

namespace sky::test {
namespace {

std::string Cue(GameplayWorld& w) {
  Entity* cue = w.Find("HUD/Controls/Cue");
  return cue && cue->ActiveInTree() ? w.Find("HUD/Controls/Cue/Text")->GetComponent<Text>()->text : "";
}

TEST(GameplayMapEdgeScenarioTest, TheTurnBackKeepsTheSpeedWithAWarningBeforeAndAMessageAfter) {
  GameplayWorld w;
  w.Fly(0, 1);  // learner level 2 starts in the air
  w.ContinueObjective();
  w.RealSeconds(5.0);  // past the start-in-air period: the flight model alone holds the speed
  AeroplaneController& plane = *w.Plane();
  Entity& aircraft = plane.GetEntity();
  auto* body = aircraft.GetComponent<RigidBody>();
  const float cruise = plane.ForwardSpeed();
  ASSERT_GT(cruise, 60.0f);

  // Eastwards at cruise, 1200 m short of the turn-back volume on the map's east side.
  const glm::vec3 east{1.0f, 0.0f, 0.0f};
  const glm::vec3 at{3200.0f, 400.0f, 300.0f};
  aircraft.GetTransform().SetPosition(at);
  aircraft.GetTransform().SetRotation(glm::quatLookAtLH(east, glm::vec3(0, 1, 0)));
  body->SetPosition(at);
  body->SetVelocity(east * cruise);
  body->SetAngularVelocity(glm::vec3(0.0f));

  bool warned = false;
  float before = 0.0f;
  ASSERT_TRUE(w.RunUntil(
      [&] {
        if (!plane.EndOfTerrainOnce) return true;
        before = plane.ForwardSpeed();
        warned = warned || Cue(w).rfind("Leaving the area", 0) == 0;
        return false;
      },
      20.0))
      << "the aircraft never reached the edge";
  EXPECT_TRUE(warned) << "a warning shows before the edge";
  EXPECT_LT(aircraft.GetTransform().Forward().x, 0.0f) << "turned back towards the start, west";

  float slowest = plane.ForwardSpeed();
  bool told = false, readZero = false;
  const double end = w.RealTime() + 3.0;
  while (w.RealTime() < end) {
    w.Frames(1);
    slowest = std::min(slowest, plane.ForwardSpeed());
    told = told || Cue(w).find("turned back") != std::string::npos;
    readZero = readZero || w.Game().SpeedText->text == "0.0 km/h";
  }
  EXPECT_FALSE(readZero) << "the speed read-out never shows a stop";
  EXPECT_GE(slowest, 0.9f * before) << "the speed is kept through the turn";
  EXPECT_TRUE(told) << "a message says what happened";
}

// The warning's look-ahead: when a point flying straight enters the nearest of the turn-back
// volumes, and nothing when it does not within the seconds asked about (the volumes too far to
// reach by then are not worked out, which must not lose one that is).
TEST(GameplayMapEdgeScenarioTest, SecondsToTheEdgeVolumesWithinALookAhead) {
  const std::vector<data::BoxVolume> edge = {
      {.centre = {0.0f, 0.0f, 1000.0f}, .size = {2000.0f, 400.0f, 100.0f}},
      {.centre = {1000.0f, 0.0f, 0.0f}, .size = {2000.0f, 400.0f, 100.0f}, .headingDegrees = 90.0f},
  };
  struct Case {
    const char* what;
    glm::vec3 point, velocity;
    float within;
    float seconds;  // < 0: none
  };
  const float never = std::numeric_limits<float>::infinity();
  for (const Case& c : std::vector<Case>{
           {"north wall ahead", {0, 0, 650}, {0, 0, 100}, 5.0f, 3.0f},
           {"just in reach", {0, 0, 450.5f}, {0, 0, 100}, 5.0f, 4.995f},
           {"beyond the look-ahead", {0, 0, 350}, {0, 0, 100}, 5.0f, -1.0f},
           {"far, no look-ahead", {0, 0, -9050}, {0, 0, 100}, never, 100.0f},
           {"east wall, turned", {500, 0, 0}, {50, 0, 0}, 10.0f, 9.0f},
           {"inside", {0, 0, 990}, {0, 0, 100}, 5.0f, 0.0f},
           {"flying away", {0, 0, 650}, {0, 0, -100}, 5.0f, -1.0f},
           {"standing still", {0, 0, 650}, {0, 0, 0}, 5.0f, -1.0f},
       }) {
    SCOPED_TRACE(c.what);
    const float seconds = HudGuidance::SecondsToVolumes(edge, c.point, c.velocity, c.within);
    if (c.seconds < 0.0f) {
      EXPECT_LT(seconds, 0.0f);
    } else {
      EXPECT_NEAR(seconds, c.seconds, 1e-3f);
    }
  }
  // A turned box reached at its corner, whose centre lies well beyond the look-ahead.
  const std::vector<data::BoxVolume> turned = {
      {.centre = {0.0f, 0.0f, 0.0f}, .size = {100.0f, 100.0f, 100.0f}, .headingDegrees = 45.0f}};
  EXPECT_NEAR(HudGuidance::SecondsToVolumes(turned, {170.0f, 0.0f, 0.0f}, {-100.0f, 0.0f, 0.0f}, 1.0f),
              (170.0f - 50.0f * std::sqrt(2.0f)) / 100.0f, 1e-3f);
}

}  // namespace
}  // namespace sky::test
