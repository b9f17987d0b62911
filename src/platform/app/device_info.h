#pragma once
// Facts about the machine the game runs on.

#include <filesystem>
#include <string>

namespace sky {

// Total system memory in MB read from /proc/meminfo; `fallback` when it cannot be read.
int SystemMemoryMb(int fallback = 4096);
// The player data folder: $XDG_DATA_HOME/skyfarer, else ~/.local/share/skyfarer (HOME, else the
// password database's home). With no home at all, a folder in the current (or temporary) folder,
// named in a warning. Never throws, even when the current folder was deleted.
std::filesystem::path DefaultDataDir();
// The settings folder, by the same rules: $XDG_CONFIG_HOME/skyfarer, else ~/.config/skyfarer.
std::filesystem::path DefaultConfigDir();

}  // namespace sky
