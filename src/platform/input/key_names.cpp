/*
 * Maps keys and pad buttons to a display label and a settings id, and ids back to enum values. Two
 * tables indexed by enum value hold both names; the forward functions index directly and the
 * reverse ones search from the start. A row's position is its meaning, so the tables and the enums
 * in device_input.h must change together.
 */
#include "platform/input/key_names.h"

#include <array>

namespace sky {
namespace {

struct KeyName {
  // Compared exactly when settings are read, so changing an id makes files that hold the old one
  // fail to resolve.
  const char* id;
  // Display only; nothing looks a key up by it, so it need not be unique: key A and the South
  // button both show "A".
  const char* label;
};

// In the order of the Key enum.
constexpr std::array<KeyName, static_cast<std::size_t>(Key::Count)> kKeys = {{
    {"Left", "LEFT"},
    {"Right", "RIGHT"},
    {"Up", "UP"},
    {"Down", "DOWN"},
    {"W", "W"},
    {"A", "A"},
    {"S", "S"},
    {"D", "D"},
    {"Q", "Q"},
    {"E", "E"},
    {"LeftShift", "SHIFT"},
    {"RightShift", "R-SHIFT"},
    {"Space", "SPACE"},
    {"F", "F"},
    {"C", "C"},
    {"M", "M"},
    {"P", "P"},
    {"R", "R"},
    {"T", "T"},
    {"L", "L"},
    {"Escape", "ESC"},
    {"Enter", "ENTER"},
    {"Backspace", "BKSP"},
    {"Delete", "DEL"},
    {"Home", "HOME"},
    {"End", "END"},
    {"Tab", "TAB"},
    {"F3", "F3"},
    {"F11", "F11"},
    {"F12", "F12"},
    {"B", "B"},
    {"G", "G"},
    {"H", "H"},
    {"I", "I"},
    {"J", "J"},
    {"K", "K"},
    {"N", "N"},
    {"O", "O"},
    {"U", "U"},
    {"V", "V"},
    {"X", "X"},
    {"Y", "Y"},
    {"Z", "Z"},
    {"0", "0"},
    {"1", "1"},
    {"2", "2"},
    {"3", "3"},
    {"4", "4"},
    {"5", "5"},
    {"6", "6"},
    {"7", "7"},
    {"8", "8"},
    {"9", "9"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"LeftCtrl", "CTRL"},
    {"RightCtrl", "R-CTRL"},
    {"LeftAlt", "ALT"},
    {"RightAlt", "R-ALT"},
    {"Insert", "INS"},
    {"PageUp", "PG UP"},
    {"PageDown", "PG DN"},
    {"Comma", ","},
    {"Period", "."},
    {"Slash", "/"},
    {"Semicolon", ";"},
    {"Apostrophe", "'"},
    {"Minus", "-"},
    {"Equals", "="},
    {"LeftBracket", "["},
    {"RightBracket", "]"},
    {"Backslash", "\\"},
    {"Backquote", "`"},
}};

// Follows the order of GamepadButton. The assertion below catches a missing row, but two swapped
// rows would still compile and give wrong names.
constexpr std::array<KeyName, static_cast<std::size_t>(GamepadButton::Count)> kPads = {{
    {"South", "A"},
    {"East", "B"},
    {"West", "X"},
    {"North", "Y"},
    {"LeftShoulder", "LB"},
    {"RightShoulder", "RB"},
    {"Back", "BACK"},
    {"Start", "START"},
    {"DpadUp", "D-UP"},
    {"DpadDown", "D-DOWN"},
    {"DpadLeft", "D-LEFT"},
    {"DpadRight", "D-RIGHT"},
    {"LeftStick", "L3"},
    {"RightStick", "R3"},
}};

// Every key and button has its name: a short table leaves its last entries null.
static_assert(kKeys.back().id != nullptr && kPads.back().id != nullptr);

}  // namespace

// Count equals the table size, so it fails the bounds test and gives the empty label instead of
// reading past the end.
std::string KeyLabel(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kKeys.size() ? kKeys[i].label : "";
}

std::string PadLabel(GamepadButton button) {
  const auto i = static_cast<std::size_t>(button);
  return i < kPads.size() ? kPads[i].label : "";
}

std::string KeyId(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kKeys.size() ? kKeys[i].id : "";
}

std::string PadId(GamepadButton button) {
  const auto i = static_cast<std::size_t>(button);
  return i < kPads.size() ? kPads[i].id : "";
}

// Matches the id, not the label, and is case-sensitive: "Escape" is found, "ESC" and "escape" are
// not. Digits go by "0" to "9", not by their enum names. The index found is the enum value.
std::optional<Key> KeyFromId(std::string_view id) {
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (id == kKeys[i].id) return static_cast<Key>(i);
  }
  return std::nullopt;
}

// Here "South" is found, while its label "A" gives nothing.
std::optional<GamepadButton> PadFromId(std::string_view id) {
  for (std::size_t i = 0; i < kPads.size(); ++i) {
    if (id == kPads[i].id) return static_cast<GamepadButton>(i);
  }
  return std::nullopt;
}

}  // namespace sky
