// The quality setting in the picture the window shows: the low tiers draw no shadows, the high
// ones do, whatever tier the machine's memory would pick.
#include <gtest/gtest.h>

#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "settings/settings_service.h"
#include "support/render/render_world.h"

namespace sky::test {
namespace {

void Block(Scene& scene, const char* name, const glm::vec3& size, const glm::vec3& at) {
  Entity& entity = scene.CreateEntity(name);
  entity.GetTransform().SetPosition(at);
  auto material = std::make_shared<Material>(name);
  material->color = {0.8f, 0.8f, 0.8f, 1.0f};
  entity.AddComponent<MeshRenderer>(primitives::Box(size), material);
}

TEST(SettingsRender, TheQualityTierSwitchesTheSunsShadowsInThePicture) {
  RenderWorld w({96, 64}, [](Scene& scene) {
    RenderWorld::AddCamera(scene, {8.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    Entity& sun = scene.CreateEntity("Sun");
    sun.GetTransform().SetRotation(Transform::LookRotation(glm::normalize(glm::vec3{0.05f, -1.0f, 0.02f})));
    sun.AddComponent<Light>().shadowStrength = 1.0f;
    Block(scene, "Floor", {30.0f, 0.1f, 30.0f}, {0.0f, -0.05f, 0.0f});
    Block(scene, "Roof", {4.0f, 0.2f, 4.0f}, {0.0f, 2.0f, 0.0f});
  });
  ASSERT_TRUE(w.Ok());
  SettingsService settings(w.GetRuntime(), {});
  // The floor under the roof, seen below its edge, against open floor nearer the camera.
  auto shade = [&](int tier) {
    settings.Change([tier](GameSettings& s) { s.qualityTier = tier; });
    Image frame;
    for (int i = 0; i < 2; ++i) frame = w.RenderFrame();
    const glm::u8vec4 under = frame.At(48, 33), open = frame.At(48, 55);
    return static_cast<int>(open.r) - static_cast<int>(under.r);
  };
  const int high = shade(4);
  const int lowest = shade(0);
  EXPECT_GT(high, 30) << "the roof's shadow darkens the floor under it";
  EXPECT_LT(lowest, 10) << "no shadows at the lowest tier";
}

}  // namespace
}  // namespace sky::test
