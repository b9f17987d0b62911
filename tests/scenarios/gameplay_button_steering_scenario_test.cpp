// The arrow buttons fly like the stick held part-way: two seconds of UP is a climb, not a loop.
#include <glm/gtc/quaternion.hpp>

#include "content/level_builder.h"
#include "gameplay_world.h"
#include "platform/physics/rigid_body.h"

namespace sky::test {
namespace {

// Flies the same manoeuvre with the stick and with the UP button and compares the climbs.
// ClimbFrom runs the hold and release callbacks it is given and returns the height gained and the
// steepest nose-up angle. Each flight has its own world and begins with LevelFlight at the same
// argument, so the results differ only by the control used. The half and full stick flights come
// first and set the limits for the button.
struct Climb {
  float metres = 0.0f;
  float steepestDegrees = 0.0f;
};

// Two seconds of `hold` each frame, then three of letting go.
Climb ClimbFrom(GameplayWorld& w, Entity& aircraft, const std::function<void()>& hold,
                const std::function<void()>& release) {
  AeroplaneController& plane = *w.Plane();
  const float start = aircraft.GetTransform().Position().y;
  Climb climb;
  auto watch = [&](double seconds, const std::function<void()>& each) {
    // Timed on the real clock, one frame at a time, so the angle is sampled after each frame.
    const double end = w.RealTime() + seconds;
    while (w.RealTime() < end) {
      if (each) each();
      w.Frames(1);
      // Nose-up pitch is negative here, so -30 degrees counts as 30; since the field starts at 0,
      // diving leaves it unchanged.
      climb.steepestDegrees = std::max(climb.steepestDegrees, -glm::degrees(plane.PitchAngle()));
    }
  };
  watch(2.0, hold);
  release();
  watch(3.0, nullptr);
  // Measured after the three seconds of letting go, so height still gained after the release is
  // included.
  climb.metres = aircraft.GetTransform().Position().y - start;
  return climb;
}

Climb StickClimb(float deflection) {
  GameplayWorld w;
  Entity& aircraft = LevelFlight(w, 300.0f);
  EXPECT_EQ(w.Game().isJoystickOrButton, 0) << "the stick layout is on screen";
  auto* joystick = w.GetRuntime().Service<JoystickAxes>();
  return ClimbFrom(
      w, aircraft, [&] { joystick->SetAxis("Vertical", deflection); },
      [&] { joystick->SetAxis("Vertical", 0.0f); });
}

TEST(GameplayButtonSteeringScenarioTest, HoldingUpClimbsLikeTheStickHeldHalfway) {
  const Climb stick = StickClimb(0.5f);
  const Climb fullStick = StickClimb(1.0f);

  GameplayWorld w;
  Entity& aircraft = LevelFlight(w, 300.0f);
  w.Press("HUD/Controls/Buttons/Layout");
  ASSERT_EQ(w.Game().isJoystickOrButton, 1) << "the button layout is on screen";
  Entity* up = w.Find("HUD/Controls/ButtonControl/Climb");
  ASSERT_NE(up, nullptr);
  const glm::vec2 centre = up->GetComponent<UiRect>()->ScreenBounds().Center();
  auto pointer = [&](PointerEvent::Kind kind) {
    w.Device().BeginFrame();
    w.Device().PushPointer({kind, 0, centre});
  };
  bool pressed = false;
  const Climb buttons = ClimbFrom(
      w, aircraft,
      [&] {
        // The hold callback runs every frame but presses once; the finger then stays down until
        // the release callback lifts it.
        if (!pressed) pointer(PointerEvent::Kind::Down);
        pressed = true;
      },
      [&] { pointer(PointerEvent::Kind::Up); });
  EXPECT_FLOAT_EQ(w.Buttons().GetAxis("Vertical"), 0.0f) << "UP let go";

  EXPECT_GT(stick.metres, 10.0f) << "the stick held halfway climbs";
  // The margin is a quarter of the stick's climb: if the stick gains 40 m, UP may gain 30 to 50 m.
  EXPECT_NEAR(buttons.metres, stick.metres, 0.25f * stick.metres)
      << "UP climbed " << buttons.metres << " m, the stick held halfway " << stick.metres << " m";
  EXPECT_NEAR(buttons.steepestDegrees, stick.steepestDegrees, 5.0f);
  EXPECT_LT(buttons.metres, 0.75f * fullStick.metres)
      << "UP is not a full pull (" << fullStick.metres << " m)";
}

}  // namespace
}  // namespace sky::test
