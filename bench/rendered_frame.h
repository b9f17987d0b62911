#pragma once
// One rendered frame timed the way the offscreen benchmarks report it. The GPU here is the
// software rasterizer, which shades and bins each draw call's vertices on the calling thread, so
// a frame's main-thread time splits into
//   CPU side: everything but the time inside draw calls (the frame loop and the renderer's own
//             work: culling, batching, instance data, state, uniforms and uploads);
//   GPU side: the time inside draw calls plus glFinish (the rasterizer threads finishing).
// Header-only; include it in benchmarks that link the window host (sky_window).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>

#include "bench_report.h"
#include "platform/app/window_host.h"
#include "platform/input/device_input.h"
#include "platform/render/renderer.h"
#include "platform/scene/runtime.h"

namespace sky::bench {

struct FrameTiming {
  double total = 0.0;      // main thread, start of the frame to submission, seconds
  double drawCalls = 0.0;  // of that, inside draw calls
  double finish = 0.0;     // glFinish after submission
};

// Advances the virtual clock by one frame budget, runs one frame, submits and finishes it, then
// presents it outside the measured time.
inline FrameTiming TimeRenderedFrame(VirtualClock& clock, DeviceInput& input, Runtime& runtime,
                                     WindowHost& host) {
  using Clock = std::chrono::steady_clock;
  clock.Advance(kFrameBudgetSeconds);
  input.BeginFrame();
  const auto start = Clock::now();
  runtime.RunFrame();
  host.GetRenderer().FinishFrame();
  const auto submitted = Clock::now();
  glFinish();
  const auto finished = Clock::now();
  const double drawCalls = host.GetRenderer().Stats().drawCallMs / 1000.0;
  host.FinishFrame();  // present (the renderer's part is done, the frame counts once)
  return {std::chrono::duration<double>(submitted - start).count(), drawCalls,
          std::chrono::duration<double>(finished - submitted).count()};
}

// Per-frame means of the measured frames, with the last frame's renderer counts.
struct FrameSplit {
  double totalSeconds = 0.0;
  double drawCallSeconds = 0.0;
  double cpuSeconds = 0.0;  // 0 until measured
  double gpuSeconds = 0.0;
  int visible = 0;
  int drawCalls = 0;
  long long triangles = 0;
};

// The benchmark's loop: one frame per iteration, its CPU side as the iteration's manual time.
template <typename Frame>
FrameSplit MeasureFrames(benchmark::State& state, const Renderer& renderer, Frame frame) {
  double total = 0.0, draws = 0.0, finish = 0.0;
  long long frames = 0;
  for (auto _ : state) {
    const FrameTiming t = frame();
    state.SetIterationTime(t.total - t.drawCalls);
    total += t.total;
    draws += t.drawCalls;
    finish += t.finish;
    ++frames;
  }
  FrameSplit split;
  if (frames == 0) return split;
  const double n = static_cast<double>(frames);
  split.totalSeconds = total / n;
  split.drawCallSeconds = draws / n;
  split.cpuSeconds = (total - draws) / n;
  split.gpuSeconds = (draws + finish) / n;
  const FrameStats& stats = renderer.Stats();
  split.visible = stats.visible;
  split.drawCalls = stats.drawCalls;
  split.triangles = stats.triangles;
  state.counters["gpu_ms"] = split.gpuSeconds * 1000.0;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["visible"] = stats.visible;
  return split;
}

// The main-thread and GPU-side lines every offscreen benchmark prints before its target.
inline void PrintFrameSplit(const FrameSplit& split) {
  std::printf("main thread total %.2f ms, of which %.2f ms inside draw calls\n", split.totalSeconds * 1000.0,
              split.drawCallSeconds * 1000.0);
  std::printf(
      "gpu side (software rasterizer: draw calls + glFinish) ratio to the 1/90 s budget: %.3f (%.2f ms)\n",
      BudgetRatio(split.gpuSeconds), split.gpuSeconds * 1000.0);
}

}  // namespace sky::bench
