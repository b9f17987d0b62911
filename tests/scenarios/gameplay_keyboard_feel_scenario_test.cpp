// The arrow keys fly the aircraft gently: a one-second tap of Up is a climb, not a loop.
#include <glm/gtc/quaternion.hpp>

#include "content/level_builder.h"
#include "gameplay_world.h"
#include "platform/physics/rigid_body.h"

namespace sky::test {
namespace {

// The two cases, 60 m and 300 m, lie on either side of the 100 m mark, so both stick responses
// must stay gentle.
struct TapCase {
  const char* name;
  float heightAboveGround;  // metres: below 100 a full stick asks for a steeper climb
};

class GameplayKeyboardFeelScenarioTest : public testing::TestWithParam<TapCase> {};

TEST_P(GameplayKeyboardFeelScenarioTest, AOneSecondTapOfUpIsAGentleClimbAndTheStickComesBack) {
  GameplayWorld w;
  Entity& aircraft = LevelFlight(w, GetParam().heightAboveGround);
  AeroplaneController& plane = *w.Plane();
  const float startHeight = aircraft.GetTransform().Position().y;

  float steepest = 0.0f;
  // Steps one frame at a time so that a short peak is not missed. PitchAngle is in radians and
  // negative with the nose up, hence the sign: -20 degrees counts as 20. The peak carries over all
  // three calls, so a nose still rising after the release counts too.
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
  // Four seconds after the press (1.0 + 0.5 + 2.5), so the limits of 5 and 60 m mean an average
  // climb between 1.25 and 15 m/s.
  const float climbed = aircraft.GetTransform().Position().y - startHeight;
  EXPECT_GT(climbed, 5.0f) << "it climbs";
  EXPECT_LT(climbed, 60.0f) << "gently";
  EXPECT_LT(steepest, 25.0f) << "the nose stays well below vertical (degrees)";
}

INSTANTIATE_TEST_SUITE_P(Heights, GameplayKeyboardFeelScenarioTest,
                         testing::Values(TapCase{"low", 60.0f}, TapCase{"high", 300.0f}),
                         [](const testing::TestParamInfo<TapCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sky::test
