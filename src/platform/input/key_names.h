#pragma once
// What keys and pad buttons are called: a short label for hints and the settings panel ("ESC",
// "SHIFT", "Y") and a stable id for the settings file ("Escape", "LeftShift", "North").

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/device_input.h"

namespace sky {

// "" for Key::Count and GamepadButton::Count (nothing bound).
std::string KeyLabel(Key key);
std::string PadLabel(GamepadButton button);
std::string KeyId(Key key);
std::string PadId(GamepadButton button);
// The key or button of an id; nothing for an unknown id.
std::optional<Key> KeyFromId(std::string_view id);
std::optional<GamepadButton> PadFromId(std::string_view id);

}  // namespace sky
