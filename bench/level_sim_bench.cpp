// How fast the game simulates a flight with nothing drawn: the first learner level of the real
// gameplay scene (world, aircraft, managers, HUD and panels, physics, input, camera rig, interface
// layout and the silent audio system), set up as `skyfarer --headless` sets it up and flown by the
// automatic pilot from the objective panel to the result panel's buttons on the headless 1/60 s
// frames.
//
// Baseline: simulated time itself. The figure is simulated seconds per real second of the median
// flight, against a goal of 3,000 (a bot or test batch flies 50 minutes of game a real second).
// The scene build is timed apart and printed on its own line; it is not part of the flight.
//
// `level_sim_bench profile N` flies N flights and prints nothing else, for a profiler.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_report.h"
#include "content/demo_pilot.h"
#include "content/scenes.h"
#include "core/game_constants.h"
#include "gameplay/objective_panel.h"
#include "platform/app/app_options.h"
#include "platform/app/host_stack.h"
#include "platform/input/device_input.h"
#include "platform/scene/runtime.h"
#include "platform/services/reachability.h"
#include "platform/store/player_store.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;     // the headless run's frame
constexpr double kGiveUpSeconds = 600.0;  // simulated: a level that never ends is a broken run

struct Flight {
  double simulatedSeconds = 0.0;
  double flyingSeconds = 0.0;  // real
  double buildSeconds = 0.0;   // real
  bool finished = false;
};

Flight FlyLearnerLevel(const std::filesystem::path& dataDir) {
  using Clock = std::chrono::steady_clock;
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  Flight flight;
  {
    // What App::Run installs for --headless, in its order.
    sky::AppOptions options;
    options.mode = sky::AppMode::Headless;
    auto store = sky::PlayerStore::Open(dataDir / "player.db");
    sky::Reachability reachability;
    sky::DeviceInput device;
    sky::VirtualClock clock;
    sky::Runtime runtime(clock);
    runtime.SetService<sky::PlayerStore>(store.get());
    runtime.SetService<sky::Reachability>(&reachability);
    runtime.SetService<sky::DeviceInput>(&device);
    runtime.Settings().screenWidth = options.width;
    runtime.Settings().screenHeight = options.height;
    std::unique_ptr<sky::HostStack> hosts = sky::HostStack::Install(runtime, options);
    sky::RegisterScenes(runtime, options);
    runtime.Scenes().AddLoadedListener([&store](sky::Scene&) { store->Flush(); });
    sky::GameConstants::SetModeSelected(0);
    sky::GameConstants::SetLevelSelected(0);

    const auto buildStart = Clock::now();
    runtime.Scenes().LoadNow("GamePlay");
    flight.buildSeconds = std::chrono::duration<double>(Clock::now() - buildStart).count();
    runtime.Scenes().ActiveScene()->CreateEntity("DemoPilot").AddComponent<sky::DemoPilot>();

    const sky::Time& time = runtime.GetTime();
    sky::Entity* result = runtime.Scenes().ActiveScene()->Find("ResultPanel/Background/WinButtons");
    const auto flyStart = Clock::now();
    const double simStart = time.RealTime();
    while (time.RealTime() - simStart < kGiveUpSeconds) {
      if (auto* objective = runtime.FindFirst<sky::ObjectivePanel>()) objective->ContinueButton();
      clock.Advance(kFrame);
      device.BeginFrame();
      runtime.RunFrame();
      if (result && result->ActiveInTree()) {
        flight.finished = true;
        break;
      }
    }
    flight.flyingSeconds = std::chrono::duration<double>(Clock::now() - flyStart).count();
    flight.simulatedSeconds = time.RealTime() - simStart;
    hosts.reset();
  }
  std::filesystem::remove_all(dataDir);
  return flight;
}

std::filesystem::path DataDir() {
  return std::filesystem::temp_directory_path() / ("skyfarer-level-bench-" + std::to_string(::getpid()));
}

int unfinished = 0;
std::vector<double> speeds;  // simulated seconds per real second of each flight
std::vector<double> builds;  // real seconds of each scene build

void BM_LearnerLevelFlight(benchmark::State& state) {
  const auto dataDir = DataDir();
  for (auto _ : state) {
    const Flight flight = FlyLearnerLevel(dataDir);
    state.SetIterationTime(flight.flyingSeconds);
    builds.push_back(flight.buildSeconds);
    if (!flight.finished) ++unfinished;
    if (flight.flyingSeconds > 0.0) speeds.push_back(flight.simulatedSeconds / flight.flyingSeconds);
  }
  state.counters["sim_s_per_real_s"] = sky::bench::Median(speeds);
}

BENCHMARK(BM_LearnerLevelFlight)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  if (argc == 3 && std::string(argv[1]) == "profile") {
    for (int i = 0; i < std::atoi(argv[2]); ++i) FlyLearnerLevel(DataDir());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (speeds.empty()) return 1;
  std::printf("flights %zu (%d unfinished)\n", speeds.size(), unfinished);
  sky::bench::PrintSpread("scene build ms", builds, 1000.0, 1);
  sky::bench::PrintSpread("simulated s per real s", speeds, 1.0, 0);
  sky::bench::Target("level_sim_speed", unfinished ? 0.0 : sky::bench::Median(speeds), 0, ">= 3000");
  return unfinished ? 1 : 0;
}
