// How fast the game simulates a flight with nothing drawn: the first learner level of the real
// gameplay scene (world, aircraft, managers, HUD and panels, physics, input, camera rig and
// interface layout), flown by the automatic pilot from the objective panel to the result
// panel's buttons, on the headless runtime's 1/60 s frames. Reported as simulated seconds per real
// second (the median flight); the scene build is timed apart (it is not part of the flight).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include <spdlog/spdlog.h>
#include <unistd.h>

#include "bench_report.h"
#include "content/demo_pilot.h"
#include "content/scenes.h"
#include "core/game_constants.h"
#include "gameplay/objective_panel.h"
#include "platform/app/app_options.h"
#include "platform/input/device_input.h"
#include "platform/scene/runtime.h"
#include "platform/store/player_store.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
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
  auto store = sky::PlayerStore::Open(dataDir / "player.db");
  sky::VirtualClock clock;
  sky::DeviceInput device;
  Flight flight;
  {
    sky::Runtime runtime(clock);
    runtime.SetService<sky::PlayerStore>(store.get());
    runtime.SetService<sky::DeviceInput>(&device);
    sky::RegisterScenes(runtime, sky::AppOptions{});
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
  }
  store.reset();
  std::filesystem::remove_all(dataDir);
  return flight;
}

double totalSimulated = 0.0, totalFlying = 0.0, totalBuild = 0.0;
int flights = 0, unfinished = 0;
std::vector<double> speeds;  // simulated seconds per real second of each flight

void BM_LearnerLevelFlight(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / ("skyfarer-level-bench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    const Flight flight = FlyLearnerLevel(dataDir);
    state.SetIterationTime(flight.flyingSeconds);
    totalSimulated += flight.simulatedSeconds;
    totalFlying += flight.flyingSeconds;
    totalBuild += flight.buildSeconds;
    ++flights;
    if (!flight.finished) ++unfinished;
    if (flight.flyingSeconds > 0.0) speeds.push_back(flight.simulatedSeconds / flight.flyingSeconds);
  }
  state.counters["sim_s_per_real_s"] = totalFlying > 0.0 ? totalSimulated / totalFlying : 0.0;
}

BENCHMARK(BM_LearnerLevelFlight)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (flights == 0 || totalFlying <= 0.0) return 1;
  std::printf("flights %d (%d unfinished), %.1f simulated s each, scene build %.0f ms each\n", flights, unfinished,
              totalSimulated / flights, 1000.0 * totalBuild / flights);
  // The median flight: other work on a shared machine slows some flights, never speeds one up.
  const double median = sky::bench::Median(speeds);
  std::printf("mean %.0f simulated s per real s over all flights\n", totalSimulated / totalFlying);
  sky::bench::Target("level_sim_speed", unfinished ? 0.0 : median, 0, ">= 1000");
  return unfinished ? 1 : 0;
}
