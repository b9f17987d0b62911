#pragma once
// The player's settings: sound, controls and display. They belong to the machine rather than to the
// player's progress, so they live in their own file (settings_file.h), not in the player data.
//
// The file, every entry optional (a missing one keeps its default):
//   { "audio":    { "music": 0.8, "effects": 1.0, "mute": false },
//     "controls": { "invert_pitch": false, "keyboard": { "sensitivity": 1.0 },
//                   "gamepad": { "dead_zone": 0.15, "sensitivity": 1.0 },
//                   "touch": { "dead_zone": 0.0, "sensitivity": 1.0 },
//                   "bindings": { "boost": { "keys": ["LeftShift", "RightShift"], "pad": "RightShoulder" },
//                   ... } },
//     "display":  { "quality": "auto" or 0..4, "dynamic_resolution": true, "interface_size": 1.0,
//                   "full_screen": false, "frame_cap": "game", "none" or 30..240, "ghost": true } }

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/input/control_bindings.h"

namespace sky {

struct GameSettings {
  static constexpr int kQualityAuto = -1;
  static constexpr int kFrameCapGame = 0;  // the game's own target frame rate
  static constexpr int kFrameCapNone = -1;

  float musicVolume = 1.0f;          // 0..1 of the music's own level in the mix
  float effectsVolume = 1.0f;        // 0..1 of every other sound's own level
  bool mute = false;                 // no sound at all
  bool invertPitch = false;          // up dives, on every stick
  float keyboardSensitivity = 1.0f;  // 0.25..3: how fast a held key moves the stick
  float padDeadZone = 0.15f;         // 0..0.9 of the gamepad stick's travel reads 0
  float padSensitivity = 1.0f;       // 0.25..3
  float touchDeadZone = 0.0f;        // 0..0.9 of the on-screen stick's radius reads 0
  float touchSensitivity = 1.0f;     // 0.25..3
  int qualityTier = kQualityAuto;    // kQualityAuto: from the machine's memory; else 0..4
  bool dynamicResolution = true;     // a slow frame draws the 3D view smaller
  float interfaceSize = 1.0f;        // 0.75..1.25: the interface's scale to the window
  bool fullScreen = false;
  int frameCap = kFrameCapGame;  // kFrameCapGame, kFrameCapNone or 30..240 frames a second
  bool showGhost = true;         // the best run flies see-through beside the player
  ControlBindings controls = ControlBindings::Defaults();

  nlohmann::json ToJson() const;
  // Defaults with the file's entries over them; std::runtime_error naming the JSON path and what is
  // wrong with the first bad entry.
  static GameSettings FromJson(const nlohmann::json& json);

  bool operator==(const GameSettings&) const = default;
};

}  // namespace sky
