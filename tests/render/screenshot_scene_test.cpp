// A whole picture as the game makes it: terrain, water, sky, fog, an aircraft-like mesh and an
// interface panel with text and an image, rendered offscreen to PNG and checked pixel by pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/draw_canvas.h"
#include "platform/render/light.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain_renderer.h"
#include "platform/render/water_surface.h"
#include "platform/scene/entity.h"
#include "support/render/render_world.h"

namespace sky {
namespace {

using test::ColorDistance;
using test::RenderWorld;
using test::ToBytes;

constexpr glm::ivec2 kSize{320, 180};
const glm::vec3 kCameraPosition{0.0f, 40.0f, -60.0f};
const glm::vec3 kCameraTarget{0.0f, 22.0f, 120.0f};
const glm::u8vec4 kPanel{40, 60, 200, 255};
const ImVec2 kPanelMin{10, 10}, kPanelMax{150, 76};
const ImVec2 kTextAt{16, 14};
const ImVec2 kImageMin{112, 38}, kImageMax{144, 70};

// Interface drawing the way the toolkit does it: from a system's Render, during the frame.
class InterfaceLayer final : public RuntimeSystem {
public:
  std::function<void()> draw;
  void Render() override {
    if (draw) draw();
  }
};

std::shared_ptr<SkyMaterial> TestSky() {
  auto sky = std::make_shared<SkyMaterial>();
  sky->zenithColor = {0.10f, 0.30f, 0.85f};
  sky->horizonColor = {0.72f, 0.82f, 0.93f};
  sky->groundColor = {0.40f, 0.42f, 0.45f};
  return sky;
}

MeshPtr AircraftMesh() {
  auto plane = std::make_shared<Mesh>();
  plane->name = "Aircraft";
  const glm::mat4 alongZ = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
  plane->Append(*primitives::Cylinder({.radius = 0.8f, .height = 10.0f}), alongZ);
  plane->Append(*primitives::Cone({.radius = 0.8f, .height = 2.0f}),
                glm::translate(glm::mat4(1.0f), {0, 0, 6}) * alongZ);
  plane->Append(*primitives::Box({14.0f, 0.3f, 2.2f}), glm::translate(glm::mat4(1.0f), {0, 0, 1}));
  plane->Append(*primitives::Box({5.0f, 0.25f, 1.2f}), glm::translate(glm::mat4(1.0f), {0, 0, -4.4f}));
  plane->Append(*primitives::Box({0.25f, 2.0f, 1.2f}), glm::translate(glm::mat4(1.0f), {0, 1.0f, -4.4f}));
  return plane;
}

void BuildScene(Scene& scene) {
  RenderWorld::AddCamera(scene, kCameraPosition, kCameraTarget);
  auto& settings = scene.CreateEntity("Lighting").AddComponent<RenderSettings>();
  settings.sky = TestSky();
  settings.fog = {.enabled = true, .mode = FogMode::Linear, .start = 150.0f, .end = 700.0f};
  Entity& sun = scene.CreateEntity("Sun");
  sun.GetTransform().SetRotation(Transform::LookRotation(glm::normalize(glm::vec3(-0.3f, -0.8f, 0.5f))));
  sun.AddComponent<Light>();

  Entity& ground = scene.CreateEntity("Terrain");
  ground.GetTransform().SetPosition({-320.0f, 0.0f, 0.0f});
  auto& terrain = ground.AddComponent<TerrainRenderer>();
  terrain.heightField = HeightField::Flat(65, 65, 10.0f);
  for (int z = 0; z < 65; ++z) {
    for (int x = 0; x < 65; ++x) {
      // A valley along z that the water fills, hills either side.
      const float across = std::abs(static_cast<float>(x) - 32.0f) / 32.0f;
      terrain.heightField.heights[static_cast<std::size_t>(z * 65 + x)] =
          70.0f * std::pow(across, 1.5f) + 6.0f * std::sin(static_cast<float>(z) * 0.4f) + 2.0f;
    }
  }

  Entity& sea = scene.CreateEntity("Water");
  sea.GetTransform().SetPosition({0.0f, 6.0f, 320.0f});
  auto& water = sea.AddComponent<WaterSurface>();
  water.size = {640.0f, 640.0f};
  water.gridResolution = 32;

  Entity& aircraft = scene.CreateEntity("Aircraft");
  aircraft.GetTransform().SetPosition({0.0f, 33.0f, -25.0f});
  aircraft.GetTransform().SetEulerAngles({0.0f, 20.0f, -10.0f});
  auto paint = std::make_shared<Material>("Paint");
  paint->color = {0.9f, 0.08f, 0.06f, 1.0f};
  paint->SetColor("_ReflectColor", {0.2f, 0.2f, 0.2f, 1.0f});
  aircraft.AddComponent<MeshRenderer>(AircraftMesh(), paint);
}

TEST(Screenshot, TestSceneWithInterfaceRendersToACheckablePng) {
  RenderWorld w(kSize, BuildScene);
  ASSERT_TRUE(w.Ok());
  UiRenderTarget& target = w.GetRenderer();

  DrawCanvas canvas(CanvasFontDesc{.fontFile = {}, .sizes = {18.0f}});
  target.UploadFontAtlas(canvas.Atlas());
  const UiTexture badge = target.LoadTexture(SKY_RENDER_TEST_DATA "/quadrants.png");
  ASSERT_FALSE(badge.placeholder);
  InterfaceLayer layer;
  layer.draw = [&] {
    canvas.Begin(glm::vec2(kSize));
    ImDrawList& list = canvas.Layer(0);
    list.AddRectFilled(kPanelMin, kPanelMax, IM_COL32(kPanel.r, kPanel.g, kPanel.b, 255));
    list.AddText(canvas.Font(), 18.0f, kTextAt, IM_COL32(255, 255, 255, 255), "Höhe 1200 m");
    list.AddImage(badge.id, kImageMin, kImageMax);
    target.DrawUi(canvas.Finish());
  };
  w.GetRuntime().AddSystem(layer);
  const Image frame = w.RenderFrame();
  w.GetRuntime().RemoveSystem(layer);

  const auto file = std::filesystem::path(SKY_RENDER_TEST_OUTPUT) / "test_scene.png";
  std::string error;
  ASSERT_TRUE(WritePng(file, frame, error)) << error;
  ASSERT_EQ(frame.width, kSize.x);

  // Not uniform.
  EXPECT_GT(test::DistinctColors(frame), 200u);

  // The top rows are the sky as the sky material describes it for those view directions.
  Camera* camera = Camera::Main(w.GetRuntime());
  const glm::mat4 rotation = glm::mat4_cast(glm::inverse(camera->GetTransform().Rotation()));
  const glm::mat4 inverse =
      glm::inverse(camera->ProjectionMatrix(static_cast<float>(kSize.x) / kSize.y) * rotation);
  const glm::vec3 toSun = -glm::normalize(glm::vec3(-0.3f, -0.8f, 0.5f));
  const SkyMaterial sky = *TestSky();
  for (int y : {0, 1, 2}) {
    for (int x = 170; x < kSize.x; x += 15) {
      const glm::vec2 ndc(2.0f * (x + 0.5f) / kSize.x - 1.0f, 1.0f - 2.0f * (y + 0.5f) / kSize.y);
      const glm::vec4 far = inverse * glm::vec4(ndc, 1.0f, 1.0f);
      const glm::vec3 expected = sky.ColorInDirection(glm::normalize(glm::vec3(far) / far.w), toSun);
      EXPECT_LE(ColorDistance(frame.At(x, y), ToBytes(expected)), 6) << x << "," << y;
    }
  }

  // The panel's colour fills its rectangle wherever text and image leave it alone.
  int panelMismatches = 0;
  for (int y = static_cast<int>(kPanelMin.y); y < static_cast<int>(kPanelMax.y); ++y) {
    for (int x = static_cast<int>(kPanelMin.x); x < static_cast<int>(kPanelMax.x); ++x) {
      const bool underText = y >= kTextAt.y - 2 && y < kTextAt.y + 24;
      const bool underImage =
          x >= kImageMin.x - 1 && x <= kImageMax.x && y >= kImageMin.y - 1 && y <= kImageMax.y;
      if (!underText && !underImage && frame.At(x, y) != kPanel) ++panelMismatches;
    }
  }
  EXPECT_EQ(panelMismatches, 0);
  EXPECT_NE(frame.At(static_cast<int>(kPanelMax.x) + 2, 40), kPanel) << "and stops at its edge";

  // Text pixels differ from the panel.
  int textPixels = 0;
  for (int y = static_cast<int>(kTextAt.y); y < static_cast<int>(kTextAt.y) + 20; ++y) {
    for (int x = static_cast<int>(kTextAt.x); x < static_cast<int>(kTextAt.x) + 100; ++x) {
      textPixels += ColorDistance(frame.At(x, y), kPanel) > 60 ? 1 : 0;
    }
  }
  EXPECT_GT(textPixels, 60);

  // The image shows its four quadrants in place.
  EXPECT_LE(ColorDistance(frame.At(120, 46), {255, 0, 0, 255}), 8);
  EXPECT_LE(ColorDistance(frame.At(136, 46), {0, 255, 0, 255}), 8);
  EXPECT_LE(ColorDistance(frame.At(120, 62), {255, 255, 0, 255}), 8);
  EXPECT_LE(ColorDistance(frame.At(136, 62), {255, 255, 255, 255}), 8);

  // The aircraft: red paint near the middle of the picture.
  int red = 0;
  for (int y = 40; y < 150; ++y) {
    for (int x = 100; x < 220; ++x) {
      const glm::u8vec4 p = frame.At(x, y);
      red += p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b ? 1 : 0;
    }
  }
  EXPECT_GT(red, 40);

  // The ground below is neither sky nor fog: the nearest terrain is clear of fog.
  const glm::u8vec4 nearGround = frame.At(20, kSize.y - 2);
  EXPECT_GT(ColorDistance(nearGround, ToBytes(sky.horizonColor)), 40);
  // Far away, towards the horizon, the scene fades into the fog (the sky's horizon colour).
  int fogged = 0;
  for (int x = 0; x < kSize.x; x += 4) {
    for (int y = 60; y < 120; ++y)
      fogged += ColorDistance(frame.At(x, y), ToBytes(sky.horizonColor)) < 14 ? 1 : 0;
  }
  EXPECT_GT(fogged, 40);
  // The water: bluer than it is red, somewhere below the aircraft.
  int watery = 0;
  for (int y = 120; y < kSize.y; ++y) {
    for (int x = 120; x < 200; ++x) {
      const glm::u8vec4 p = frame.At(x, y);
      watery += p.b > p.r + 20 ? 1 : 0;
    }
  }
  EXPECT_GT(watery, 40);
}

}  // namespace
}  // namespace sky
