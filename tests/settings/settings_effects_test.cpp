// Each setting where it shows: the volumes on the sounds the mixer plays, invert and dead zones on
// the axes the pilot input reads, quality on the engine the renderer draws by, the interface size on
// the widgets' place in the window, and the rest on the engine settings the window applies.
#include <gtest/gtest.h>

#include "core/quality_checks.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/render/camera.h"
#include "settings/settings_service.h"
#include "support/ui/ui_test_world.h"

namespace sky::test {
namespace {

// Changes a field through SettingsService and reads the effect where it lands: voice gains in a
// silent audio backend, joystick axes, a widget's screen bounds and the runtime's EngineSettings.
// The fixture joins one UI world, an audio system, two looping speakers on different buses and the
// service. Engine settings are checked straight after Change, while sounds, axes and bounds are
// read only once the world has been stepped.
class SettingsEffects : public ::testing::Test {
protected:
  SettingsEffects() {
    auto owned = std::make_unique<SilentAudioBackend>();
    // Keep the raw pointer before the move on the next line: owned is empty afterwards, and the
    // tests still need to look into the backend.
    backend = owned.get();
    audio = std::make_unique<AudioSystem>(ui.GetRuntime(), std::move(owned));
    ui.GetScene().CreateEntity("Listener").AddComponent<Camera>();
    music = &Speaker("Music", AudioBus::Music);
    engine = &Speaker("Engine", AudioBus::Aircraft);
    settings = std::make_unique<SettingsService>(ui.GetRuntime(), std::filesystem::path{});
  }
  // The service goes first, then the audio system, both while ui is alive, because both were built
  // on its runtime. backend must not be used after the second reset, as its object was handed to
  // the audio system.
  ~SettingsEffects() override {
    settings.reset();
    audio.reset();
  }

  AudioSource& Speaker(const std::string& name, AudioBus bus) {
    auto& source = ui.GetScene().CreateEntity(name).AddComponent<AudioSource>();
    // 48,000 mono samples at 48,000 Hz make one second of constant level; looping keeps the voice
    // there for gains measured later.
    source.clip = AudioClip::FromSamples(std::vector<std::int16_t>(48000, 1000), 48000, 1);
    source.loop = true;
    source.spatial = false;
    source.bus = bus;
    source.playOnCreate = false;
    source.Play();
    return source;
  }
  // ASSERT macros need a void function, so a missing voice is reported with EXPECT and answered
  // with -1, which avoids reading through null.
  float Gain(const AudioSource& source) {
    const auto* voice = backend->Voice(audio->VoiceOf(source));
    EXPECT_NE(voice, nullptr) << source.GetEntity().Name() << " is not playing";
    return voice ? voice->params.gain : -1.0f;
  }
  void Frames(int n) { ui.World().StepFrames(n); }

