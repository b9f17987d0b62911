#pragma once
// Everything the command line can set. Parsed in main.cpp; read by App.

#include <optional>
#include <string>
#include <vector>

namespace sky {

enum class AppMode { Windowed, Offscreen, Headless };

struct ScreenshotRequest {
  double seconds = 0.0;  // game seconds after start
  std::string file;
};

struct AppOptions {
  AppMode mode = AppMode::Windowed;
  std::string dataDir;       // empty: $XDG_DATA_HOME/skyfarer (or ~/.local/share/skyfarer)
  std::string settingsFile;  // the player's settings; App fills in $XDG_CONFIG_HOME/skyfarer/settings.json,
                             // empty elsewhere (tests): the defaults, kept in memory only
  std::optional<int> memoryMb;  // overrides the device's memory size
  bool offline = false;
  std::string reachability;       // HOST:PORT to probe; empty: assume connected
  std::optional<double> seconds;  // run this long, then exit
  std::string scene;              // start here instead of the start-up scene
  bool dumpSave = false;
  std::vector<ScreenshotRequest> screenshots;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool mute = false;
  bool demo = false;
  bool noAds = false;           // --ads none: a network where every load fails
  bool testAds = false;         // the ad network's test units replace the configured ones
  bool consentRequired = true;  // the region's consent rule (--consent)
  bool printEvents = false;     // --events: print the analytics log, then exit
  std::string exportEvents;     // --events-jsonl FILE: write the log as JSON Lines, then exit
};

}  // namespace sky
