#pragma once
// What a run adds to the runtime beyond the game itself, by mode:
//   windowed / offscreen: the window host with its renderer, sound (silent with --mute), and the
//                         --screenshot captures;
//   headless:             silent sound only (sources still keep their state), and every random
//                         stream seeded with kHeadlessRandomSeed.
// Destroying it finishes the last frame (so its screenshots are written) and removes every
// system and service it added.

#include <memory>

#include "platform/app/app_options.h"

namespace sky {

inline constexpr unsigned kHeadlessRandomSeed = 1;

class AudioSystem;
class Runtime;
class WindowHost;

class HostStack {
public:
  // Null, with the reason logged, when the window cannot be opened.
  static std::unique_ptr<HostStack> Install(Runtime& runtime, const AppOptions& options);
  ~HostStack();
  HostStack(const HostStack&) = delete;
  HostStack& operator=(const HostStack&) = delete;

  // Null in headless runs.
  WindowHost* Window() { return window_.get(); }
  AudioSystem& Audio() { return *audio_; }

private:
  HostStack() = default;
  std::unique_ptr<WindowHost> window_;
  std::unique_ptr<AudioSystem> audio_;
};

}  // namespace sky