  UiTestWorld ui;
  SilentAudioBackend* backend = nullptr;
  std::unique_ptr<AudioSystem> audio;
  AudioSource* music = nullptr;
  AudioSource* engine = nullptr;
  std::unique_ptr<SettingsService> settings;
};

TEST_F(SettingsEffects, VolumesScaleTheMusicAndEverythingElseAndMuteSilencesAll) {
  Frames(3);
  // The full gains are measured, not assumed, so the later checks are ratios: from a baseline of
  // 0.8, a music volume of 0.5 must give 0.4.
  const float musicFull = Gain(*music);
  const float engineFull = Gain(*engine);
  // A zero baseline would satisfy every ratio below, so the test stops here if nothing is heard.
  ASSERT_GT(musicFull, 0.0f);
  settings->Change([](GameSettings& s) {
    // The two factors differ, so volumes applied to the wrong bus would show.
    s.musicVolume = 0.5f;
    s.effectsVolume = 0.25f;
  });
  Frames(1);
  EXPECT_NEAR(Gain(*music), musicFull * 0.5f, 1e-5f);
  EXPECT_NEAR(Gain(*engine), engineFull * 0.25f, 1e-5f);
  settings->Change([](GameSettings& s) { s.mute = true; });
  Frames(1);
  // Mute is looked for on the master gain, not on the single voices.
  EXPECT_EQ(backend->MasterGain(), 0.0f);
  settings->ResetToDefaults();
  Frames(1);
  EXPECT_NEAR(Gain(*music), musicFull, 1e-5f);
  EXPECT_EQ(backend->MasterGain(), 1.0f);
}

TEST_F(SettingsEffects, InvertedPitchAndTheGamepadDeadZoneReachTheAxes) {
  DeviceInput& device = ui.Input();
  device.SetGamepadConnected(true);
  settings->Change([](GameSettings& s) {
    s.invertPitch = true;
    s.padDeadZone = 0.4f;
  });
  device.SetKey(Key::Up, true);
  ui.World().StepRealSeconds(3.0);
  EXPECT_FLOAT_EQ(ui.Joystick().GetAxis("Vertical"), -1.0f) << "up now dives";
  device.SetKey(Key::Up, false);
  // With the key released, this second lets the axis settle, so that the next reading comes from
  // the gamepad alone.
  ui.World().StepRealSeconds(1.0);
  device.SetGamepadAxis(GamepadAxis::LeftY, 0.35f);
  Frames(2);
  EXPECT_FLOAT_EQ(ui.Joystick().GetAxis("Vertical"), 0.0f) << "inside the wider dead zone";
  // The stick stays at 0.35: below 0.4 it read as zero, above 0.1 it counts. The check asks only
  // for a value beyond -0.1, which leaves the exact response curve open.
  settings->Change([](GameSettings& s) { s.padDeadZone = 0.1f; });
  Frames(2);
  EXPECT_LT(ui.Joystick().GetAxis("Vertical"), -0.1f) << "outside the narrower one, still inverted";
}

TEST_F(SettingsEffects, TheKeyboardSensitivityMovesTheStickFaster) {
  // Read before the change. In 0.25 / rise seconds the axis normally climbs to 0.25, so
  // sensitivity 2 should bring it to 0.5; at a rise of 4 per second that step is 0.0625 s.
  const float rise = ui.GetRuntime().Service<InputSystem>()->Bindings().response.keyRisePerSecond;
  settings->Change([](GameSettings& s) { s.keyboardSensitivity = 2.0f; });
  ui.Input().SetKey(Key::Right, true);
  ui.World().StepRealSeconds(0.25 / rise);
  EXPECT_NEAR(ui.Joystick().GetAxis("Horizontal"), 0.5f, 0.05f) << "twice as far as a quarter of the way";
}

TEST_F(SettingsEffects, AChosenQualityTierHoldsOverTheMemoryTierOfANewScene) {
  EngineSettings& engineSettings = ui.GetRuntime().Settings();
  // This much memory gives tier 4 when the choice is automatic, as the end of the test shows, so
  // tier 1 can only come from the setting.
  engineSettings.deviceMemoryMb = 8192;
  settings->Change([](GameSettings& s) { s.qualityTier = 1; });
  EXPECT_EQ(engineSettings.qualityLevel, 1);
  EXPECT_EQ(engineSettings.masterTextureLimit, 3);
  EXPECT_EQ(engineSettings.pixelLightCount, 0);
  // A start-up scene picks its tier from memory when it opens; the player's choice still holds.
  ui.GetRuntime().Scenes().Register(
      "Startup", [](Scene& scene) { scene.CreateEntity("Q").AddComponent<QualityChecks>(); });
  ui.GetRuntime().Scenes().LoadNow("Startup");
  EXPECT_EQ(engineSettings.qualityLevel, 1);
  settings->Change([](GameSettings& s) { s.qualityTier = GameSettings::kQualityAuto; });
  EXPECT_EQ(engineSettings.qualityLevel, 4) << "automatic: the memory's tier";
  // Tier 1 had set the light count to 0; going back to automatic must restore the default and not
  // leave that zero behind.
  EXPECT_EQ(engineSettings.pixelLightCount, EngineSettings{}.pixelLightCount);
}

TEST_F(SettingsEffects, TheInterfaceSizeScalesWidgetsInTheWindow) {
  Entity& canvas = ui.Canvas("Canvas");
  Entity& box = ui.Widget(canvas, "Box", {0.0f, 0.0f}, {200.0f, 100.0f});
  Frames(1);
  // Measured first, because the canvas may already scale the box; if 200 by 100 shows unchanged,
  // it must become 250 by 125.
  const glm::vec2 before = box.GetComponent<UiRect>()->ScreenBounds().Size();
  settings->Change([](GameSettings& s) { s.interfaceSize = 1.25f; });
  Frames(1);
  const glm::vec2 after = box.GetComponent<UiRect>()->ScreenBounds().Size();
  EXPECT_NEAR(after.x, before.x * 1.25f, 0.01f);
  EXPECT_NEAR(after.y, before.y * 1.25f, 0.01f);
}

TEST_F(SettingsEffects, DisplaySwitchesReachTheEngineAndAFullScreenKeyIsKept) {
  EngineSettings& engineSettings = ui.GetRuntime().Settings();
  settings->Change([](GameSettings& s) {
    s.frameCap = 60;
    s.dynamicResolution = false;
    s.fullScreen = true;
  });
  EXPECT_EQ(engineSettings.frameRateCap, 60);
  EXPECT_FALSE(engineSettings.dynamicResolution);
  EXPECT_TRUE(engineSettings.fullScreen);
  // Here the change runs the other way: the engine setting moves first, and within a frame the
  // service must adopt it instead of putting its own true back.
  engineSettings.fullScreen = false;  // the full-screen key, through the window
  Frames(1);
  EXPECT_FALSE(settings->Current().fullScreen);
}

}  // namespace
}  // namespace sky::test
