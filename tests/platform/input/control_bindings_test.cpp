// The controls table: defaults, rebinding with swaps, the settings file's form, the capture of a
// new key or button, and the rebinding reaching the device bindings and the player's stick settings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/input/input_system.h"
#include "platform/input/key_names.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

using K = Key;
using B = GamepadButton;

// Key::Count and GamepadButton::Count stand for an empty slot throughout these tests.
TEST(ControlBindings, DefaultsAreTheControlsTable) {
  const ControlBindings c = ControlBindings::Defaults();
  struct Row {
    const char* action;
    Key first, second;
    GamepadButton pad;
  };
  // Escape appears under both pause and back, which is allowed because those two controls never
  // meet. The pitch_up row has no pad button because the left stick does its work.
  for (const Row& row :
       {Row{"pitch_up", K::Up, K::W, B::Count}, Row{"boost", K::LeftShift, K::RightShift, B::RightShoulder},
        Row{"air_brakes", K::Space, K::Count, B::LeftShoulder}, Row{"rocket", K::F, K::Count, B::West},
        Row{"pause", K::Escape, K::P, B::Start}, Row{"confirm", K::Enter, K::Count, B::South},
        Row{"decline", K::Count, K::Count, B::East}, Row{"camera", K::C, K::Count, B::North},
        Row{"camera_follow", K::Home, K::Count, B::DpadUp}, Row{"time_scale", K::T, K::Count, B::Back},
        Row{"auto_landing", K::Tab, K::Count, B::RightStick}, Row{"back", K::Escape, K::Count, B::Count},
        Row{"fullscreen", K::F11, K::Count, B::Count}}) {
    const ControlAction* action = c.Find(row.action);
    // Stops the test here when an action is missing, since the checks below dereference the
    // pointer.
    ASSERT_NE(action, nullptr) << row.action;
    EXPECT_EQ(action->keys[0], row.first) << row.action;
    EXPECT_EQ(action->keys[1], row.second) << row.action;
    EXPECT_EQ(action->pad, row.pad) << row.action;
  }
}

// An enumerator added without a label or a readable id fails here. So do two that share an id,
// because one of them would read back as the other.
TEST(ControlBindings, EveryKeyAndButtonHasALabelAndAnIdThatReadsBack) {
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
    const Key key = static_cast<Key>(k);
    EXPECT_FALSE(KeyLabel(key).empty()) << k;
    EXPECT_EQ(KeyFromId(KeyId(key)), key) << KeyId(key);
  }
  for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
    const GamepadButton button = static_cast<GamepadButton>(b);
    EXPECT_FALSE(PadLabel(button).empty()) << b;
    EXPECT_EQ(PadFromId(PadId(button)), button) << PadId(button);
  }
}

// One rebinding applied to the default table, with the slots expected afterwards for the action
// itself and for the action that lost the key.
struct SwapCase {
  const char* name;
  const char* action;
  int slot;
  Key key;
  // Afterwards:
  const char* other;  // "" : none touched
  std::array<Key, 2> actionKeys;
  // Compared only when another action is named; otherwise it is left empty.
  std::array<Key, 2> otherKeys;
};

class KeySwaps : public ::testing::TestWithParam<SwapCase> {};

TEST_P(KeySwaps, BindingAKeyNeverLeavesItOnTwoMeetingActions) {
  const SwapCase& c = GetParam();
  // Each case starts from the defaults, so the expected slots do not depend on the order the cases
  // run in.
  ControlBindings bindings = ControlBindings::Defaults();
  const RebindOutcome outcome = bindings.BindKey(c.action, c.slot, c.key);
  EXPECT_EQ(bindings.Find(c.action)->keys, c.actionKeys);
  // The outcome names the action that gave up the key, and is empty when the key was free, came
  // from the action's own other slot, or belongs to a control that never meets this one.
  EXPECT_EQ(outcome.takenFrom, c.other);
  if (*c.other) {
    EXPECT_EQ(bindings.Find(c.other)->keys, c.otherKeys);
  }
}

