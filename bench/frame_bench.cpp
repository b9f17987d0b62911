// Cost of one empty frame of the runtime with 10,000 components that each take a per-frame
// callback, against a bare loop making the same 10,000 virtual calls on the same objects (so the
// ratio is the frame loop's own overhead, not the memory layout of the components).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench_report.h"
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  sky::bench::MeanTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double baseline = reporter.Seconds("BM_VirtualCallLoop");
  if (baseline > 0.0) {
    sky::bench::Target("frame_overhead_ratio", reporter.Seconds("BM_EmptyFrame") / baseline, 3, "<= 2");
  }
  return 0;
}
