#pragma once
// The skyfarer program: opens the player data, builds the runtime and its services, runs the frame
// loop in the chosen mode and prints one status line when it ends.

#include <functional>
#include <memory>
#include <string>

#include "platform/app/app_options.h"

namespace sky {

class Runtime;

// What the game itself adds to the runtime (scenes, demo pilot). Called once, before the first frame.
struct GameSetup {
  std::function<void(Runtime&, const AppOptions&)> registerScenes;
  std::function<void(Runtime&, const AppOptions&)> afterFirstScene;
};

class App {
public:
  App(AppOptions options, GameSetup setup);
  ~App();
  // Runs until quit, the --seconds limit or a signal; returns the process exit code.
  int Run();

private:
  struct State;
  int DumpSave();
  int PrintEvents();
  AppOptions options_;
  GameSetup setup_;
};

// "status scene=<name> frames=<n> game_seconds=<s> real_seconds=<s>"
std::string StatusLine(const std::string& scene, long long frames, double gameSeconds, double realSeconds);

}  // namespace sky
