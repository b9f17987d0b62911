// Named axes and buttons.
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

TEST(VirtualAxesTest, AxesKeepTheirValueAndUnknownAxesReadZero) {
  VirtualAxes axes;
  // The read comes before HasAxis on purpose: asking for an unknown axis gives 0 and must not
  // create it.
  EXPECT_FLOAT_EQ(axes.GetAxis("Speed"), 0.0f);
  EXPECT_FALSE(axes.HasAxis("Speed"));
  axes.SetAxis("Speed", 0.75f);
  axes.SetAxis("Horizontal", -1.0f);
  EXPECT_FLOAT_EQ(axes.GetAxis("Speed"), 0.75f);
  EXPECT_FLOAT_EQ(axes.GetAxis("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(axes.GetAxis("horizontal"), 0.0f) << "names are exact";
}

// A press changes the held state at once, but its edge waits for the next frame to start and lasts
// for that one frame.
TEST(VirtualAxesTest, ButtonPressIsSeenForTheWholeNextFrame) {
  TestWorld world;
  InputSystem input(world.GetRuntime());
  // The InputSystem has to be built first, since its constructor installs the service dereferenced
  // here.
  VirtualAxes& axes = *world.GetRuntime().Service<VirtualAxes>();
  axes.SetButtonDown("Fire1");
  axes.SetButtonDown("Fire1");  // a second press while held is no new press
  EXPECT_TRUE(axes.GetButton("Fire1"));
  EXPECT_FALSE(axes.GetButtonDown("Fire1")) << "not before the next frame starts";
  world.StepFrames(1);
  EXPECT_TRUE(axes.GetButtonDown("Fire1"));
  world.StepFrames(1);
  EXPECT_FALSE(axes.GetButtonDown("Fire1"));
  EXPECT_TRUE(axes.GetButton("Fire1"));
  // The release follows the same path: its edge is checked after the next frame has started.
  axes.SetButtonUp("Fire1");
  world.StepFrames(1);
  EXPECT_TRUE(axes.GetButtonUp("Fire1"));
  EXPECT_FALSE(axes.GetButton("Fire1"));
}

TEST(InputSystemTest, InstallsItsServicesAndRemovesThemWhenGone) {
  TestWorld world;
  {
    // The inner scope destroys the input system while the runtime lives on, so the removal can be
    // observed.
    InputSystem input(world.GetRuntime());
    EXPECT_EQ(world.GetRuntime().Service<VirtualAxes>(), &input.Buttons());
    EXPECT_EQ(world.GetRuntime().Service<JoystickAxes>(), &input.Joystick());
    world.StepFrames(2);  // no DeviceInput service: only the button edges move on
  }
  EXPECT_EQ(world.GetRuntime().Service<VirtualAxes>(), nullptr);
  // A frame run after the removal must get by without the destroyed system.
  world.StepFrames(1);
}

}  // namespace
}  // namespace sky::test
