#pragma once
// The settings file, $XDG_CONFIG_HOME/skyfarer/settings.json (game_settings.h describes its entries).
// A file that cannot be read or holds a bad entry is never fatal and never touches the player
// data: the game says what was wrong, moves the file aside as settings.json.bad (the player's own
// edits stay there to look at) and starts from the defaults, which it writes in its place.

#include <filesystem>
#include <string>

#include "settings/game_settings.h"

namespace sky {

struct LoadedSettings {
  GameSettings settings;
  std::string problem;  // "" when the file was read, or there was none yet
};

// The settings in `file`: the defaults when there is none. Never throws.
LoadedSettings LoadSettingsFile(const std::filesystem::path& file);
// Writes `settings` to `file` in one piece (a crash leaves the old file or the new one, never half
// of one), making its folder. False, with `error` saying why, when it cannot.
bool SaveSettingsFile(const std::filesystem::path& file, const GameSettings& settings, std::string& error);

}  // namespace sky
