// The HUD answers the keyboard and the gamepad as well as the pointer: shortcuts click the same
// buttons, keys and sticks feed the same axes; and the level-end reward offer can be declined.
#include "gameplay_world.h"
#include "platform/input/virtual_axes.h"
#include "platform/ui/slider.h"

namespace sky::test {
namespace {

// A path that finds no entity counts as not shown, just like an entity that is inactive or sits
// under an inactive parent. An expected false therefore also passes for a mistyped path, which is
// why panels such as ObjectivePanel are first seen shown and only then expected to be gone.
bool Shown(GameplayWorld& w, const std::string& path) {
  Entity* e = w.Find(path);
  return e && e->ActiveInTree();
}

// One frame with a gamepad button pressed, then one with it released.
void Pad(GameplayWorld& w, GamepadButton button) {
  // Press and release each get their own BeginFrame and world step. Set within one step, the
  // button would never be down for a frame the game could see.
  w.Device().BeginFrame();
  // Nothing disconnects the pad again, so it stays connected for the rest of the test once this
  // helper has run.
  w.Device().SetGamepadConnected(true);
  w.Device().SetGamepadButton(button, true);
  w.World().StepFrames(1);
  w.Device().BeginFrame();
  w.Device().SetGamepadButton(button, false);
  w.World().StepFrames(1);
}

TEST(GameplayHudScenarioTest, EnterContinuesAndEscapeOrStartPausesAndResumes) {
  GameplayWorld w;
  w.Fly(0, 1);
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "ObjectivePanel"); }, 5.0));
  w.Key(Key::Enter);
  EXPECT_FALSE(Shown(w, "ObjectivePanel"));
  ASSERT_TRUE(Shown(w, "HUD/Controls"));

  // The presses from here on form a chain: each one starts from the paused or running state the
  // one before it left, so adding or dropping a press flips the later expectations.
  w.Key(Key::Escape);
  EXPECT_TRUE(w.Game().isPause);
  EXPECT_TRUE(Shown(w, "PausePanel"));
  w.Key(Key::Escape);
  EXPECT_FALSE(w.Game().isPause) << "the same key resumes while the pause panel is up";
  Pad(w, GamepadButton::Start);
  EXPECT_TRUE(w.Game().isPause);
  Pad(w, GamepadButton::South);
  EXPECT_FALSE(w.Game().isPause) << "the pad's confirm button is the panel's main button";
}

TEST(GameplayHudScenarioTest, ShortcutsClickTheCameraTimeScaleLayoutAndMuteButtons) {
  GameplayWorld w;
  w.Fly(0, 1);
  w.ContinueObjective();
  AeroplaneController& plane = *w.Plane();
  const int camera = plane.selectedCamera;
  w.Key(Key::C);
  // The modulo covers a start on the last camera. The three presses together come back to the
  // start only with three cameras: from 0 the index goes 1, 2, 0, while a fourth camera would
  // leave it at 3.
  EXPECT_EQ(plane.selectedCamera, (camera + 1) % static_cast<int>(plane.Cameras.size()));
  Pad(w, GamepadButton::North);
  w.Key(Key::C);
  EXPECT_EQ(plane.selectedCamera, camera) << "chase, cockpit and follow: round again";

  w.Key(Key::T);
  EXPECT_FLOAT_EQ(w.TimeScale(), 2.0f);
  EXPECT_EQ(w.Find("HUD/Controls/Buttons/TimeScale/Label")->GetComponent<Text>()->text, "2x");

  // The flag is 0 for the stick and 1 for the buttons. The checks below compare what is shown with
  // the flag as it stands after the key, so they hold whichever layout the test began with.
  const int layout = w.Game().isJoystickOrButton;
  w.Key(Key::L);
  EXPECT_NE(w.Game().isJoystickOrButton, layout);
  EXPECT_EQ(Shown(w, "HUD/Controls/JoyStick"), w.Game().isJoystickOrButton == 0);
  EXPECT_EQ(Shown(w, "HUD/Controls/ButtonControl"), w.Game().isJoystickOrButton == 1);

  const bool muted = w.Game().MutePlanesAudio;
  w.Key(Key::M);
  EXPECT_NE(w.Game().MutePlanesAudio, muted);
}

TEST(GameplayHudScenarioTest, KeysFeedTheStickAndTheSpeedSliderFollowsTheSpeedKeys) {
  GameplayWorld w;
  w.Fly(0, 1);
  w.ContinueObjective();
  auto* joystick = w.GetRuntime().Service<JoystickAxes>();
  w.Device().BeginFrame();
  w.Device().SetKey(Key::Up, true);
  // Half a second has to move the axis without filling it, because the checks want a value
  // strictly between 0 and 1. A longer hold or a faster ramp could reach 1 and fail.
  w.RealSeconds(0.5);
  const float pulled = joystick->GetAxis("Vertical");
  EXPECT_GT(pulled, 0.0f) << "up climbs";
  EXPECT_LT(pulled, 1.0f) << "the key ramps the stick in";
  w.Device().SetKey(Key::Up, false);
  w.Device().BeginFrame();
  w.RealSeconds(0.5);
  // The float comparison leaves practically no margin around zero, so the axis must finish its
  // return within the half second, not just come near.
  EXPECT_FLOAT_EQ(joystick->GetAxis("Vertical"), 0.0f) << "and lets it back to centre";

  // Q lowers the speed at half a unit a second; the on-screen slider shows it.
  w.Device().SetKey(Key::Q, true);
  // The expected 0.5 is a start at 1 less one second at 0.5 a second. The tolerance of 0.05 allows
  // about a tenth of a second of extra or missing ramp.
  w.RealSeconds(1.0);
  w.Device().SetKey(Key::Q, false);
  // The slider gets two frames to take over the axis value before the two are compared.
  w.Frames(2);
  const float speed = w.Buttons().GetAxis("Speed");
  EXPECT_NEAR(speed, 0.5f, 0.05f);
  EXPECT_NEAR(w.Find("HUD/Controls/Speed")->GetComponent<Slider>()->Value(), speed, 1e-3f);
}

