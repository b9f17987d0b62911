// The interface's per-frame cost on a 500-widget tree. Baseline: the frame budget at 90 Hz.
//   frame: the interface system's input pass (the hit tests of the frame's pointer events: a
//          press, two moves and a release, each handler's change laid out) and its render pass
//          (the layout brought up to date and every draw list filled, as a windowed frame does;
//          the renderer's share comes on top);
//   still frame: the render pass of a frame in which nothing changed (the layout is kept; the draw
//          lists are filled again).
// The tree: ten panels of twelve rows, each row a button with a label and a fill bar, and a list
// of nine items in a scroll view, all on one canvas.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_report.h"
#include "platform/input/device_input.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace {

sky::Entity& Widget(sky::Scene& scene, sky::Entity& parent, glm::vec2 position, glm::vec2 size) {
  sky::Entity& e = scene.CreateEntity("W", &parent);
  auto& rect = e.AddComponent<sky::UiRect>();
  rect.SetAnchor({0.5f, 0.5f}, size);
  rect.anchoredPosition = position;
  return e;
}

int BuildTree(sky::Scene& scene) {
  sky::Entity& canvas = scene.CreateEntity("Canvas");
  canvas.AddComponent<sky::UiRect>();
  canvas.AddComponent<sky::UiLayer>();
  canvas.AddComponent<sky::PointerReceiver>();
  int widgets = 1;
  for (int p = 0; p < 10; ++p) {
    sky::Entity& panel =
        Widget(scene, canvas, {-800.0f + 175.0f * static_cast<float>(p), 0.0f}, {170.0f, 1000.0f});
    panel.AddComponent<sky::UiImage>();
    panel.AddComponent<sky::UiGroup>();
    auto& column = panel.AddComponent<sky::VerticalLayoutGroup>();
    column.spacing = 4.0f;
    column.controlChildWidth = true;
    ++widgets;
    for (int r = 0; r < 12; ++r) {
      sky::Entity& button = Widget(scene, panel, {0, 0}, {160.0f, 40.0f});
      button.AddComponent<sky::UiImage>();
      button.AddComponent<sky::Button>().AddListener([] {});
      sky::Entity& label = scene.CreateEntity("Label", &button);
      label.AddComponent<sky::UiRect>().Stretch();
      auto& text = label.AddComponent<sky::Text>();
      text.text = "Level " + std::to_string(p * 12 + r + 1);
      text.bestFit = (r % 3) == 0;
      sky::Entity& bar = Widget(scene, panel, {0, 0}, {160.0f, 30.0f});
      bar.AddComponent<sky::UiImage>();
      sky::Entity& fill = scene.CreateEntity("Fill", &bar);
      fill.AddComponent<sky::UiRect>().Stretch();
      auto& image = fill.AddComponent<sky::UiImage>();
      image.type = sky::ImageType::Filled;
      image.fillMethod = r % 2 ? sky::FillMethod::Radial360 : sky::FillMethod::Horizontal;
      image.SetFillAmount(0.1f * static_cast<float>(r % 10));
      widgets += 4;
    }
  }
  sky::Entity& list = Widget(scene, canvas, {0.0f, 450.0f}, {600.0f, 150.0f});
  list.AddComponent<sky::UiImage>();
  sky::Entity& content = scene.CreateEntity("Content", &list);
  auto& contentRect = content.AddComponent<sky::UiRect>();
  contentRect.SetAnchor({0.5f, 1.0f}, {600.0f, 0.0f});
  contentRect.pivot = {0.5f, 1.0f};
  auto& rows = content.AddComponent<sky::VerticalLayoutGroup>();
  rows.resizeToFit = true;
  list.AddComponent<sky::ScrollView>().content = &contentRect;
  widgets += 2;
  for (int i = 0; i < 7; ++i) {
    Widget(scene, content, {0, 0}, {600.0f, 50.0f}).AddComponent<sky::UiImage>();
    ++widgets;
  }
  return widgets;
}

struct BenchWorld {
  BenchWorld() {
    runtime.SetService<sky::DeviceInput>(&input);
    runtime.Settings().screenWidth = 1920;
    runtime.Settings().screenHeight = 1080;
    runtime.Scenes().Register("Bench", [this](sky::Scene& scene) { widgets = BuildTree(scene); });
    runtime.Scenes().LoadNow("Bench");
    clock.Advance(1.0 / 90.0);
    runtime.RunFrame();  // everything created and started
  }
  sky::VirtualClock clock;
  sky::Runtime runtime{clock};
  sky::DeviceInput input;
  sky::UiSystem ui{runtime};
  int widgets = 0;
};

void BM_UiFrame(benchmark::State& state) {
  BenchWorld world;
  if (world.widgets != 500) state.SkipWithError("the tree must hold 500 widgets");
  int i = 0;
  for (auto _ : state) {
    // A tap travelling over the panels, so the hit tests land on different widgets each frame.
    const float x = 100.0f + static_cast<float>((i * 37) % 1700);
    const float y = 100.0f + static_cast<float>((i * 53) % 900);
    world.input.BeginFrame();
    world.input.PushPointer({sky::PointerEvent::Kind::Down, 0, {x, y}});
    world.input.PushPointer({sky::PointerEvent::Kind::Move, 0, {x + 4.0f, y}});
    world.input.PushPointer({sky::PointerEvent::Kind::Move, 0, {x + 8.0f, y}});
    world.input.PushPointer({sky::PointerEvent::Kind::Up, 0, {x + 8.0f, y}});
    world.ui.BeginFrame();
    benchmark::DoNotOptimize(world.ui.BuildDrawData().TotalVtxCount);
    benchmark::ClobberMemory();
    ++i;
  }
}

void BM_UiStillFrame(benchmark::State& state) {
  BenchWorld world;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.ui.BuildDrawData().TotalVtxCount);
  }
}

BENCHMARK(BM_UiFrame)->MinTime(0.5);
BENCHMARK(BM_UiStillFrame)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  sky::bench::MeanTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double frame = reporter.Seconds("BM_UiFrame");
  const double still = reporter.Seconds("BM_UiStillFrame");
  if (frame > 0.0) sky::bench::Target("ui_frame_ratio", sky::bench::BudgetRatio(frame), 4, "<= 0.02");
  if (still > 0.0) sky::bench::Target("ui_still_frame_ratio", sky::bench::BudgetRatio(still), 4, "<= 0.01");
  return 0;
}