// The loser receives whatever the rebound slot held before. Rocket taking C hands F to camera;
// camera's second slot was empty, so taking R leaves restart with no key at all. A key from the
// action's own other slot just changes places, as Up and W do. P stays with pause although back
// takes it too, whereas fullscreen does meet mute and trades F11 for M.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeySwaps,
    ::testing::Values(
        SwapCase{"FreeKey", "rocket", 0, K::G, "", {K::G, K::Count}, {}},
        SwapCase{"TakenKeySwaps", "rocket", 0, K::C, "camera", {K::C, K::Count}, {K::F, K::Count}},
        SwapCase{"SecondSlotSwaps", "camera", 1, K::R, "restart", {K::C, K::R}, {K::Count, K::Count}},
        SwapCase{"OwnOtherSlotTrades", "pitch_up", 0, K::W, "", {K::W, K::Up}, {}},
        // Escape pauses flights and steps back in the menu: those never meet, so both keep it.
        SwapCase{"OtherContextKeeps", "back", 0, K::P, "", {K::P, K::Count}, {}},
        SwapCase{
            "EverywhereTakesFromEach", "fullscreen", 0, K::M, "mute", {K::M, K::Count}, {K::F11, K::Count}}),
    [](const auto& info) { return std::string(info.param.name); });

// Limits the swap: the freed key goes to the loser only if no control the loser meets already has
// it. Otherwise the loser's slot is left empty, which keeps the rule that meeting controls never
// share a key.
TEST(ControlBindings, ASwappedKeyIsNotHandedToAnActionThatWouldThenShareIt) {
  ControlBindings bindings = ControlBindings::Defaults();
  // "back" gives up Escape to confirm's Enter... but pause (meeting confirm) has Escape already.
  bindings.BindKey("back", 0, K::Enter);
  EXPECT_EQ(bindings.Find("back")->keys[0], K::Enter);
  EXPECT_EQ(bindings.Find("confirm")->keys[0], K::Count) << "Escape would meet pause's Escape in flight";
}

TEST(ControlBindings, PadButtonsSwapAndSticksStayPut) {
  ControlBindings bindings = ControlBindings::Defaults();
  // Rocket held West and camera held North, so the two trade. The label in the outcome is the
  // display name, unlike takenFrom, which is the action's id.
  const RebindOutcome outcome = bindings.BindPad("rocket", B::North);
  EXPECT_EQ(bindings.Pad("rocket"), B::North);
  EXPECT_EQ(bindings.Pad("camera"), B::West);
  EXPECT_EQ(outcome.takenFromLabel, "Camera");
  // An action steered by a stick ignores the request and keeps its empty pad slot.
  bindings.BindPad("pitch_up", B::DpadUp);
  EXPECT_EQ(bindings.Pad("pitch_up"), B::Count) << "the left stick climbs; it is not a button to rebind";
}

TEST(ControlBindings, TheFileFormReadsBackAndBadEntriesNameTheirPath) {
  ControlBindings bindings = ControlBindings::Defaults();
  // One key and one pad button differ from the defaults, so a reader that merely returned the
  // defaults would fail the comparison.
  bindings.BindKey("rocket", 0, K::G);
  bindings.BindPad("camera", B::DpadDown);
  EXPECT_EQ(ControlBindings::FromJson(bindings.ToJson(), "/bindings"), bindings);

  struct Bad {
    const char* text;
    const char* message;
  };
  // The last entry mentions only rocket, so camera keeps its default C and the two clash. Reading
  // a file does not swap as BindKey does: it rejects the table, and the message carries the path
  // of the control that already had the key.
  for (const Bad& bad :
       {Bad{R"({"warp": {"keys": ["G"]}})", "/bindings/warp: no such control"},
        Bad{R"({"rocket": {"keys": ["Hyper"]}})", "/bindings/rocket/keys/0: not a key name"},
        Bad{R"({"rocket": {"pad": 3}})", "/bindings/rocket/pad: not a gamepad button name"},
        Bad{R"({"rocket": {"keys": ["C"]}})", "/bindings/camera: C is already rocket's key"}}) {
    try {
      ControlBindings::FromJson(nlohmann::json::parse(bad.text), "/bindings");
      // Reached only when nothing was thrown. Without it an accepted bad entry would pass
      // unnoticed.
      ADD_FAILURE() << bad.text << " was accepted";
    } catch (const std::runtime_error& error) {
      // The whole message is compared, so a changed path or wording fails as well.
      EXPECT_STREQ(error.what(), bad.message);
    }
  }
}

