#include "platform/app/host_stack.h"

#include <spdlog/spdlog.h>

#include "platform/app/window_host.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/random_stream.h"
#include "platform/scene/runtime.h"

namespace sky {

std::unique_ptr<HostStack> HostStack::Install(Runtime& runtime, const AppOptions& options) {
  std::unique_ptr<HostStack> stack(new HostStack());
  const bool headless = options.mode == AppMode::Headless;
  if (!headless) {
    stack->window_ = WindowHost::Create(WindowOptions{
        .mode = options.mode == AppMode::Offscreen ? WindowMode::Offscreen : WindowMode::Windowed,
        .width = options.width,
        .height = options.height,
        .fullscreen = options.fullscreen,
    });
    if (!stack->window_) return nullptr;
    stack->window_->Install(runtime);
    for (const ScreenshotRequest& shot : options.screenshots)
      stack->window_->ScheduleScreenshot(shot.seconds, shot.file);
  } else {
    // Like its virtual clock, a headless run's chance starts the same every time, so a bot, a
    // test or a benchmark flies the same flight from the same start.
    SeedRandomStreams(kHeadlessRandomSeed);
    if (!options.screenshots.empty())
      spdlog::warn("--screenshot needs rendering; ignored with --headless (use --offscreen)");
  }
  // An offscreen run has no one listening; it stays silent like a muted one.
  const bool silent = headless || options.mute || options.mode == AppMode::Offscreen;
  stack->audio_ = AudioSystem::Create(runtime, AudioSystemDesc{.silent = silent});
  return stack;
}

HostStack::~HostStack() {
  audio_.reset();
  if (window_) {
    window_->FinishFrame();
    if (window_->PendingScreenshots() > 0) {
      spdlog::error("{} screenshot(s) not taken: the run ended before their time",
                    window_->PendingScreenshots());
    }
  }
  window_.reset();
}

}  // namespace sky
