// One rendered frame at 1280x720 offscreen: terrain, water, sky with fog, a sun with shadows,
// 2,000 mesh entities (500 four-part props over a 1.6 km square) and 4 interface layers of panels,
// text and images, against the 1/90 s frame budget. The frame's main-thread time is split into
// its CPU and GPU sides as rendered_frame.h says; both are printed, with the raw total.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <random>

#include "bench_report.h"
#include "platform/app/window_host.h"
#include "platform/input/device_input.h"
#include "platform/render/camera.h"
#include "platform/render/draw_canvas.h"
#include "platform/render/light.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/terrain_renderer.h"
#include "platform/render/water_surface.h"
#include "platform/scene/runtime.h"
#include "rendered_frame.h"

namespace {

// A frame benchmark that runs in one process and keeps its result in a global. Constructing
// BenchWorld loads the scene from BuildScene, creates an offscreen host and adds a runtime system
// whose Render draws the interface panels. BM_RenderFrame first runs ten unmeasured frames, then
// lets MeasureFrames drive the counted ones and stores the means in `measured`. After the
// benchmark library has shut down, main reads that global to print the counts, the split and the
// target line.
constexpr int kProps = 500;  // four mesh entities each
constexpr int kInterfaceLayers = 4;

void BuildScene(sky::Scene& scene) {
  using namespace sky;
  Entity& cameraEntity = scene.CreateEntity("Camera");
  cameraEntity.GetTransform().SetPosition({0, 90, -120});
  cameraEntity.GetTransform().SetRotation(Transform::LookRotation(glm::normalize(glm::vec3(0, -0.25f, 1))));
  cameraEntity.AddComponent<Camera>().farClip = 3000.0f;

  auto& settings = scene.CreateEntity("Lighting").AddComponent<RenderSettings>();
  settings.sky = std::make_shared<SkyMaterial>();
  settings.fog = {.enabled = true, .start = 300.0f, .end = 1800.0f};
  Entity& sun = scene.CreateEntity("Sun");
  sun.GetTransform().SetRotation(Transform::LookRotation(glm::normalize(glm::vec3(-0.4f, -0.8f, 0.45f))));
  sun.AddComponent<Light>();

  Entity& ground = scene.CreateEntity("Terrain");
  ground.GetTransform().SetPosition({-1000, 0, -400});
  auto& terrain = ground.AddComponent<TerrainRenderer>();
  terrain.heightField = HeightField::Flat(129, 129, 16.0f);
  for (int z = 0; z < 129; ++z) {
    for (int x = 0; x < 129; ++x) {
      // Samples are stored row by row along x, so x = 2, z = 1 lands at index 131. The two waves
      // keep heights between -7 and 87, which lets hollows dip below the water entity at height
      // 22.
      terrain.heightField.heights[static_cast<std::size_t>(z * 129 + x)] =
          40.0f + 35.0f * std::sin(x * 0.11f) * std::cos(z * 0.07f) + 12.0f * std::sin(x * 0.5f + z * 0.3f);
    }
  }
  Entity& sea = scene.CreateEntity("Water");
  sea.GetTransform().SetPosition({0, 22, 600});
  sea.AddComponent<WaterSurface>().size = {2400, 2400};

  const MeshPtr meshes[] = {primitives::Box({4, 3, 6}),
                            primitives::Sphere({.radius = 2.0f}),
                            primitives::Cylinder({.radius = 0.6f, .height = 8.0f}),
                            primitives::Cone({.radius = 3.0f, .height = 6.0f}),
                            primitives::Torus({.majorRadius = 2.0f, .minorRadius = 0.5f}),
                            primitives::Box({10, 0.4f, 2})};
  std::vector<MaterialPtr> materials;
  for (int i = 0; i < 8; ++i) {
    auto m = std::make_shared<Material>("Paint" + std::to_string(i));
    // Over i = 0 to 7 red climbs from 0.3 to 0.93 and green falls from 0.8 to 0.31, so the
    // channels stay within 0 to 1.
    m->color = glm::vec4(0.3f + 0.09f * i, 0.8f - 0.07f * i, 0.4f + 0.05f * (i % 3), 1.0f);
    if (i % 4 == 0) m->SetColor("_ReflectColor", {0.3f, 0.3f, 0.3f, 1.0f});
    materials.push_back(m);
  }
  // The fixed seed repeats the same layout on each run. Each prop draws x, z and then its turn
  // from this one generator, so an extra draw would shift everything after it.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-800.0f, 800.0f), ahead(-200.0f, 1400.0f), turn(0.0f, 360.0f);
  for (int i = 0; i < kProps; ++i) {
    Entity& prop = scene.CreateEntity("Prop");
    const float x = across(random), z = ahead(random);
    // Adding 1000 and 400 undoes the terrain entity's offset, so HeightAt gets terrain-local
    // coordinates. With x and z drawn from the ranges above, both stay between 200 and 1800.
    prop.GetTransform().SetPosition({x, terrain.HeightAt(x + 1000.0f, z + 400.0f) + 4.0f, z});
    prop.GetTransform().SetEulerAngles({0, turn(random), 0});
    for (int part = 0; part < 4; ++part) {
      Entity& piece = scene.CreateEntity("Part", &prop);
      // Parts sit at x = -4.5, -1.5, 1.5 and 4.5, centred on the prop, with the odd ones raised by
      // 2.
      piece.GetTransform().localPosition = {static_cast<float>(part) * 3.0f - 4.5f,
                                            static_cast<float>(part % 2) * 2.0f, 0};
      // Prop 5, part 3 takes mesh 8 % 6 = 2 and material 18 % 8 = 2. The two indexes always share
      // parity, so 24 of the 48 possible pairs occur and the pattern repeats every 24 props.
      // Changing either formula changes how many parts share both mesh and material.
      piece.AddComponent<MeshRenderer>(meshes[(i + part) % 6], materials[(i * 3 + part) % 8]);
    }
  }
  for (int i = 0; i < 4; ++i) {
    Entity& smoke = scene.CreateEntity("Smoke");
    smoke.GetTransform().SetPosition({-60.0f + 40.0f * i, 60, 80});
    auto& effect = smoke.AddComponent<ParticleEffect>();
    effect.rateOverTime = 60.0f;
    effect.startSize = 3.0f;
  }
}

// Owns all that a frame needs. The clock is declared before the runtime because the runtime is
// constructed from it. The interface system keeps a pointer back to this object, so a BenchWorld
// must stay where it was built.
struct BenchWorld {
  sky::VirtualClock clock;
  sky::Runtime runtime{clock};
  sky::DeviceInput input;
  std::unique_ptr<sky::WindowHost> host;
  std::unique_ptr<sky::DrawCanvas> canvas;
  sky::UiTexture badge;

