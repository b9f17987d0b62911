/*
 * Plays the touch controls with simulated fingers and reads what they write to the input: the
 * stick to the joystick's axes, the hold button and the axis slider to the button input. Each test
 * builds its widgets in a UiTestWorld and runs a frame before the first press, so there is a
 * layout to hit. What the stick and the hold button write is read straight after the pointer call,
 * while rectangles and the slider's tie to its axis are read after another frame.
 */
#include "platform/ui/on_screen_controls.h"

#include <gtest/gtest.h>

#include "platform/ui/slider.h"
#include "support/ui/ui_test_world.h"

namespace sky {
namespace {

TEST(OnScreenJoystick, TheFingersOffsetFromTheCentreSetsTheJoystickAxesWithinTheUnitCircle) {
  test::UiTestWorld world;
  Entity& canvas = world.Canvas("Canvas");
  Entity& pad = world.Widget(canvas, "Stick", {0, 0}, {200, 200});  // radius 100 around (960, 540)
  pad.AddComponent<UiImage>();
  Entity& knob = world.Widget(pad, "Handle", {0, 0}, {60, 60});
  auto& stick = pad.AddComponent<OnScreenJoystick>();
  stick.handle = knob.GetComponent<UiRect>();
  world.Frame();

  world.Press({960 + 50, 540});
  EXPECT_NEAR(world.Joystick().GetAxis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_NEAR(world.Joystick().GetAxis("Vertical"), 0.0f, 1e-4f);
  world.MoveTo({960 + 3, 540 - 2});  // below the drag threshold: still followed
  EXPECT_NEAR(world.Joystick().GetAxis("Horizontal"), 0.03f, 1e-4f);
  EXPECT_NEAR(world.Joystick().GetAxis("Vertical"), 0.02f, 1e-4f) << "up the screen is +1";
  // 400 px is four radii, so the offset is cut to length 1 and the axis reads 1, not 4.
  world.MoveTo({960, 540 - 400});  // far outside: held on the rim
  EXPECT_NEAR(world.Joystick().GetAxis("Vertical"), 1.0f, 1e-4f);
  // The handle's rectangle is read after a new layout; its centre then sits one radius up, at 540
  // - 100 = 440.
  world.Frame();
  EXPECT_NEAR(knob.GetComponent<UiRect>()->ScreenBounds().Center().y, 440.0f, 0.01f);
  world.Release({960, 100});
  EXPECT_EQ(world.Joystick().GetAxis("Vertical"), 0.0f);
  EXPECT_EQ(stick.Value(), glm::vec2(0.0f));

  world.Press({960 - 100, 540});
  // No release is sent, so switching off alone has to bring the axis back from -1.
  pad.SetActive(false);  // the control layout is switched
  EXPECT_EQ(world.Joystick().GetAxis("Horizontal"), 0.0f) << "a hidden stick lets go";
}

TEST(AxisHoldButton, HoldsItsAxisAndButtonWhilePressedByAnyFinger) {
  test::UiTestWorld world;
  Entity& canvas = world.Canvas("Canvas");
  Entity& e = world.Widget(canvas, "Boost", {0, 0}, {200, 200});
  e.AddComponent<UiImage>();
  auto& hold = e.AddComponent<AxisHoldButton>();
  hold.axis = "Boost";
  hold.button = "Fire1";
  world.Frame();

  world.Press({960, 540}, 1);
  EXPECT_EQ(world.Buttons().GetAxis("Boost"), 1.0f);
  EXPECT_TRUE(world.Buttons().GetButton("Fire1"));
  world.Press({1000, 540}, 2);
  world.Release({1000, 540}, 2);
  EXPECT_EQ(world.Buttons().GetAxis("Boost"), 1.0f) << "the first finger still holds it";
  world.Release({1500, 540}, 1);  // slid off before lifting: still a release
  EXPECT_EQ(world.Buttons().GetAxis("Boost"), 0.0f);
  EXPECT_FALSE(world.Buttons().GetButton("Fire1"));

  world.Press({960, 540});
  e.SetActive(false);
  EXPECT_EQ(world.Buttons().GetAxis("Boost"), 0.0f) << "hiding a held button releases it";
  EXPECT_FALSE(hold.IsHeld());
}

TEST(AxisSlider, TheSliderAndItsAxisFollowEachOther) {
  test::UiTestWorld world;
  // Set before the slider exists, so the first frame has to carry the value from the axis to the
  // slider and not the other way round.
  world.Buttons().SetAxis("Speed", 1.0f);  // a level starting in the air opens the throttle
  Entity& canvas = world.Canvas("Canvas");
  Entity& e = world.Widget(canvas, "Throttle", {0, 0}, {400, 40});
  e.AddComponent<UiImage>();
  auto& slider = e.AddComponent<Slider>();
  e.AddComponent<AxisSlider>().axis = "Speed";
  world.Frame();
  EXPECT_EQ(slider.Value(), 1.0f) << "the slider shows what the level set";

  // The slider spans x 760..1160, so 100 px in is 100 / 400 = 0.25.
  world.Tap({760 + 100, 540});
  world.Frame();
  EXPECT_NEAR(world.Buttons().GetAxis("Speed"), 0.25f, 1e-4f);
  world.Buttons().SetAxis("Speed", 0.6f);
  world.Frame();
  EXPECT_NEAR(slider.Value(), 0.6f, 1e-4f);
}

}  // namespace
}  // namespace sky
