// The settings and the keys-and-buttons screens as a player uses them: clicks on the top bar's
// gear and the panel's arrows, a new key captured from the keyboard, a swap with the control that
// had it, and the new key then working the same HUD button in a flight, with its hint.
#include <gtest/gtest.h>

#include "gameplay_world.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layer.h"
#include "settings/settings_service.h"

namespace sky::test {
namespace {

// Reads the screens as a player would, by the text on their labels, and checks it against the
// settings service, the player store and the systems the settings act on. Each test gets a fresh
// world on the main menu, presses widgets by path and sends keys through that world, then lets a
// frame or two pass before looking. A path that does not exist fails the test here and yields an
// empty text, so the comparison that follows fails too instead of crashing.
std::string TextAt(GameplayWorld& w, const std::string& path) {
  Entity* entity = w.Find(path);
  EXPECT_NE(entity, nullptr) << path;
  const Text* text = entity ? entity->GetComponent<Text>() : nullptr;
  return text ? text->text : "";
}

// A panel is on screen: active, and neither covered nor hidden by the panel stack.
bool Shown(GameplayWorld& w, const std::string& path) {
  Entity* entity = w.Find(path);
  const UiLayer* layer = entity ? entity->GetComponent<UiLayer>() : nullptr;
  return entity && entity->ActiveInTree() && layer && layer->Enabled();
}

class SettingsScenario : public ::testing::Test {
protected:
  SettingsScenario() {
    w.GetRuntime().Scenes().LoadNow("MainMenu");
    w.Frames(3);
  }
  // Dereferenced without a check, so the service has to be registered with the runtime by the time
  // a test asks for it.
  SettingsService& Settings() { return *w.GetRuntime().Service<SettingsService>(); }
  // A key pressed and let go, one frame each, from a frame of its own.
  void Tap(Key key) { w.Key(key); }
  // Has to start from the main menu, since it goes through the top bar's gear. Its assertions
  // leave only this helper, not the calling test.
  void OpenControls() {
    w.Press("MainmenuPanel/TopBar/Settings");
    w.Frames(2);
    ASSERT_TRUE(Shown(w, "SettingsPanel"));
    w.Press("SettingsPanel/Card/Keys");
    w.Frames(2);
    ASSERT_TRUE(Shown(w, "ControlsPanel"));
  }