  // The interface toolkit's part of a frame: 4 layers drawn from a system's Render.
  struct Interface final : sky::RuntimeSystem {
    BenchWorld* world = nullptr;
    void Render() override { world->DrawInterface(); }
  } interface;

  BenchWorld() {
    runtime.Scenes().Register("Bench", BuildScene);
    runtime.Scenes().LoadNow("Bench");
    host = sky::WindowHost::Create({.mode = sky::WindowMode::Offscreen, .width = 1280, .height = 720});
    // A null host is how failure reaches BM_RenderFrame, which checks it before calling Frame;
    // canvas and badge are not set up in that case.
    if (!host) return;
    runtime.SetService<sky::DeviceInput>(&input);
    runtime.Settings().qualityLevel = 4;
    host->Install(runtime);
    canvas = std::make_unique<sky::DrawCanvas>(sky::CanvasFontDesc{.fontFile = {}, .sizes = {16.0f, 28.0f}});
    host->GetRenderer().UploadFontAtlas(canvas->Atlas());
    badge = host->GetRenderer().LoadTexture("packaging/skyfarer.png");
    interface.world = this;
    runtime.AddSystem(interface);
  }
  ~BenchWorld() { runtime.RemoveSystem(interface); }

  // Refills the canvas on each call: Begin opens the layers, the loop fills them, and Finish hands
  // the draw data to the renderer.
  void DrawInterface() {
    canvas->Begin({1280.0f, 720.0f}, kInterfaceLayers);
    for (int layer = 0; layer < kInterfaceLayers; ++layer) {
      ImDrawList& list = canvas->Layer(layer);
      // Panels start at x = 20, 330, 640 and 950; at 290 wide they leave gaps of 20, and the last
      // ends at 1240, inside the 1280 width.
      const float x = 20.0f + 310.0f * layer;
      list.AddRectFilled({x, 20}, {x + 290, 400}, IM_COL32(20, 30, 60, 200), 8.0f);
      list.AddText(canvas->Font(1), 28.0f, {x + 12, 28}, IM_COL32(255, 255, 255, 255), "Mission briefing");
      for (int line = 0; line < 12; ++line) {
        // The twelfth line starts at y = 70 + 22 * 11 = 312, which leaves a 16-pixel line clear of
        // the images at 340.
        list.AddText(canvas->Font(0), 16.0f, {x + 12, 70.0f + 22.0f * line}, IM_COL32(220, 230, 255, 255),
                     "Altitude 1200 m  Speed 240 km/h");
      }
      for (int image = 0; image < 4; ++image) {
        const float ix = x + 12 + 68.0f * image;
        list.AddImage(badge.id, {ix, 340}, {ix + 56, 396});
      }
    }
    host->GetRenderer().DrawUi(canvas->Finish());
  }

  // Dereferences the host, so it may be called only once the host is known to exist.
  sky::bench::FrameTiming Frame() { return sky::bench::TimeRenderedFrame(clock, input, runtime, *host); }
};

// Stays at its zero defaults if the benchmark is skipped; a repeated run overwrites the earlier
// result.
sky::bench::FrameSplit measured;

void BM_RenderFrame(benchmark::State& state) {
  BenchWorld world;
  if (!world.host) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  for (int i = 0; i < 10; ++i) world.Frame();  // uploads, shader warm-up, particles filling in
  measured = sky::bench::MeasureFrames(state, world.host->GetRenderer(), [&] { return world.Frame(); });
}

// Manual time makes the reported figure the CPU side alone: a 5 ms frame with 3 ms inside draw
// calls counts as 2 ms. The fixed count keeps the library from choosing its own number of
// iterations.
BENCHMARK(BM_RenderFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Zero means no frame was measured, for instance because no context could be created or a filter
  // left the benchmark out. The exit status then reports failure and no target line is printed.
  if (measured.cpuSeconds <= 0.0) return 1;
  std::printf(
      "render frame: %d mesh entities, %d visible, %lld triangles, %d draw calls, %d interface layers, "
      "1280x720\n",
      kProps * 4, measured.visible, measured.triangles, measured.drawCalls, kInterfaceLayers);
  sky::bench::PrintFrameSplit(measured);
  // The limit of 0.25 is about 2.8 ms of the 11.1 ms budget.
  sky::bench::Target("render_frame_cpu_ratio", sky::bench::BudgetRatio(measured.cpuSeconds), 3, "<= 0.25");
  return 0;
}
