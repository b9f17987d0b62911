// The flight HUD's buttons show their state: each toggle's line and face follow a click, and a
// held button lights up under a finger or its key, and a button that cannot be pressed fades.
#include "content/hud_button_looks.h"
#include "gameplay_world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace sky::test {
namespace {

// Learner level 1, past its objective: the controls are on screen.
void StartFlying(GameplayWorld& w) {
  w.Fly(0, 1);
  w.ContinueObjective();
  // Closing the objective does not bring up the controls in the same instant, so a second passes
  // before a test uses them.
  w.RealSeconds(1.0);
}

// The button's name serves twice, as the last part of its path and as the test's name suffix, so
// it may hold only letters, digits and underscores. The other two are the state line's words
// before and after one click.
struct ToggleCase {
  const char* button;
  const char* before;
  const char* after;
};

class GameplayToggleLookScenarioTest : public testing::TestWithParam<ToggleCase> {};

TEST_P(GameplayToggleLookScenarioTest, AClickFlipsTheStateLineAndTheFaceAndASecondFlipsThemBack) {
  GameplayWorld w;
  StartFlying(w);
  const std::string path = std::string("HUD/Controls/Buttons/") + GetParam().button;
  // Both lambdas find the entity again at each call, so they read what the HUD holds at that
  // moment.
  auto line = [&] { return w.Find(path + "/State")->GetComponent<Text>()->text; };
  auto face = [&] { return w.Find(path)->GetComponent<UiImage>()->color; };
  EXPECT_EQ(line(), GetParam().before);
  const glm::vec4 faceBefore = face();
  w.Press(path);
  w.Frames(1);
  EXPECT_EQ(line(), GetParam().after);
  // Layout switches between two equal choices, STICK and ARROWS, not between on and off, so its
  // face is not required to change.
  if (std::string(GetParam().button) != "Layout") {
    EXPECT_NE(face(), faceBefore) << "on and off look different";
  }
  w.Press(path);
  w.Frames(1);
  EXPECT_EQ(line(), GetParam().before);
  // Compared exactly: after the second click the face must have its first colour again, not one
  // close to it.
  EXPECT_EQ(face(), faceBefore);
}

INSTANTIATE_TEST_SUITE_P(Toggles, GameplayToggleLookScenarioTest,
                         testing::Values(ToggleCase{"Layout", "STICK", "ARROWS"},
                                         ToggleCase{"Mute", "ON", "OFF"},
                                         ToggleCase{"CameraStyle", "SOFT", "TIGHT"}),
                         [](const testing::TestParamInfo<ToggleCase>& info) {
                           return std::string(info.param.button);
                         });

TEST(GameplayHoldLookScenarioTest, BoostLightsUpWhileAFingerOrShiftHoldsIt) {
  GameplayWorld w;
  StartFlying(w);
  Entity* boost = w.Find("HUD/Controls/Boost");
  ASSERT_NE(boost, nullptr);
  auto lit = [&] { return boost->GetComponent<HoldLook>()->Lit(); };
  // Taken before anything touches the button, as the colour it must return to.
  const glm::vec4 rest = boost->GetComponent<UiImage>()->color;
  EXPECT_FALSE(lit());

  const glm::vec2 centre = boost->GetComponent<UiRect>()->ScreenBounds().Center();
  w.Device().BeginFrame();
  // A press without a release keeps the finger down, so the button is still held after both
  // frames.
  w.Device().PushPointer({PointerEvent::Kind::Down, 0, centre});
  w.Frames(2);
  EXPECT_TRUE(lit()) << "held by a finger";
  EXPECT_NE(boost->GetComponent<UiImage>()->color, rest);
  w.Device().BeginFrame();
  w.Device().PushPointer({PointerEvent::Kind::Up, 0, centre});
  w.Frames(2);
  EXPECT_FALSE(lit());
  EXPECT_EQ(boost->GetComponent<UiImage>()->color, rest);

  // The finger is already up and the button unlit, so from here only the key can light it.
  w.Device().BeginFrame();
  w.Device().SetKey(Key::LeftShift, true);
  w.Frames(2);
  EXPECT_TRUE(lit()) << "held by its key";
  w.Device().BeginFrame();
  w.Device().SetKey(Key::LeftShift, false);
  w.Frames(2);
  EXPECT_FALSE(lit());
}

TEST(GameplayDisabledLookScenarioTest, AButtonThatCannotBePressedFadesItsLabelAndGetsItBackWhenItCan) {
  GameplayWorld w;
  StartFlying(w);
  Entity* pause = w.Find("HUD/Controls/Buttons/Pause");
  ASSERT_NE(pause, nullptr);
  Text& label = *pause->FindChild("Label")->GetComponent<Text>();
  EXPECT_FLOAT_EQ(label.color.a, 1.0f);
  // Set directly on the component, so the fade has to follow the flag itself and not a click.
  pause->GetComponent<Button>()->interactable = false;
  w.Frames(2);
  // The label starts at full opacity, 1.0; any alpha below 0.6 counts as faded, which leaves the
  // exact shade free.
  EXPECT_LT(label.color.a, 0.6f) << "disabled, the label reads faded";
  EXPECT_NE(pause->GetComponent<Button>()->StateColor(), pause->GetComponent<Button>()->normalColor);
  pause->GetComponent<Button>()->interactable = true;
  w.Frames(2);
  EXPECT_FLOAT_EQ(label.color.a, 1.0f);
}

}  // namespace
}  // namespace sky::test
