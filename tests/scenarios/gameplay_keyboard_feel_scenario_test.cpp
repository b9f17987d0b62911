// The arrow keys fly the aircraft gently: a one-second tap of Up is a climb, not a loop.
#include "gameplay_world.h"

#include <glm/gtc/quaternion.hpp>

#include "content/level_builder.h"
#include "platform/physics/rigid_body.h"

namespace sky::test {
namespace {

struct TapCase {
  const char* name;
  float heightAboveGround;  // metres: below 100 a full stick asks for a steeper climb
};

class GameplayKeyboardFeelScenarioTest : public testing::TestWithParam<TapCase> {};

TEST_P(GameplayKeyboardFeelScenarioTest, AOneSecondTapOfUpIsAGentleClimbAndTheStickComesBack) {
  GameplayWorld w;
  w.Fly(0, 1);
  w.ContinueObjective();
  w.RealSeconds(5.0);  // past the start-in-air period
  AeroplaneController& plane = *w.Plane();
  const float cruise = plane.ForwardSpeed();
  Entity& aircraft = plane.GetEntity();
  const glm::vec3 north{0.0f, 0.0f, 1.0f};
  const glm::vec3 at{0.0f, SurfaceHeightAt(0.0f, -2500.0f) + GetParam().heightAboveGround, -2500.0f};
  aircraft.GetTransform().SetPosition(at);
  aircraft.GetTransform().SetRotation(glm::quatLookAtLH(north, glm::vec3(0, 1, 0)));
  auto* body = aircraft.GetComponent<RigidBody>();
  body->SetPosition(at);
  body->SetVelocity(north * cruise);
  body->SetAngularVelocity(glm::vec3(0.0f));
  w.RealSeconds(2.0);  // settled in level flight
  const float startHeight = aircraft.GetTransform().Position().y;

  float steepest = 0.0f;
  auto watch = [&](double seconds) {
    const double end = w.RealTime() + seconds;
    while (w.RealTime() < end) {
      w.Frames(1);
      steepest = std::max(steepest, -glm::degrees(plane.PitchAngle()));
    }
  };
  w.Device().BeginFrame();
  w.Device().SetKey(Key::Up, true);
  watch(1.0);
  w.Device().BeginFrame();
  w.Device().SetKey(Key::Up, false);
  watch(0.5);
  auto* joystick = w.GetRuntime().Service<JoystickAxes>();
  EXPECT_FLOAT_EQ(joystick->GetAxis("Vertical"), 0.0f) << "the stick is back at centre";
  watch(2.5);
  const float climbed = aircraft.GetTransform().Position().y - startHeight;
  EXPECT_GT(climbed, 5.0f) << "it climbs";
  EXPECT_LT(climbed, 60.0f) << "gently";
  EXPECT_LT(steepest, 25.0f) << "the nose stays well below vertical (degrees)";
}

INSTANTIATE_TEST_SUITE_P(Heights, GameplayKeyboardFeelScenarioTest,
                         testing::Values(TapCase{"low", 60.0f}, TapCase{"high", 300.0f}),
                         [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky::test
