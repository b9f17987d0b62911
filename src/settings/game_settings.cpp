/*
 * Converts the game settings to JSON and back. Writing lists every setting under audio, controls
 * or display, with special values as words. Reading starts from default settings and overwrites
 * just the entries that are present, each checked for type and range through a Group. A bad entry
 * throws an error that names its path, so the caller gets either a complete settings object or an
 * exception, never a half-read one.
 */
#include "settings/game_settings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sky {
namespace {

// One group of the file: reads optional entries, checking type and range.
class Group {
public:
  // Walks the path one key at a time: "/controls/keyboard" looks up "controls", then "keyboard"
  // inside it. A missing step returns early with json_ null, which makes the whole group read as
  // absent. A step that exists but is no object throws with the path walked so far. json_ points
  // into root, so the group must not outlive that document.
  Group(const nlohmann::json& root, const std::string& path) : path_(path) {
    const nlohmann::json* at = &root;
    std::string walked;
    for (std::size_t start = 1; start <= path.size();) {
      const std::size_t end = std::min(path.find('/', start), path.size());
      const std::string key = path.substr(start, end - start);
      walked += "/" + key;
      if (!at->contains(key)) return;
      at = &at->at(key);
      if (!at->is_object()) throw std::runtime_error(walked + ": not an object");
      start = end + 1;
    }
    json_ = at;
  }

  // A missing key leaves value as the caller set it, which is how defaults survive. The target is
  // written only after the checks have passed.
  void Number(const char* key, float& value, float lowest, float highest) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!v->is_number()) throw std::runtime_error(Path(key) + ": not a number");
    const double d = v->get<double>();
    if (!(d >= lowest && d <= highest)) {
      throw std::runtime_error(Path(key) + ": " + v->dump() + " is outside " + Text(lowest) + ".." +
                               Text(highest));
    }
    value = static_cast<float>(d);
  }

  void Flag(const char* key, bool& value) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!v->is_boolean()) throw std::runtime_error(Path(key) + ": not true or false");
    value = v->get<bool>();
  }

  // A whole number in [lowest, highest], or one of two words standing for special values.
  void Choice(const char* key, int& value, int lowest, int highest, const char* word, int wordValue,
              const char* word2 = nullptr, int word2Value = 0) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_string() && v->get<std::string>() == word) {
      value = wordValue;
    } else if (word2 && v->is_string() && v->get<std::string>() == word2) {
      value = word2Value;
    } else if (v->is_number_integer() && v->get<long long>() >= lowest && v->get<long long>() <= highest) {
      // Only integers are accepted here, so 60 passes for a range of 30..240 while 60.5 falls
      // through to the error.
      value = static_cast<int>(v->get<long long>());
    } else {
      // For a frame cap of 20 the message reads: /display/frame_cap: 20 is not "game", "none" or a
      // whole number 30..240.
      std::string words = std::string("\"") + word + "\"";
      if (word2) words += std::string(", \"") + word2 + "\"";
      throw std::runtime_error(Path(key) + ": " + v->dump() + " is not " + words + " or a whole number " +
                               std::to_string(lowest) + ".." + std::to_string(highest));
    }
  }

  const nlohmann::json* Find(const char* key) const {
    // A key that holds null still counts as present and then fails the reader's type check instead
    // of keeping the default.
    return json_ && json_->contains(key) ? &json_->at(key) : nullptr;
  }
  std::string Path(const char* key) const { return path_ + "/" + key; }

private:
  static std::string Text(float v) {
    // to_string writes six decimals, so 0.25 arrives as 0.250000 and is cut back to 0.25. For 30
    // the stripping stops at the point, which is removed next, so the zero of 30 itself stays.
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  std::string path_;
  const nlohmann::json* json_ = nullptr;
};

// Written as a person would type it (0.8, not 0.800000011920929): every step of the panel is a
// whole ten-thousandth, so the value reads back as the same float.
double Tidy(float value) { return std::round(static_cast<double>(value) * 10000.0) / 10000.0; }

}  // namespace

nlohmann::json GameSettings::ToJson() const {
  // Both branches are wrapped as JSON values because a conditional needs one common type for a
  // word and a number.
  nlohmann::json quality = qualityTier == kQualityAuto ? nlohmann::json("auto") : nlohmann::json(qualityTier);
  nlohmann::json cap = frameCap == kFrameCapGame   ? nlohmann::json("game")
                       : frameCap == kFrameCapNone ? nlohmann::json("none")
                                                   : nlohmann::json(frameCap);
  // The library turns a braced list into an object only if every element is a pair starting with a
  // string. A group with a single entry therefore needs the doubled braces, or it would become a
  // two-element array. The keys must match those in FromJson: a name changed on one side would be
  // read as missing and quietly fall back to its default.
  return {
      {"audio", {{"music", Tidy(musicVolume)}, {"effects", Tidy(effectsVolume)}, {"mute", mute}}},
      {"controls",
       {{"invert_pitch", invertPitch},
        {"keyboard", {{"sensitivity", Tidy(keyboardSensitivity)}}},
        {"gamepad", {{"dead_zone", Tidy(padDeadZone)}, {"sensitivity", Tidy(padSensitivity)}}},
        {"touch", {{"dead_zone", Tidy(touchDeadZone)}, {"sensitivity", Tidy(touchSensitivity)}}},
        {"bindings", controls.ToJson()}}},
      {"display",
       {{"quality", quality},
        {"dynamic_resolution", dynamicResolution},
        {"interface_size", Tidy(interfaceSize)},
        {"full_screen", fullScreen},
        {"frame_cap", cap},
        {"ghost", showGhost}}},
  };
}

GameSettings GameSettings::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) throw std::runtime_error("not a JSON object");
  // Everything below fills this default-constructed object, so a file with only some of the groups
  // is valid.
  GameSettings s;
  const Group audio(json, "/audio");
  audio.Number("music", s.musicVolume, 0.0f, 1.0f);
  audio.Number("effects", s.effectsVolume, 0.0f, 1.0f);
  audio.Flag("mute", s.mute);
  const Group controls(json, "/controls");
  controls.Flag("invert_pitch", s.invertPitch);
  // Each nested group walks again from the root, so its error messages carry the full path.
  Group(json, "/controls/keyboard").Number("sensitivity", s.keyboardSensitivity, 0.25f, 3.0f);
  const Group pad(json, "/controls/gamepad");
  pad.Number("dead_zone", s.padDeadZone, 0.0f, 0.9f);
  pad.Number("sensitivity", s.padSensitivity, 0.25f, 3.0f);
  const Group touch(json, "/controls/touch");
  touch.Number("dead_zone", s.touchDeadZone, 0.0f, 0.9f);
  touch.Number("sensitivity", s.touchSensitivity, 0.25f, 3.0f);
  // The bindings have their own reader and are replaced as a whole; without the entry the default
  // ones stay.
  if (const nlohmann::json* bindings = controls.Find("bindings")) {
    s.controls = ControlBindings::FromJson(*bindings, "/controls/bindings");
  }
  const Group display(json, "/display");
  // The tier is a whole number 0..4, or "auto", which is stored as kQualityAuto.
  display.Choice("quality", s.qualityTier, 0, 4, "auto", kQualityAuto);
  display.Flag("dynamic_resolution", s.dynamicResolution);
  display.Number("interface_size", s.interfaceSize, 0.75f, 1.25f);
  display.Flag("full_screen", s.fullScreen);
  display.Choice("frame_cap", s.frameCap, 30, 240, "game", kFrameCapGame, "none", kFrameCapNone);
  display.Flag("ghost", s.showGhost);
  return s;
}

}  // namespace sky
