// Cost of one empty frame of the runtime with 10,000 components that each take a per-frame
// callback. Baseline: a bare loop making the same 10,000 virtual calls on the same objects (so the
// ratio is the frame loop's own overhead, not the memory layout of the components), timed in
// turn with the frames in each round of one run.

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
      for (int i = 0; i < kComponents; ++i)
        components.push_back(&scene.CreateEntity("E").AddComponent<Ticking>());
    });
    runtime.Scenes().LoadNow("Bench");
    clock.Advance(0.001);
    runtime.RunFrame();  // everything started
  }
  sky::VirtualClock clock;
  sky::Runtime runtime{clock};
  std::vector<sky::Component*> components;
};

constexpr int kRounds = 41;
constexpr int kFramesPerRound = 200;

}  // namespace

int main() {
  BenchWorld world;
  const auto calls = [&world] {
    return sky::bench::TimeOnce([&world] {
      for (int frame = 0; frame < kFramesPerRound; ++frame) {
        for (sky::Component* c : world.components) c->OnFrame();
        benchmark::ClobberMemory();
      }
    });
  };
  const auto frames = [&world] {
    return sky::bench::TimeOnce([&world] {
      for (int frame = 0; frame < kFramesPerRound; ++frame) {
        world.clock.Advance(1.0 / 1000.0);  // shorter than a physics step: mostly frames with no step
        world.runtime.RunFrame();
        benchmark::ClobberMemory();
      }
    });
  };
  calls(), frames();  // warm
  const std::vector<double> ratios = sky::bench::AlternatingRatios(kRounds, frames, calls);
  sky::bench::PrintSpread("frame_overhead_ratio rounds", ratios, 1.0, 3);
  sky::bench::Target("frame_overhead_ratio", sky::bench::Median(ratios), 3, "<= 2");
  return 0;
}