// What the game's components see of the "back" control in their frame.
class BackSeen : public Component {
public:
  bool pressed = false;
  // Assigned afresh in each frame rather than latched, so after a step it tells whether that last
  // frame saw the press.
  void OnFrame() override { pressed = GetRuntime().Service<InputSystem>()->ActionPressed("back"); }
};

// Feeds device changes through whole frames, so that the capture and the game's components see
// them in the order a running game would.
class CaptureTest : public ::testing::Test {
protected:
  CaptureTest() {
    // The input system is a member and already exists when this body runs, so it has to pick up
    // the device service after its own construction.
    world.GetRuntime().SetService<DeviceInput>(&device);
    device.SetGamepadConnected(true);
    back = &world.GetScene().CreateEntity("Back").AddComponent<BackSeen>();
  }
  // One frame with `change` applied to the devices before it.
  template <typename Change>
  void Frame(Change change) {
    // Must come before the change: it clears the previous frame's press edges and would wipe a
    // press made earlier.
    device.BeginFrame();
    change();
    world.StepFrames(1);
  }
  void Frame() {
    Frame([] {});
  }

  TestWorld world;
  DeviceInput device;
  InputSystem input{world.GetRuntime()};
  BackSeen* back = nullptr;
};

TEST_F(CaptureTest, AKeySlotTakesTheNextFreshKeyPressAndNothingElse) {
  // Pressed before the capture starts; the first Frame clears its edge, leaving Enter merely held.
  // A capture that looked at held keys would take it at once.
  device.SetKey(K::Enter, true);  // the key that chose the control is still down
  input.Capture().Start({.action = "camera", .slot = 0});
  Frame([&] {
    device.SetGamepadAxis(GamepadAxis::LeftX, 0.12f);  // a stick resting off centre
    device.SetGamepadAxis(GamepadAxis::TriggerLeft, 0.9f);
    device.SetGamepadButton(B::North, true);  // a pad button, for a key slot
  });
  Frame([&] { device.SetKey(K::Enter, false); });
  // Covers both frames above: neither the stick, the trigger, the pad button nor the release of
  // Enter may fill a key slot.
  EXPECT_TRUE(input.Capture().Waiting());
  Frame([&] { device.SetKey(K::G, true); });
  EXPECT_EQ(input.Capture().State(), BindingCapture::Status::Captured);
  EXPECT_EQ(input.Capture().CapturedKey(), K::G);
}

TEST_F(CaptureTest, ThePadSlotTakesOnlyAPadButtonAndEscapeCancels) {
  // kPadSlot asks for a pad button instead of one of the two key slots.
  input.Capture().Start({.action = "camera", .slot = CaptureRequest::kPadSlot});
  Frame([&] { device.SetKey(K::G, true); });
  EXPECT_TRUE(input.Capture().Waiting()) << "a key is not a pad button";
  Frame([&] { device.SetGamepadButton(B::DpadLeft, true); });
  EXPECT_EQ(input.Capture().CapturedPad(), B::DpadLeft);

  // The earlier capture is finished, so a new Start is needed to listen again.
  input.Capture().Start({.action = "camera", .slot = CaptureRequest::kPadSlot});
  Frame([&] { device.SetKey(K::Escape, true); });
  EXPECT_EQ(input.Capture().State(), BindingCapture::Status::Cancelled);
  EXPECT_FALSE(back->pressed) << "the Escape that cancelled does not also step back";
  // The release is needed first, since holding Escape down gives no new press. With no capture
  // listening, the second press reaches the back control.
  Frame([&] { device.SetKey(K::Escape, false); });
  Frame([&] { device.SetKey(K::Escape, true); });
  EXPECT_TRUE(back->pressed);
}

