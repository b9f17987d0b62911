// Keyboard and gamepad bindings feeding the named axes.
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

// Sets raw device state, steps the world and reads the same axis names from both the button and
// the joystick layout, whose vertical signs are opposite.
class DeviceBindingsTest : public ::testing::Test {
protected:
  // Runs after the input system member has been built, so the device service is registered later
  // than the system that reads it.
  DeviceBindingsTest() { world.GetRuntime().SetService<DeviceInput>(&device); }
  float Buttons(const char* axis) { return input.Buttons().GetAxis(axis); }
  float Joystick(const char* axis) { return input.Joystick().GetAxis(axis); }
  // Does not call device.BeginFrame(), so a test that needs fresh press edges has to do that
  // itself.
  void Frame() { world.StepFrames(1); }
  // Long enough for a ramped key to bring the stick to full, or back to centre.
  void RampTime() { world.StepRealSeconds(1.05 / input.Bindings().response.keyRisePerSecond); }

  TestWorld world;
  DeviceInput device;
  InputSystem input{world.GetRuntime()};
};

// A key with the full value it should give its axis in each layout.
struct KeyCase {
  Key key;
  const char* axis;
  float buttonLayout;
  float joystickLayout;
};

class StickKeysTest : public DeviceBindingsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(StickKeysTest, KeyGivesTheSameSenseInBothLayoutsAndReleaseReturnsToZero) {
  // Only the state is set here; the axis moves while RampTime steps the world.
  device.SetKey(GetParam().key, true);
  RampTime();
  EXPECT_FLOAT_EQ(Buttons(GetParam().axis), GetParam().buttonLayout);
  EXPECT_FLOAT_EQ(Joystick(GetParam().axis), GetParam().joystickLayout);
  // The second ramp checks that the axis comes all the way back to zero in both layouts.
  device.SetKey(GetParam().key, false);
  RampTime();
  EXPECT_FLOAT_EQ(Buttons(GetParam().axis), 0.0f);
  EXPECT_FLOAT_EQ(Joystick(GetParam().axis), 0.0f);
}

// Up climbs: the pilot input reads the button layout's "Vertical" as is and negates the joystick's.
INSTANTIATE_TEST_SUITE_P(
    Keys, StickKeysTest,
    ::testing::Values(KeyCase{Key::Up, "Vertical", -1, 1}, KeyCase{Key::W, "Vertical", -1, 1},
                      KeyCase{Key::Down, "Vertical", 1, -1}, KeyCase{Key::S, "Vertical", 1, -1},
                      KeyCase{Key::Left, "Horizontal", -1, -1}, KeyCase{Key::A, "Horizontal", -1, -1},
                      KeyCase{Key::Right, "Horizontal", 1, 1}, KeyCase{Key::D, "Horizontal", 1, 1}));

// "Some key or pad button went down this frame" is kept beside the per-key edges: it must follow
// them, set by a press only and gone with the next frame's edges.
TEST(DeviceInput, AnyPressedFollowsThePerKeyEdgesOfTheFrame) {
  // Used on its own without a world, so frames start only where BeginFrame is called.
  DeviceInput device;
  EXPECT_FALSE(device.AnyKeyPressed());
  device.SetKey(Key::Space, true);
  device.SetGamepadButton(GamepadButton::South, true);
  EXPECT_TRUE(device.AnyKeyPressed());
  EXPECT_TRUE(device.AnyGamepadButtonPressed());
  // Starts a new frame: the edges go, but both inputs are still held, which is why reporting them
  // down again adds no press.
  device.BeginFrame();
  device.SetKey(Key::Space, true);  // still held: no new press
  device.SetGamepadButton(GamepadButton::South, true);
  EXPECT_FALSE(device.AnyKeyPressed());
  EXPECT_FALSE(device.AnyGamepadButtonPressed());
  device.SetKey(Key::Space, false);  // a release is no press
  EXPECT_FALSE(device.AnyKeyPressed());
  // After the release and a new frame, the same key counts as a fresh press.
  device.BeginFrame();
  device.SetKey(Key::Space, true);
  EXPECT_TRUE(device.AnyKeyPressed());
}

// The bindings skip a frame with no key held, so "some key held" must end with the last release
// however often a key is reported down.
TEST(DeviceInput, AnyHeldCountsEachKeyOnceAndEndsWithTheLastRelease) {
  DeviceInput device;
  EXPECT_FALSE(device.AnyKeyHeld());
  device.SetKey(Key::A, true);
  // A repeated report must not count twice, or the single release of A below would leave a key
  // held for good.
  device.SetKey(Key::A, true);
  device.SetKey(Key::Space, true);
  device.SetKey(Key::A, false);
  EXPECT_TRUE(device.AnyKeyHeld());
  device.SetKey(Key::Space, false);
  // A repeated release must not be counted either; the answer stays false.
  device.SetKey(Key::Space, false);
  EXPECT_FALSE(device.AnyKeyHeld());
}

