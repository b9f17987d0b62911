// The busiest gameplay view, "showcase/town", offscreen at 1280x720: the whole world over the
// town, the player's aircraft and four opponents with their exhaust and boost particles, and the
// flight HUD, each frame a whole game frame (input, physics steps, flight models, camera rig,
// particles, interface, render submission) against the 1/90 s frame budget.
//
// As in render_bench, the GPU here is the software rasterizer, which shades and bins each draw
// call's vertices on the calling thread. The frame's main-thread time splits into
//   CPU side: everything but the time inside draw calls (the game's frame and the renderer's own
//             work of culling, batching, instance data, uniforms and uploads);
//   GPU side: the time inside draw calls plus glFinish (informational: a real GPU does this work).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench_report.h"
#include "content/scenes.h"
#include "content/showcase_scene.h"
#include "platform/app/host_stack.h"
#include "platform/app/window_host.h"
#include "platform/input/device_input.h"
#include "platform/render/renderer.h"
#include "platform/scene/runtime.h"
#include "platform/store/player_store.h"

namespace {

using sky::bench::kFrameBudgetSeconds;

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

  struct Timing {
    double total;      // main thread, start of the frame to submission
    double drawCalls;  // of that, inside draw calls
    double finish;     // glFinish after submission
  };
  Timing Frame() {
    using Clock = std::chrono::steady_clock;
    clock.Advance(kFrameBudgetSeconds);
    input.BeginFrame();
    const auto start = Clock::now();
    runtime.RunFrame();
    host->GetRenderer().FinishFrame();
    const auto submitted = Clock::now();
    glFinish();
    const auto finished = Clock::now();
    const double drawCalls = host->GetRenderer().Stats().drawCallMs / 1000.0;
    host->FinishFrame();  // present, outside the measured frame
    return {std::chrono::duration<double>(submitted - start).count(), drawCalls,
            std::chrono::duration<double>(finished - submitted).count()};
  }
};

double cpuSeconds = 0.0, gpuSeconds = 0.0, totalSeconds = 0.0, drawCallSeconds = 0.0;
int visibleMeshes = 0, drawCalls = 0;
long long triangles = 0;

void BM_BusiestViewFrame(benchmark::State& state) {
  BenchWorld world;
  if (!world.host) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i) world.Frame();
  double total = 0.0, draws = 0.0, finish = 0.0;
  long long frames = 0;
  for (auto _ : state) {
    const auto t = world.Frame();
    state.SetIterationTime(t.total - t.drawCalls);
    total += t.total;
    draws += t.drawCalls;
    finish += t.finish;
    ++frames;
  }
  const double n = static_cast<double>(frames);
  totalSeconds = total / n;
  drawCallSeconds = draws / n;
  cpuSeconds = (total - draws) / n;
  gpuSeconds = (draws + finish) / n;
  const sky::FrameStats& stats = world.host->GetRenderer().Stats();
  visibleMeshes = stats.visible;
  drawCalls = stats.drawCalls;
  triangles = stats.triangles;
  state.counters["gpu_ms"] = gpuSeconds * 1000.0;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["visible"] = stats.visible;
}

BENCHMARK(BM_BusiestViewFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (cpuSeconds <= 0.0) return 1;
  std::printf("busiest view (%s): %d visible, %lld triangles, %d draw calls, 1280x720\n",
              sky::showcase_names::kTown, visibleMeshes, triangles, drawCalls);
  std::printf("main thread total %.2f ms, of which %.2f ms inside draw calls\n", totalSeconds * 1000.0,
              drawCallSeconds * 1000.0);
  std::printf(
      "gpu side (software rasterizer: draw calls + glFinish) ratio to the 1/90 s budget: %.3f (%.2f ms)\n",
      sky::bench::BudgetRatio(gpuSeconds), gpuSeconds * 1000.0);
  sky::bench::Target("busiest_view_cpu_ratio", sky::bench::BudgetRatio(cpuSeconds), 3, "<= 0.25");
  return 0;
}