TEST(GameplayHudScenarioTest, DecliningTheRewardOfferGoesStraightToTheResult) {
  GameplayWorld w;
  w.Fly(0, 0);
  w.ContinueObjective();
  w.Autopilot();
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "RewardPanel"); }, 200.0));
  // Read as soon as the panel shows, while the count still stands at its first number.
  EXPECT_EQ(w.Find("RewardPanel/Card/Timer/Text")->GetComponent<Text>()->text, "3");
  // Slightly over one second, so the count has surely passed from 3 to 2 even if a frame does not
  // end exactly on the second, and is still far from 1.
  w.RealSeconds(1.05);
  EXPECT_EQ(w.Find("RewardPanel/Card/Timer/Text")->GetComponent<Text>()->text, "2")
      << "counts down in real seconds";
  w.Press("RewardPanel/Card/NoThanks");
  EXPECT_FALSE(Shown(w, "RewardPanel"));
  EXPECT_TRUE(Shown(w, "ResultPanel"));
  EXPECT_TRUE(w.Scoring().isWinOrLose);
  // This compares the whole balance, not a difference, so it relies on a new world starting
  // without gold. A second payment would read twice the level's Gold.
  EXPECT_EQ(w.Store().GetInt(keys::kGold), w.Level()->levelDetails.Gold) << "paid once";
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

TEST(GameplayHudScenarioTest, TheKnobShowsTheKeysAndTheButtonsShowTheirKeysOnceTheKeyboardIsUsed) {
  GameplayWorld w;
  w.Fly(0, 1);
  w.ContinueObjective();  // a click: no hints yet
  ASSERT_EQ(w.Game().isJoystickOrButton, 0) << "the stick layout is on screen";
  // The same entity is kept through the test: hidden at first, then reading "C" for the keyboard
  // and later "Y" for the pad.
  Entity* hint = w.Find("HUD/Controls/Buttons/Camera/Hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->ActiveInTree());
  EXPECT_EQ(w.Find("HUD/Controls/Buttons/Camera/Label")->GetComponent<Text>()->text, "CAMERA");
  EXPECT_EQ(w.Find("HUD/Controls/Buttons/Layout/Label")->GetComponent<Text>()->text, "LAYOUT");

  w.Device().BeginFrame();
  w.Device().SetKey(Key::Right, true);
  // Much longer than the half second used for the ramp test, so the knob has time to travel far
  // out before its position is read.
  w.RealSeconds(3.0);
  const glm::vec2 knob = w.Find("HUD/Controls/JoyStick/Handle")->GetComponent<UiRect>()->anchoredPosition;
  EXPECT_GT(knob.x, 100.0f) << "the knob is pushed right with the key";
  EXPECT_NEAR(knob.y, 0.0f, 1.0f);
  ASSERT_TRUE(hint->ActiveInTree());
  EXPECT_EQ(hint->GetComponent<Text>()->text, "C");
  EXPECT_EQ(w.Find("HUD/Controls/Buttons/Pause/Hint")->GetComponent<Text>()->text, "ESC");
  // The held buttons show the keys their axes are bound to.
  const std::vector<std::pair<const char*, const char*>> held = {
      {"Boost", "SHIFT"}, {"AirBrakes", "SPACE"}, {"Rocket", "F"}};
  for (const auto& [button, key] : held) {
    Entity* heldHint = w.Find(std::string("HUD/Controls/") + button + "/Hint");
    ASSERT_NE(heldHint, nullptr) << button;
    EXPECT_TRUE(heldHint->ActiveInTree()) << button;
    EXPECT_EQ(heldHint->GetComponent<Text>()->text, key) << button;
  }
  w.Device().SetKey(Key::Right, false);
  // The knob needs time to ramp back; the length checked next covers both axes at once.
  w.RealSeconds(1.0);
  EXPECT_NEAR(glm::length(w.Find("HUD/Controls/JoyStick/Handle")->GetComponent<UiRect>()->anchoredPosition),
              0.0f, 1.0f)
      << "and back at centre with it";

  // The press matters here for the device it comes from, which switches the hints. "Y" is the
  // usual label of the North button that changes the camera in the shortcuts test.
  Pad(w, GamepadButton::DpadDown);
  EXPECT_EQ(hint->GetComponent<Text>()->text, "Y") << "the gamepad's button once the pad is used";
  EXPECT_FALSE(w.Find("HUD/Controls/Buttons/Mute/Hint")->ActiveInTree()) << "no pad button mutes";
  EXPECT_EQ(w.Find("HUD/Controls/Rocket/Hint")->GetComponent<Text>()->text, "X");
  EXPECT_EQ(w.Find("HUD/Controls/Boost/Hint")->GetComponent<Text>()->text, "RB");
}

}  // namespace
}  // namespace sky::test
