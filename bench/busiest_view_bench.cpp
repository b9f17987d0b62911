// The busiest views offscreen at 1280x720, each frame a whole game frame (input, physics steps,
// flight models, camera rig, particles, interface, every render pass):
//   - "showcase/town" (the whole world over the town, four opponents with exhaust and boost, the
//     flight HUD): its CPU side against the 1/90 s budget, split from the software rasterizer's
//     GPU side as rendered_frame.h says;
//   - the town, free flight over the sea and islands, and the hangar, drawn as a window draws
//     them (dynamic resolution on, fed by each frame's time to glFinish): the slowest view's whole
//     frame against the 1/60 s budget, the figure a player feels. Each view's frame at full
//     resolution is printed beside it.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench_report.h"
#include "content/scenes.h"
#include "content/showcase_scene.h"
#include "platform/app/host_stack.h"
#include "platform/app/window_host.h"
#include "platform/input/device_input.h"
#include "platform/render/renderer.h"
#include "platform/scene/runtime.h"
#include "platform/store/player_store.h"
#include "rendered_frame.h"

namespace {

constexpr int kWarmUpFrames = 30;     // uploads, shader compiles, particles filling in
constexpr int kMeasuredFrames = 150;  // with the warm-up about 2 s of flight: still over the town

// A fresh player's data folder, removed at the end.
struct TempDataDir {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("busiest_view_bench." + std::to_string(::getpid()));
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

  explicit BenchWorld(const std::string& scene = sky::showcase_names::kTown) {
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
    runtime.Scenes().LoadNow(scene);
  }

  sky::bench::FrameTiming Frame() { return sky::bench::TimeRenderedFrame(clock, input, runtime, *host); }
};

sky::bench::FrameSplit measured;

constexpr double kPlayerBudgetSeconds = 1.0 / 60.0;

struct ViewFigures {
  std::string scene;
  double fullSeconds = 0.0;     // whole frame to glFinish at full resolution
  double fullCpuSeconds = 0.0;  // of that, outside draw calls and glFinish
  int fullDrawCalls = 0;
  double fullWorkSeconds = 0.0;  // CPU time of every thread (the rasterizer's included) a frame
  double dynamicSeconds = 0.0;   // the same with dynamic resolution holding the budget
  float scale = 1.0f;            // the 3D view's scale it settled at
};

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Median whole-frame and CPU-side seconds of `frames` frames, each reported to the dynamic
// resolution; `work` gets the mean CPU time of all threads a frame, which a busy host does not skew.
std::pair<double, double> TimeFrames(BenchWorld& world, int frames, double* work = nullptr) {
  std::vector<double> totals, cpus;
  const double workStart = ProcessCpuSeconds();
  for (int i = 0; i < frames; ++i) {
    const sky::bench::FrameTiming t = world.Frame();
    const double whole = t.total + t.finish;
    world.host->GetRenderer().ReportFrameWork(whole);
    totals.push_back(whole);
    cpus.push_back(t.total - t.drawCalls);
  }
  if (work) *work = (ProcessCpuSeconds() - workStart) / frames;
  return {sky::bench::Median(totals), sky::bench::Median(cpus)};
}

ViewFigures MeasureView(const std::string& scene) {
  ViewFigures figures{.scene = scene};
  BenchWorld world(scene);
  if (!world.host) return figures;
  sky::Renderer& renderer = world.host->GetRenderer();
  renderer.SetDynamicResolution(false);
  TimeFrames(world, 20);
  std::tie(figures.fullSeconds, figures.fullCpuSeconds) = TimeFrames(world, 40, &figures.fullWorkSeconds);
  figures.fullDrawCalls = renderer.Stats().drawCalls;
  renderer.SetDynamicResolution(true, {.budgetSeconds = kPlayerBudgetSeconds});
  TimeFrames(world, 150);  // the scale settles
  figures.dynamicSeconds = TimeFrames(world, 60).first;
  figures.scale = renderer.SceneScale();
  return figures;
}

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
  std::printf("busiest view (%s): %d visible, %lld triangles, %d draw calls, 1280x720\n",
              sky::showcase_names::kTown, measured.visible, measured.triangles, measured.drawCalls);
  sky::bench::PrintFrameSplit(measured);
  sky::bench::Target("busiest_view_cpu_ratio", sky::bench::BudgetRatio(measured.cpuSeconds), 3, "<= 0.25");

  std::vector<std::string> scenes = {sky::showcase_names::kTown, sky::showcase_names::kSea};
  if (const auto models = sky::ShowcaseHangarModels(); !models.empty())
    scenes.push_back(sky::showcase_names::kHangarPrefix + models.front());
  double slowest = 0.0;
  for (const std::string& scene : scenes) {
    const ViewFigures f = MeasureView(scene);
    if (f.fullSeconds <= 0.0) return 1;
    std::printf(
        "view %s: full resolution %.2f ms (ratio %.3f to 1/60 s; cpu side %.2f ms; %.1f ms of all threads' "
        "CPU), "
        "%d draw calls; "
        "dynamic resolution %.2f ms (ratio %.3f) with the 3D view at %.0f%%\n",
        f.scene.c_str(), f.fullSeconds * 1000.0, f.fullSeconds / kPlayerBudgetSeconds,
        f.fullCpuSeconds * 1000.0, f.fullWorkSeconds * 1000.0, f.fullDrawCalls, f.dynamicSeconds * 1000.0,
        f.dynamicSeconds / kPlayerBudgetSeconds, f.scale * 100.0f);
    slowest = std::max(slowest, f.dynamicSeconds);
  }
  sky::bench::Target("busiest_view_frame_ratio", slowest / kPlayerBudgetSeconds, 3, "<= 1.0");
  return 0;
}