TEST_F(DeviceBindingsTest, AHeldKeyRampsTheStickInAndAReleasedOneLetsItBackToCentre) {
  // Assigning the whole struct puts the fields not named here back to their defaults.
  input.Bindings().response = {.keyRisePerSecond = 0.5f, .keyReturnPerSecond = 2.0f};
  device.SetKey(Key::Right, true);
  world.StepRealSeconds(1.0);
  EXPECT_NEAR(Joystick("Horizontal"), 0.5f, 0.03f) << "half way after a second";
  device.SetKey(Key::Right, false);
  // The return runs at 2 a second, so an eighth of a second takes off 0.25.
  world.StepRealSeconds(0.125);
  EXPECT_NEAR(Joystick("Horizontal"), 0.25f, 0.03f) << "on its way back, four times as fast";
  device.SetKey(Key::Left, true);
  // The first 0.125 s brings the stick from 0.25 to centre at the return rate; the next 0.5 s at
  // the rise rate of 0.5 a second reaches -0.25.
  world.StepRealSeconds(0.125 + 0.5);
  EXPECT_NEAR(Joystick("Horizontal"), -0.25f, 0.03f) << "back through centre, then ramping the other way";
  device.SetKey(Key::Left, false);
  world.StepRealSeconds(0.5);
  EXPECT_FLOAT_EQ(Joystick("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(Buttons("Horizontal"), 0.0f);
}

TEST_F(DeviceBindingsTest, AGamepadStickHasADeadZoneAndACurve) {
  input.Bindings().response = {.padDeadZone = 0.2f, .padExponent = 2.0f};
  device.SetGamepadConnected(true);
  // 0.19 falls inside the dead zone. For 0.6 the rescaled travel is (0.6 - 0.2) / 0.8 = 0.5,
  // squared to 0.25; the sign is kept through the square, and full travel stays at 1.
  for (const auto& [raw, expected] : {std::pair{0.19f, 0.0f}, {0.6f, 0.25f}, {-0.6f, -0.25f}, {1.0f, 1.0f}}) {
    device.SetGamepadAxis(GamepadAxis::LeftX, raw);
    Frame();
    EXPECT_NEAR(Joystick("Horizontal"), expected, 1e-4f) << "stick at " << raw;
  }
}

TEST_F(DeviceBindingsTest, DeviceAxisIsTheDevicesOwnValueWhateverTheGameSetSince) {
  device.SetKey(Key::Up, true);
  device.SetKey(Key::Left, true);
  RampTime();
  // Stands for the game overwriting the axis while the key is held. DeviceAxis must still report
  // the key, with the joystick layout's sign, and give zero for a name nothing is bound to.
  input.Joystick().SetAxis("Vertical", 0.0f);
  EXPECT_FLOAT_EQ(input.DeviceAxis("Vertical"), 1.0f) << "up is +1";
  EXPECT_FLOAT_EQ(input.DeviceAxis("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(input.DeviceAxis("Unbound"), 0.0f);
}

TEST_F(DeviceBindingsTest, ActionKeysSetTheirAxes) {
  // Three keys cover five outputs: Left Shift sets both Boost and Throttle, Space sets AirBrakes
  // and the Fire1 button, and F sets Rocket.
  device.SetKey(Key::LeftShift, true);
  device.SetKey(Key::Space, true);
  device.SetKey(Key::F, true);
  // One frame is enough, because action keys go straight to full instead of ramping like the stick
  // keys.
  Frame();
  EXPECT_FLOAT_EQ(Buttons("Boost"), 1.0f);
  EXPECT_FLOAT_EQ(Buttons("Throttle"), 1.0f);
  EXPECT_FLOAT_EQ(Buttons("AirBrakes"), 1.0f);
  EXPECT_FLOAT_EQ(Buttons("Rocket"), 1.0f);
  EXPECT_TRUE(input.Buttons().GetButton("Fire1"));
  device.SetKey(Key::Space, false);
  Frame();
  EXPECT_FLOAT_EQ(Buttons("AirBrakes"), 0.0f);
  EXPECT_FALSE(input.Buttons().GetButton("Fire1"));
}

// The bindings write an axis only when the device's own value has changed, so a value set from
// elsewhere lasts until a key or stick really moves.
TEST_F(DeviceBindingsTest, OnlyChangesAreWrittenSoScriptsAndOnScreenControlsKeepTheirValues) {
  input.Buttons().SetAxis("Horizontal", 0.4f);  // an on-screen control
  Frame();
  EXPECT_FLOAT_EQ(Buttons("Horizontal"), 0.4f) << "no key was ever pressed";
  device.SetKey(Key::Right, true);
  RampTime();
  EXPECT_FLOAT_EQ(Buttons("Horizontal"), 1.0f);
  input.Buttons().SetAxis("Horizontal", 0.0f);  // the game resets the axes while the key is held
  // The ramp is already at full and the device value no longer changes, so the game's zero
  // survives both frames.
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(Buttons("Horizontal"), 0.0f) << "a held key has to be pressed again";
  device.SetKey(Key::Right, false);
  // The ramp must run back to zero before the second press, so that pressing again produces a
  // change to write.
  RampTime();
  device.SetKey(Key::Right, true);
  RampTime();
  EXPECT_FLOAT_EQ(Buttons("Horizontal"), 1.0f);
}

TEST_F(DeviceBindingsTest, GamepadStickWithDeadZoneAndKeysWinWhileHeld) {
  input.Bindings().response = {.padDeadZone = 0.15f, .padExponent = 1.0f};
  device.SetGamepadConnected(true);
  device.SetGamepadAxis(GamepadAxis::LeftX, 0.1f);
  device.SetGamepadAxis(GamepadAxis::LeftY, 1.0f);  // stick pushed up (the app makes up positive)
  Frame();
  // Asks whether the axis exists at all, since reading zero would not tell an untouched axis from
  // one written as zero.
  EXPECT_FALSE(input.Buttons().HasAxis("Horizontal")) << "inside the dead zone";
  EXPECT_FLOAT_EQ(Buttons("Vertical"), -1.0f);
  EXPECT_FLOAT_EQ(Joystick("Vertical"), 1.0f);
  // Down opposes the stick, which is still pushed fully up, so the sign shows which of the two
  // wins.
  device.SetKey(Key::Down, true);
  RampTime();
  EXPECT_FLOAT_EQ(Buttons("Vertical"), 1.0f);
  device.SetKey(Key::Down, false);
  // The axis settles on the stick's -1 rather than on zero, because the stick was never let go.
  RampTime();
  EXPECT_FLOAT_EQ(Buttons("Vertical"), -1.0f) << "back to the stick";
  device.SetGamepadButton(GamepadButton::RightShoulder, true);
  device.SetGamepadButton(GamepadButton::West, true);
  Frame();
  EXPECT_FLOAT_EQ(Buttons("Boost"), 1.0f);
  EXPECT_FLOAT_EQ(Buttons("Rocket"), 1.0f);
  // No release is reported for the stick or the shoulder button; losing the pad must clear them by
  // itself.
  device.SetGamepadConnected(false);
  Frame();
  EXPECT_FLOAT_EQ(Buttons("Vertical"), 0.0f);
  EXPECT_FLOAT_EQ(Buttons("Boost"), 0.0f);
}

// Speed is an accumulated value: the key raises it, the left trigger lowers it, and it stays where
// it was left.
TEST_F(DeviceBindingsTest, SpeedRampsAtHalfASecondWithinZeroToOne) {
  device.SetKey(Key::E, true);
  world.StepRealSeconds(1.0);
  EXPECT_NEAR(Buttons("Speed"), 0.5f, 0.02f);
  // Three seconds at 0.5 a second would make 1.5, so this checks the upper limit.
  world.StepRealSeconds(2.0);
  EXPECT_FLOAT_EQ(Buttons("Speed"), 1.0f);
  device.SetKey(Key::E, false);
  device.SetGamepadConnected(true);
  device.SetGamepadAxis(GamepadAxis::TriggerLeft, 1.0f);
  // Half a second of full trigger takes 0.25 off the full value.
  world.StepRealSeconds(0.5);
  EXPECT_NEAR(Buttons("Speed"), 0.75f, 0.02f);
  // Let go first, as a held trigger would go on lowering the value that the slider sets.
  device.SetGamepadAxis(GamepadAxis::TriggerLeft, 0.0f);
  input.Buttons().SetAxis("Speed", 0.3f);  // the on-screen slider
  Frame();
  EXPECT_FLOAT_EQ(Buttons("Speed"), 0.3f);
}

}  // namespace
}  // namespace sky::test
