// The busiest gameplay view, "showcase/town", offscreen at 1280x720: the whole world over the
// town, the player's aircraft and four opponents with their exhaust and boost particles, and the
// flight HUD, each frame a whole game frame (input, physics steps, flight models, camera rig,
// particles, interface, render submission) against the 1/90 s frame budget.
// The frame's main-thread time is split into its CPU side (the goal) and the software
// rasterizer's GPU side (informational: a real GPU does that work) as rendered_frame.h says.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench_report.h"
#include "rendered_frame.h"
#include "content/scenes.h"
#include "content/showcase_scene.h"
#include "platform/app/host_stack.h"
#include "platform/app/window_host.h"
#include "platform/input/device_input.h"
#include "platform/render/renderer.h"
#include "platform/scene/runtime.h"
#include "platform/store/player_store.h"

namespace {

constexpr int kWarmUpFrames = 30;     // uploads, shader compiles, particles filling in
constexpr int kMeasuredFrames = 150;  // with the warm-up about 2 s of flight: still over the town

// A fresh player's data folder, removed at the end.
struct TempDataDir {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("busiest_view_bench." + std::to_string(::getpid()));
  TempDataDir() { std::filesystem::create_directories(path); }
  ~TempDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// Members in the app's order: the store outlives the runtime, the hosts go first.
struct BenchWorld {
  TempDataDir dataDir;
  std::unique_ptr<sky::PlayerStore> store = sky::PlayerStore::Open(dataDir.path / "player.db");
  sky::VirtualClock clock;
  sky::Runtime runtime{clock};
  sky::DeviceInput input;
  std::unique_ptr<sky::HostStack> hosts;
  sky::WindowHost* host = nullptr;

  BenchWorld() {
    runtime.SetService<sky::PlayerStore>(store.get());
    runtime.SetService<sky::DeviceInput>(&input);
    runtime.Settings().qualityLevel = 4;  // the richest look the game draws
    sky::AppOptions options;
    options.mode = sky::AppMode::Offscreen;
    options.width = 1280;
    options.height = 720;
    options.mute = true;
    hosts = sky::HostStack::Install(runtime, options);
    if (!hosts || !hosts->Window()) return;
    host = hosts->Window();
    sky::RegisterScenes(runtime, options);
    runtime.Scenes().LoadNow(sky::showcase_names::kTown);
  }

  sky::bench::FrameTiming Frame() { return sky::bench::TimeRenderedFrame(clock, input, runtime, *host); }
};

sky::bench::FrameSplit measured;

void BM_BusiestViewFrame(benchmark::State& state) {
  BenchWorld world;
  if (!world.host) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i) world.Frame();
  measured = sky::bench::MeasureFrames(state, world.host->GetRenderer(), [&] { return world.Frame(); });
}

BENCHMARK(BM_BusiestViewFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (measured.cpuSeconds <= 0.0) return 1;
  std::printf("busiest view (%s): %d visible, %lld triangles, %d draw calls, 1280x720\n", sky::showcase_names::kTown,
              measured.visible, measured.triangles, measured.drawCalls);
  sky::bench::PrintFrameSplit(measured);
  sky::bench::Target("busiest_view_cpu_ratio", sky::bench::BudgetRatio(measured.cpuSeconds), 3, "<= 0.25");
  return 0;
}
