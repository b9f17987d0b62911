// Cost of one empty frame of the runtime with 10,000 components that each take a per-frame
// callback, against a bare loop making the same 10,000 virtual calls on the same objects (so the
// ratio is the frame loop's own overhead, not the memory layout of the components).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/scene/runtime.h"

namespace {

constexpr int kComponents = 10000;

// The callback a typical component overrides, doing as little as the compiler allows.
struct Ticking : sky::Component {
  int ticks = 0;
  void OnFrame() override { benchmark::DoNotOptimize(++ticks); }
};

struct BenchWorld {
  BenchWorld() {
    runtime.Scenes().Register("Bench", [this](sky::Scene& scene) {
      for (int i = 0; i < kComponents; ++i) components.push_back(&scene.CreateEntity("E").AddComponent<Ticking>());
    });
    runtime.Scenes().LoadNow("Bench");
    clock.Advance(0.001);
    runtime.RunFrame();  // everything started
  }
  sky::VirtualClock clock;
  sky::Runtime runtime{clock};
  std::vector<sky::Component*> components;
};

void BM_VirtualCallLoop(benchmark::State& state) {
  BenchWorld world;
  for (auto _ : state) {
    for (sky::Component* c : world.components) c->OnFrame();
    benchmark::ClobberMemory();
  }
}

void BM_EmptyFrame(benchmark::State& state) {
  BenchWorld world;
  sky::VirtualClock& clock = world.clock;
  sky::Runtime& runtime = world.runtime;
  for (auto _ : state) {
    clock.Advance(1.0 / 1000.0);  // shorter than a physics step: mostly frames with no step
    runtime.RunFrame();
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_VirtualCallLoop)->MinTime(0.5);
BENCHMARK(BM_EmptyFrame)->MinTime(0.5);

// Collects the mean time of each benchmark to print the ratio after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const double perIteration = run.GetAdjustedRealTime();
      if (run.benchmark_name().find("BM_VirtualCallLoop") == 0) baseline = perIteration;
      if (run.benchmark_name().find("BM_EmptyFrame") == 0) frame = perIteration;
    }
  }
  double baseline = 0.0;
  double frame = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.baseline > 0.0) {
    std::printf("target frame_overhead_ratio: %.3f (goal <= 2)\n", reporter.frame / reporter.baseline);
  }
  return 0;
}
