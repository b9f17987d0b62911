#pragma once
// How the flight stick answers the keyboard, the gamepad and the on-screen arrow buttons: keys ramp
// the stick in and let it back to centre (a key is all or nothing, a stick is not), a gamepad stick
// has a dead zone and a response curve that keeps small moves small, and a held arrow button stands
// for the stick held part-way (a full pull asks for a near-vertical climb, which no one tapping UP
// means). The game's values live in a data file:
//
//   { "keyboard": { "rise_per_second": 0.4, "return_per_second": 3.0 },
//     "gamepad":  { "dead_zone": 0.15, "exponent": 1.6 },
//     "buttons":  { "pitch_deflection": 0.5, "roll_deflection": 0.5 } }

#include <filesystem>
#include <glm/glm.hpp>
#include <string_view>

namespace sky {

struct StickResponse {
  float keyRisePerSecond = 1.0f;    // a held key moves the stick this far a second towards full
  float keyReturnPerSecond = 3.0f;  // released, it goes back to centre this fast
  float padDeadZone = 0.15f;        // fraction of the stick's travel that reads 0, 0..0.9
  float padExponent = 1.6f;         // past the dead zone: value = travel ^ exponent (1: straight)
  float buttonPitch = 0.5f;         // stick travel 0.05..1 a held UP or DOWN button stands for
  float buttonRoll = 0.5f;          // the same for LEFT and RIGHT

  // The player's own adjustments (the settings panel), over the authored response above.
  bool invertPitch = false;     // up dives: keys, gamepad stick and on-screen stick alike
  float keySensitivity = 1.0f;  // times the keys' rise rate, 0.25..3
  float padSensitivity = 1.0f;  // times the shaped stick value (capped at full travel), 0.25..3
  float touchDeadZone =
      0.0f;  // fraction of the on-screen stick's radius that reads 0 (beyond its own), 0..0.9
  float touchSensitivity = 1.0f;  // times the on-screen stick's offset (capped at full travel), 0.25..3

  // The stick's value for a raw gamepad reading -1..1 (dead zone, curve, sensitivity).
  float ShapePad(float raw) const;
  // The on-screen stick's value for a finger's offset from its centre (unit circle): dead zone,
  // sensitivity, and the pitch inverted when asked.
  glm::vec2 ShapeTouch(glm::vec2 offset) const;

  // Reads the file above; std::runtime_error naming the file and the JSON path of a bad value.
  static StickResponse Load(const std::filesystem::path& file);
  static StickResponse Parse(std::string_view jsonText, const std::string& fileName);
};

}  // namespace sky
