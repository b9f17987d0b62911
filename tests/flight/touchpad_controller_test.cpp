// The touch-pad handle follows the keyboard and gamepad while pressed, inside half the pad.
#include "flight/touchpad_controller.h"

#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

// Drives a touch pad with simulated arrow keys and checks where its handle goes. The keys act
// through the input system, and the pad moves the handle each frame only between OnPointerDown and
// OnPointerUp. Releasing puts the handle back in the centre at once, without a frame, even while
// the keys are still held.
TEST(TouchpadControllerTest, HandleFollowsTheDeviceAxesWithinHalfThePadAndCentresOnRelease) {
  TestWorld world([](Scene& scene) {
    Entity& canvas = scene.CreateEntity("Hud");
    canvas.AddComponent<UiRect>();
    canvas.AddComponent<UiLayer>();
    Entity& pad = scene.CreateEntity("Pad", &canvas);
    pad.AddComponent<UiRect>().SetAnchor({0.5f, 0.5f}, {200, 200});
    Entity& knob = scene.CreateEntity("Handle", &pad);
    auto& handle = knob.AddComponent<UiRect>();
    handle.SetAnchor({0.5f, 0.5f}, {50, 50});
    auto& touchpad = pad.AddComponent<TouchpadController>();
    touchpad.handle = &handle;
    touchpad.sensitivity = 10.0f;
  });
  DeviceInput device;
  world.GetRuntime().SetService<DeviceInput>(&device);
  InputSystem input(world.GetRuntime());
  UiSystem ui(world.GetRuntime());
  auto& touchpad = *world.GetScene().Find("Hud/Pad")->GetComponent<TouchpadController>();
  UiRect& handle = *touchpad.handle;
  // The pad's size is needed before the handle moves, since the handle's range is taken from it.
  world.StepFrames(1);  // laid out

  device.SetKey(Key::Right, true);
  world.StepRealSeconds(3.0);  // the keys ramp the stick to full
  EXPECT_EQ(handle.anchoredPosition, glm::vec2(0, 0)) << "not touched: the handle stays";
  touchpad.OnPointerDown({});
  EXPECT_TRUE(touchpad.isTouching);
  world.StepFrames(3);
  // Each frame adds the axis times the sensitivity: 3 frames * 1 * 10 = 30.
  EXPECT_FLOAT_EQ(handle.anchoredPosition.x, 30.0f);
  world.StepFrames(20);
  // 23 frames would carry it to 230 without the limit; half of the 200 wide pad is 100.
  EXPECT_FLOAT_EQ(handle.anchoredPosition.x, 100.0f) << "held on the circle of half the pad's width";
  device.SetKey(Key::Up, true);
  world.StepFrames(20);
  // The limit applies to the length of the offset and not to x and y separately, so a diagonal
  // cannot reach further than a straight push.
  EXPECT_NEAR(glm::length(handle.anchoredPosition), 100.0f, 1e-3f);
  EXPECT_GT(handle.anchoredPosition.y, 0.0f) << "up moves it up";
  touchpad.OnPointerUp({});
  EXPECT_FALSE(touchpad.isTouching);
  EXPECT_EQ(handle.anchoredPosition, glm::vec2(0, 0));
}

}  // namespace
}  // namespace sky::test