TEST_F(CaptureTest, WhileACaptureListensTheKeysSteerNothing) {
  input.Capture().Start({.action = "rocket", .slot = 0});
  // Left Shift is a default key for boost, so without the capture this press would set the axis.
  Frame([&] { device.SetKey(K::LeftShift, true); });
  EXPECT_EQ(input.Buttons().GetAxis("Boost"), 0.0f);
}

TEST_F(CaptureTest, ARebindingMovesTheAxisToTheNewKey) {
  // A copy: edits to it change nothing in the input system until SetControls hands it back.
  ControlBindings controls = input.Controls();
  controls.BindKey("boost", 0, K::G);
  // The second slot held Right Shift by default; Key::Count stands for no key.
  controls.BindKey("boost", 1, K::Count);
  input.SetControls(controls);
  Frame([&] { device.SetKey(K::LeftShift, true); });
  EXPECT_EQ(input.Buttons().GetAxis("Boost"), 0.0f) << "Shift no longer boosts";
  // Shift is let go in the same frame, so a full axis can come only from G.
  Frame([&] {
    device.SetKey(K::LeftShift, false);
    device.SetKey(K::G, true);
  });
  EXPECT_EQ(input.Buttons().GetAxis("Boost"), 1.0f);
}

TEST_F(CaptureTest, InvertedPitchTurnsEveryStickAroundAndTheDeadZoneHoldsSmallMoves) {
  // A reference to the live settings, so the changes below apply from the next frame without a
  // further call.
  StickResponse& response = input.Bindings().response;
  response.invertPitch = true;
  response.padDeadZone = 0.3f;
  Frame([&] { device.SetGamepadAxis(GamepadAxis::LeftY, 1.0f); });
  // The two layouts have opposite vertical signs. A stick pushed up normally gives +1 here and -1
  // for the buttons, and inverting flips both.
  EXPECT_FLOAT_EQ(input.Joystick().GetAxis("Vertical"), -1.0f) << "stick up dives";
  EXPECT_FLOAT_EQ(input.Buttons().GetAxis("Vertical"), 1.0f);
  Frame([&] { device.SetGamepadAxis(GamepadAxis::LeftY, 0.25f); });
  EXPECT_FLOAT_EQ(input.Joystick().GetAxis("Vertical"), 0.0f) << "inside the dead zone";
  // Past the dead zone the rest of the travel is rescaled: (0.65 - 0.3) / 0.7 = 0.5. The bound is
  // loose because the default curve still bends that value.
  Frame([&] { device.SetGamepadAxis(GamepadAxis::LeftX, 0.65f); });
  EXPECT_GT(input.Joystick().GetAxis("Horizontal"), 0.1f) << "past it";
  EXPECT_FLOAT_EQ(response.ShapeTouch({0.0f, 0.5f}).y, -0.5f) << "the on-screen stick too";
}

TEST(StickResponse, SensitivityScalesPastTheDeadZoneUpToFullTravel) {
  // An exponent of 1 keeps the curve straight, so only the dead zone and the sensitivity act.
  StickResponse response{.padDeadZone = 0.2f, .padExponent = 1.0f};
  response.padSensitivity = 2.0f;
  // (0.6 - 0.2) / 0.8 = 0.5, doubled to 1, so full output comes well before full travel. At 0.4 it
  // is 0.25 doubled to 0.5.
  EXPECT_NEAR(response.ShapePad(0.6f), 1.0f, 1e-5f);
  EXPECT_NEAR(response.ShapePad(0.4f), 0.5f, 1e-5f);
  response.touchDeadZone = 0.5f;
  response.touchSensitivity = 0.5f;
  EXPECT_EQ(response.ShapeTouch({0.4f, 0.0f}), glm::vec2(0.0f));
  // A sensitivity below 1 also caps the output: full travel gives 1 x 0.5.
  EXPECT_NEAR(response.ShapeTouch({1.0f, 0.0f}).x, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace sky::test
