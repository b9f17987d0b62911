// The finish gate stands on the ground: each of its posts is carried down from its foot to the
// ground under it (terrain, sea, paving or a roof) on a base, in every level that finishes through
// a gate and over any ground, with nothing floating, nothing sunk out of sight and no gap up the
// post.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "content/level_builder.h"
#include "content/level_file.h"
#include "content/mission_object_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

using Ground = std::function<float(float x, float z)>;

struct Box3 {
  glm::vec3 min{1e9f}, max{-1e9f};
  const MeshRenderer* renderer = nullptr;
};

Box3 WorldBoundsOf(const MeshRenderer& renderer) {
  const Bounds& b = renderer.mesh->GetBounds();
  const glm::mat4 world = renderer.GetEntity().GetTransform().LocalToWorld();
  Box3 out{.renderer = &renderer};
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                      (corner & 4) ? b.max.z : b.min.z);
    const glm::vec3 q(world * glm::vec4(p, 1.0f));
    out.min = glm::min(out.min, q);
    out.max = glm::max(out.max, q);
  }
  return out;
}

// Checks one post of `gate` (the part named `post`): the pieces drawn on its axis, from the ground
// up to the post's own top, stand one on another, and the lowest reaches the ground under it.
void ExpectStandsOnTheGround(const Entity& gate, const std::string& post, const Ground& groundAt) {
  SCOPED_TRACE(post);
  const std::vector<MeshRenderer*> renderers = gate.GetComponentsInChildren<MeshRenderer>(true);
  const auto named = std::find_if(renderers.begin(), renderers.end(),
                                  [&](const MeshRenderer* r) { return r->GetEntity().Name() == post; });
  ASSERT_NE(named, renderers.end());
  const Box3 own = WorldBoundsOf(**named);
  const glm::vec2 axis{(own.min.x + own.max.x) * 0.5f, (own.min.z + own.max.z) * 0.5f};
  std::vector<Box3> stack;
  for (const MeshRenderer* r : renderers) {
    if (!r->mesh) continue;
    const Box3 b = WorldBoundsOf(*r);
    if (axis.x >= b.min.x && axis.x <= b.max.x && axis.y >= b.min.z && axis.y <= b.max.z) stack.push_back(b);
  }
  std::sort(stack.begin(), stack.end(), [](const Box3& a, const Box3& b) { return a.min.y < b.min.y; });
  ASSERT_FALSE(stack.empty());
  float top = stack.front().max.y;
  for (const Box3& b : stack) {
    EXPECT_LE(b.min.y, top + 0.01f) << "a gap up the post from " << top << " to " << b.min.y;
    top = std::max(top, b.max.y);
  }
  EXPECT_GE(top, own.max.y - 0.01f);
  // The bottom piece over the ground under all of its footprint: touching it everywhere, and
  // standing out of it.
  const Box3& base = stack.front();
  const Bounds& footprint = base.renderer->mesh->GetBounds();
  const glm::mat4 world = base.renderer->GetEntity().GetTransform().LocalToWorld();
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 4; ++j) {
      const glm::vec3 local{glm::mix(footprint.min.x, footprint.max.x, i / 4.0f), footprint.min.y,
                            glm::mix(footprint.min.z, footprint.max.z, j / 4.0f)};
      const glm::vec3 at(world * glm::vec4(local, 1.0f));
      low = std::min(low, groundAt(at.x, at.z));
      high = std::max(high, groundAt(at.x, at.z));
    }
  }
  EXPECT_LE(base.min.y, low + 0.01f) << "floats over the ground at " << low;
  EXPECT_GE(base.max.y, high + 1.0f) << "sunk into the ground at " << high;
}

struct GroundCase {
  const char* name;
  float gateHeight;  // of the gate's root, metres
  Ground ground;
};

class FinishGateOverGround : public ::testing::TestWithParam<GroundCase> {};

TEST_P(FinishGateOverGround, EachPostStandsOnABaseOnTheGroundUnderIt) {
  const GroundCase& c = GetParam();
  TestWorld world;
  Scene& scene = world.GetScene();
  Entity& parent = scene.CreateEntity("Level");
  const Entity& gate = BuildMissionObject(scene, parent, MissionObjectOf(data::MissionObjectKind::FinishGate),
                                          {.name = "Finish",
                                           .position = {40.0f, c.gateHeight, -30.0f},
                                           .headingDegrees = 35.0f,
                                           .scale = 3.0f,
                                           .groundAt = c.ground});
  for (const char* post : {"pylon_left", "pylon_right"}) ExpectStandsOnTheGround(gate, post, c.ground);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinishGateOverGround,
    ::testing::Values(
        GroundCase{"FlatGroundFarBelow", 200.0f, [](float, float) { return 12.0f; }},
        GroundCase{"ASlopeAcrossTheGate", 150.0f, [](float x, float) { return 40.0f + 0.6f * x; }},
        GroundCase{"ARoofUnderOnePost", 150.0f, [](float x, float) { return x > 40.0f ? 35.0f : 4.0f; }},
        GroundCase{"AHillAboveTheFeet", 0.0f, [](float, float z) { return 8.0f + 0.2f * z; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FinishGate, TheGroundUnderAPostIsTheRoofOrPavingStandingThere) {
  const data::WorldData& world = WorldAssets::Shared().world;
  ASSERT_FALSE(world.town.buildings.empty());
  const data::BuildingData& building = world.town.buildings.front();
  const glm::vec3 roof = building.position;
  EXPECT_FLOAT_EQ(GroundHeightAt(roof.x, roof.z), roof.y + building.height + building.roofHeight);
  const data::RunwayData* runway = world.FindRunway("09/27");
  ASSERT_TRUE(runway);
  const glm::vec3 nearEnd = runway->ToWorld({runway->width * 0.45f, runway->length * 0.45f});
  EXPECT_GE(GroundHeightAt(nearEnd.x, nearEnd.z), runway->SurfaceHeight());
  // Off the paving, the terrain or the sea.
  const glm::vec3 beside = runway->ToWorld({runway->width * 0.5f + 40.0f, 0.0f});
  EXPECT_EQ(GroundHeightAt(beside.x, beside.z), SurfaceHeightAt(beside.x, beside.z));
}

TEST(FinishGate, InEveryLevelThatFinishesThroughOneThePostsStandOnTheGround) {
  const LevelFile* file = SharedLevelFile();
  ASSERT_TRUE(file);
  int gates = 0;
  for (int mode = 0; mode < static_cast<int>(file->layouts.byMode.size()); ++mode) {
    for (std::size_t i = 0; i < file->layouts.byMode[mode].size(); ++i) {
      const LevelLayout& layout = file->layouts.byMode[mode][i];
      if (!layout.finishGate) continue;
      SCOPED_TRACE(testing::Message() << "mode " << mode << " level " << i + 1);
      TestWorld world;
      Entity* built = nullptr;
      {
        // Switched off as the gameplay scene keeps it until chosen: nothing of it runs.
        Runtime::Construction building(world.GetRuntime());
        built = &BuildLevel(world.GetScene(), file->catalog.Levels(mode).at(i), layout, {});
        built->SetActive(false);
      }
      const Entity& level = *built;
      const Entity* gate = level.FindChild("Checkpoints/Finish");
      ASSERT_TRUE(gate);
      for (const char* post : {"pylon_left", "pylon_right"})
        ExpectStandsOnTheGround(*gate, post, GroundHeightAt);
      ++gates;
    }
  }
  EXPECT_GT(gates, 0);
}

}  // namespace
}  // namespace sky::test
