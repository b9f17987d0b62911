/*
 * Rows are tied to settings by string id: Specs lists them, ValueOf turns an id into text and Step
 * changes the setting behind it. Changes go through SettingsService, which applies and saves them,
 * except for the control layout, which is kept in PlayerStore. Refresh comes after a change, so
 * the rows and the notice show the state after the save.
 */
#include "settings/settings_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/game_constants.h"
#include "platform/scene/runtime.h"
#include "platform/store/player_store.h"
#include "settings/settings_service.h"

namespace sky {
namespace {

// Null when there is no current runtime or no such service, so callers check it.
// Runtime::Current() is used because the static ValueOf has no component to ask.
SettingsService* Service() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->Service<SettingsService>() : nullptr;
}

PlayerStore* Store() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->Service<PlayerStore>() : nullptr;
}

// A value moved by whole steps and kept in range, free of float drift.
float Stepped(float value, int direction, float step, float lowest, float highest) {
  // Counting in whole steps also brings an off-grid value onto the grid. Sensitivity 1.0 with step
  // 0.25 is 4 steps, up makes 5, so 1.25; a volume of 0.83 with step 0.1 rounds to 8, up makes 9,
  // so 0.9.
  const float steps = std::round(value / step) + static_cast<float>(direction);
  return std::clamp(steps * step, lowest, highest);
}

// Rounded, not cut off: 0.876 shows as "88%".
std::string Percent(float share) { return fmt::format("{}%", static_cast<int>(std::lround(share * 100.0f))); }
std::string Times(float factor) { return fmt::format("{:.2f}x", factor); }
std::string OnOff(bool on) { return on ? "ON" : "OFF"; }

// Indexed by quality tier 0..4; the automatic tier is -1 and must be handled before indexing.
constexpr const char* kQualityNames[] = {"LOWEST", "LOW", "MEDIUM", "HIGH", "HIGHEST"};
// The order is the order the arrows step through, from the game's own rate to no cap.
constexpr int kFrameCaps[] = {GameSettings::kFrameCapGame, 30, 60, 120, 144, GameSettings::kFrameCapNone};

}  // namespace

// The ids must match those tested in ValueOf and Step: an id unknown to ValueOf shows an empty
// value, and one unknown to Step changes nothing.
const std::vector<SettingsRowSpec>& SettingsPanel::Specs() {
  static const std::vector<SettingsRowSpec> specs = {
      {"music", "Music", "SOUND"},
      {"effects", "Effects", "SOUND"},
      {"mute", "Mute all", "SOUND"},
      {"layout", "Control layout", "CONTROLS"},
      {"invert_pitch", "Invert pitch", "CONTROLS"},
      {"keyboard_sensitivity", "Keys: sensitivity", "CONTROLS"},
      {"pad_dead_zone", "Pad: dead zone", "CONTROLS"},
      {"pad_sensitivity", "Pad: sensitivity", "CONTROLS"},
      {"touch_dead_zone", "Touch: dead zone", "CONTROLS"},
      {"touch_sensitivity", "Touch: sensitivity", "CONTROLS"},
      {"quality", "Quality", "DISPLAY"},
      {"dynamic_resolution", "Dynamic resolution", "DISPLAY"},
      {"interface_size", "Interface size", "DISPLAY"},
      {"full_screen", "Full screen", "DISPLAY"},
      {"frame_cap", "Frame cap", "DISPLAY"},
      {"ghost", "Best-run ghost", "DISPLAY"},
  };
  return specs;
}

std::string SettingsPanel::ValueOf(std::string_view id) {
  const SettingsService* service = Service();
  // Without the service the rows show the defaults.
  const GameSettings s = service ? service->Current() : GameSettings{};
  if (id == "music") return Percent(s.musicVolume);
  if (id == "effects") return Percent(s.effectsVolume);
  if (id == "mute") return OnOff(s.mute);
  if (id == "layout") {
    const PlayerStore* store = Store();
    return store && store->GetInt(keys::kControltype, 0) != 0 ? "BUTTONS" : "JOYSTICK";
  }
  if (id == "invert_pitch") return OnOff(s.invertPitch);
  if (id == "keyboard_sensitivity") return Times(s.keyboardSensitivity);
  if (id == "pad_dead_zone") return Percent(s.padDeadZone);
  if (id == "pad_sensitivity") return Times(s.padSensitivity);
  if (id == "touch_dead_zone") return Percent(s.touchDeadZone);
  if (id == "touch_sensitivity") return Times(s.touchSensitivity);
  if (id == "quality") {
    if (s.qualityTier == GameSettings::kQualityAuto) return "AUTO";
    // The clamp keeps the index inside the table even if a tier outside 0..4 was set from code.
    return kQualityNames[std::clamp(s.qualityTier, 0, 4)];
  }
  if (id == "dynamic_resolution") return OnOff(s.dynamicResolution);
  if (id == "interface_size") return Percent(s.interfaceSize);
  if (id == "full_screen") return OnOff(s.fullScreen);
  if (id == "ghost") return OnOff(s.showGhost);
  if (id == "frame_cap") {
    // The two special values, 0 and -1, are tested first so that they are not printed as a number
    // of frames.
    if (s.frameCap == GameSettings::kFrameCapGame) return "GAME'S";
    if (s.frameCap == GameSettings::kFrameCapNone) return "NONE";
    return fmt::format("{} FPS", s.frameCap);
  }
  return "";
}