  GameplayWorld w;
};

TEST_F(SettingsScenario, TheGearOpensTheSettingsWhoseArrowsChangeAndStoreThemAtOnce) {
  w.Press("MainmenuPanel/TopBar/Settings");
  w.Frames(2);
  ASSERT_TRUE(Shown(w, "SettingsPanel"));
  EXPECT_EQ(TextAt(w, "SettingsPanel/Card/SOUND/music/Value"), "100%");
  // Each press takes off ten points: 100% becomes 90%, then 80%, stored as 0.8.
  w.Press("SettingsPanel/Card/SOUND/music/Down");
  w.Press("SettingsPanel/Card/SOUND/music/Down");
  w.Frames(1);
  EXPECT_EQ(TextAt(w, "SettingsPanel/Card/SOUND/music/Value"), "80%");
  EXPECT_FLOAT_EQ(Settings().Current().musicVolume, 0.8f);
  // The bus is checked only where the world runs an audio system. The player's volume scales the
  // bus's default gain and does not replace it, so 80% means 0.8 times that default.
  if (auto* audio = w.GetRuntime().Service<AudioSystem>()) {
    EXPECT_FLOAT_EQ(audio->BusGain(AudioBus::Music), kDefaultBusGains[0] * 0.8f);
  }
  w.Press("SettingsPanel/Card/DISPLAY/quality/Up");
  w.Frames(1);
  EXPECT_EQ(TextAt(w, "SettingsPanel/Card/DISPLAY/quality/Value"), "LOWEST") << "from AUTO one step up";
  EXPECT_EQ(w.GetRuntime().Settings().qualityLevel, 0);
  w.Press("SettingsPanel/Card/CONTROLS/layout/Up");
  w.Frames(1);
  EXPECT_EQ(TextAt(w, "SettingsPanel/Card/CONTROLS/layout/Value"), "BUTTONS");
  EXPECT_EQ(w.Store().GetInt("Controltype"), 1) << "the flight's layout button reads the same key";

  w.Press("SettingsPanel/Card/Reset");
  w.Frames(1);
  // Compares the whole settings object with a default one, so a field that the reset forgot would
  // show even if no label here displays it.
  EXPECT_EQ(Settings().Current(), GameSettings{});
  EXPECT_EQ(TextAt(w, "SettingsPanel/Card/SOUND/music/Value"), "100%");
  EXPECT_EQ(TextAt(w, "SettingsPanel/Card/CONTROLS/layout/Value"), "JOYSTICK");
  w.Press("SettingsPanel/Card/Done");
  w.Frames(2);
  EXPECT_FALSE(Shown(w, "SettingsPanel"));
  EXPECT_TRUE(Shown(w, "MainmenuPanel"));
}

TEST_F(SettingsScenario, ACapturedKeySwapsWithItsOwnerAndEscapeCancelsWithoutLeaving) {
  OpenControls();
  const std::string rocket = "ControlsPanel/Card/rocket/Key0";
  EXPECT_EQ(TextAt(w, rocket + "/Label"), "F");
  w.Press(rocket);
  w.Frames(1);
  // The dots show that the button is waiting for a key; the next key pressed is captured instead
  // of doing its usual job.
  EXPECT_EQ(TextAt(w, rocket + "/Label"), "...");
  // C belongs to the camera at this point. The two controls trade keys, rocket from F to C and
  // camera from C to F, so neither ends up without one and no key works both.
  Tap(Key::C);
  w.Frames(1);
  EXPECT_EQ(TextAt(w, rocket + "/Label"), "C");
  EXPECT_EQ(TextAt(w, "ControlsPanel/Card/camera/Key0/Label"), "F")
      << "the camera takes the rocket's old key";
  EXPECT_EQ(TextAt(w, "ControlsPanel/Card/Message"), "C was Camera's: Camera now has F");
  EXPECT_EQ(Settings().Current().controls.FirstKey("rocket"), Key::C) << "stored with the settings";

  // Escape arrives while the mute key is being captured, so it ends the capture and M stays. With
  // no capture running, the same key closes the panel further down.
  w.Press("ControlsPanel/Card/mute/Key0");
  Tap(Key::Escape);
  w.Frames(1);
  EXPECT_TRUE(Shown(w, "ControlsPanel")) << "the Escape that cancels does not step back";
  EXPECT_EQ(TextAt(w, "ControlsPanel/Card/mute/Key0/Label"), "M");
  EXPECT_EQ(TextAt(w, "ControlsPanel/Card/Message"), "Kept as it was: Mute");
  Tap(Key::Escape);
  w.Frames(2);
  EXPECT_FALSE(Shown(w, "ControlsPanel")) << "the next Escape does";
}

TEST_F(SettingsScenario, ANewKeyWorksTheSameHudButtonInFlightAndItsHintSaysSo) {
  OpenControls();
  w.Press("ControlsPanel/Card/camera/Key0");
  Tap(Key::G);
  w.Frames(1);
  // Fatal, because the flight below proves nothing if the new key was not stored.
  ASSERT_EQ(Settings().Current().controls.FirstKey("camera"), Key::G);

  // The flight is a different scene from the one where the key was set, so the binding has to
  // carry over through the settings.
  w.Fly(0, 0);
  w.ContinueObjective();
  AeroplaneController* plane = w.Plane();
  ASSERT_NE(plane, nullptr);
  const int before = plane->selectedCamera;
  Tap(Key::C);
  EXPECT_EQ(plane->selectedCamera, before) << "C no longer changes the camera";
  Tap(Key::G);
  // Only a change is required, not a particular camera, so the test does not depend on how many
  // there are or on their order.
  EXPECT_NE(plane->selectedCamera, before);
  EXPECT_EQ(TextAt(w, "HUD/Controls/Buttons/Camera/Hint"), "G");
}

}  // namespace
}  // namespace sky::test
