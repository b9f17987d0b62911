/*
 * Shapes raw stick and touch offsets into control values, and reads part of the tuning from a JSON
 * file. Both shaping methods cut out a dead zone and rescale the rest to start from 0. Load reads
 * the text and passes it to Parse, which checks each number and throws std::runtime_error naming
 * the file.
 */
#include "platform/input/stick_response.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/json/json_text.h"

namespace sky {

// With dead zone 0.2, exponent 2 and sensitivity 1, a raw -0.6 is 0.5 of the way past the zone,
// squares to 0.25 and returns -0.25.
float StickResponse::ShapePad(float raw) const {
  const float travel = std::abs(raw);
  if (travel <= padDeadZone) return 0.0f;
  // The 1e-4 floor avoids dividing by zero when the dead zone is 1.
  const float past = std::min(1.0f, (travel - padDeadZone) / std::max(1e-4f, 1.0f - padDeadZone));
  return std::copysign(std::min(1.0f, std::pow(past, padExponent) * padSensitivity), raw);
}

// Scales by the offset's length rather than per component, so the direction is kept and the result
// is never longer than 1.
glm::vec2 StickResponse::ShapeTouch(glm::vec2 offset) const {
  const float length = glm::length(offset);
  // The test against 0 protects the division by length below, whatever the dead zone is.
  if (length <= touchDeadZone || length <= 0.0f) return glm::vec2(0.0f);
  // Past the dead zone the stick starts from 0, so a small move is a small input.
  const float past = std::min(1.0f, (length - touchDeadZone) / std::max(1e-4f, 1.0f - touchDeadZone));
  glm::vec2 value = offset / length * std::min(1.0f, past * touchSensitivity);
  if (invertPitch) value.y = -value.y;
  return value;
}

namespace {

float Number(const nlohmann::json& doc, const char* group, const char* key, float lowest, float highest,
             const std::string& fileName) {
  const std::string path = std::string("/") + group + "/" + key;
  // Checked step by step so that an absent group or key gives this message with its path, not the
  // JSON library's own exception.
  if (!doc.contains(group) || !doc.at(group).is_object() || !doc.at(group).contains(key)) {
    throw std::runtime_error(fileName + ": " + path + ": missing");
  }
  const nlohmann::json& value = doc.at(group).at(key);
  if (!value.is_number()) throw std::runtime_error(fileName + ": " + path + ": not a number");
  const double v = value.get<double>();
  if (!(v >= lowest && v <= highest)) {
    throw std::runtime_error(fileName + ": " + path + ": " + std::to_string(v) + " is outside " +
                             std::to_string(lowest) + ".." + std::to_string(highest));
  }
  return static_cast<float>(v);
}

}  // namespace

// Every value read here is required. Fields not read, such as the sensitivities and the touch dead
// zone, keep their defaults.
StickResponse StickResponse::Parse(std::string_view jsonText, const std::string& fileName) {
  nlohmann::json doc;
  try {
    doc = ParseJsonDocument(jsonText);
  } catch (const JsonTextError& error) {
    throw std::runtime_error(fileName + ": " + error.what());
  }
  if (!doc.is_object()) throw std::runtime_error(fileName + ": not a JSON object");
  StickResponse r;
  r.keyRisePerSecond = Number(doc, "keyboard", "rise_per_second", 0.05f, 100.0f, fileName);
  r.keyReturnPerSecond = Number(doc, "keyboard", "return_per_second", 0.05f, 100.0f, fileName);
  r.padDeadZone = Number(doc, "gamepad", "dead_zone", 0.0f, 0.9f, fileName);
  r.padExponent = Number(doc, "gamepad", "exponent", 0.2f, 5.0f, fileName);
  // Below 0.05 a button would do nothing a player could see.
  r.buttonPitch = Number(doc, "buttons", "pitch_deflection", 0.05f, 1.0f, fileName);
  r.buttonRoll = Number(doc, "buttons", "roll_deflection", 0.05f, 1.0f, fileName);
  return r;
}

// Only the reading is wrapped, since Parse puts the file name into its own errors.
StickResponse StickResponse::Load(const std::filesystem::path& file) {
  std::string text;
  try {
    text = ReadJsonText(file);
  } catch (const JsonTextError& error) {
    throw std::runtime_error(file.string() + ": " + error.what());
  }
  return Parse(text, file.string());
}

}  // namespace sky