void SettingsPanel::Step(std::string_view id, int direction) {
  SettingsService* service = Service();
  if (!service || direction == 0) return;
  // The size of `direction` is dropped: 5 moves one step, like 1.
  direction = direction > 0 ? 1 : -1;
  if (id == "layout") {
    // The layout is not part of GameSettings, so it is flipped in the store and returns before the
    // service would apply and save settings that did not change.
    if (PlayerStore* store = Store())
      store->SetInt(keys::kControltype, store->GetInt(keys::kControltype, 0) != 0 ? 0 : 1);
    Refresh();
    return;
  }
  // The limits passed here repeat the ranges given in GameSettings and must be kept in line with
  // them.
  service->Change([&](GameSettings& s) {
    if (id == "music") s.musicVolume = Stepped(s.musicVolume, direction, 0.1f, 0.0f, 1.0f);
    if (id == "effects") s.effectsVolume = Stepped(s.effectsVolume, direction, 0.1f, 0.0f, 1.0f);
    if (id == "mute") s.mute = !s.mute;
    if (id == "invert_pitch") s.invertPitch = !s.invertPitch;
    if (id == "keyboard_sensitivity")
      s.keyboardSensitivity = Stepped(s.keyboardSensitivity, direction, 0.25f, 0.25f, 3.0f);
    if (id == "pad_dead_zone") s.padDeadZone = Stepped(s.padDeadZone, direction, 0.05f, 0.0f, 0.9f);
    if (id == "pad_sensitivity") s.padSensitivity = Stepped(s.padSensitivity, direction, 0.25f, 0.25f, 3.0f);
    if (id == "touch_dead_zone") s.touchDeadZone = Stepped(s.touchDeadZone, direction, 0.05f, 0.0f, 0.9f);
    if (id == "touch_sensitivity")
      s.touchSensitivity = Stepped(s.touchSensitivity, direction, 0.25f, 0.25f, 3.0f);
    // kQualityAuto is -1, just below tier 0, so AUTO is the step under LOWEST and needs no case of
    // its own. At either end the value stays put.
    if (id == "quality") s.qualityTier = std::clamp(s.qualityTier + direction, GameSettings::kQualityAuto, 4);
    if (id == "dynamic_resolution") s.dynamicResolution = !s.dynamicResolution;
    // At the top, 1.25 is 25 steps; up makes 26, or 1.3, which is clamped back to 1.25.
    if (id == "interface_size") s.interfaceSize = Stepped(s.interfaceSize, direction, 0.05f, 0.75f, 1.25f);
    if (id == "full_screen") s.fullScreen = !s.fullScreen;
    if (id == "ghost") s.showGhost = !s.showGhost;
    if (id == "frame_cap") {
      const int count = static_cast<int>(std::size(kFrameCaps));
      const int at = static_cast<int>(std::find(std::begin(kFrameCaps), std::end(kFrameCaps), s.frameCap) -
                                      std::begin(kFrameCaps));
      // 60 is at index 2, so up gives 120 and down gives 30. A cap that is not in the list, such
      // as 90 from the file, counts as index 0: up gives 30, down gives the game's own rate.
      s.frameCap = kFrameCaps[std::clamp((at < count ? at : 0) + direction, 0, count - 1)];
    }
  });
  Refresh();
}

void SettingsPanel::ResetToDefaults() {
  if (SettingsService* service = Service()) service->ResetToDefaults();
  // The service's reset does not reach the layout, so it is set back to 0, the joystick,
  // separately.
  if (PlayerStore* store = Store()) store->SetInt(keys::kControltype, 0);
  Refresh();
}

void SettingsPanel::Refresh() {
  for (const Row& row : rows) {
    if (row.value) row.value->text = ValueOf(row.id);
  }
  if (!notice) return;
  const SettingsService* service = Service();
  notice->text.clear();
  // A save problem goes before a start problem, as there is one line for both. It disappears once
  // a later save succeeds, while the start problem stays for the run.
  if (service && !service->SaveProblem().empty()) {
    notice->text = "Settings cannot be saved: " + service->SaveProblem();
  } else if (service && !service->StartProblem().empty()) {
    notice->text = "The settings file could not be used, so the defaults apply: " + service->StartProblem();
  }
}

}  // namespace sky
