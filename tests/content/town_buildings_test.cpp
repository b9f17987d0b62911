// The town's buildings as the scenery draws them: windows come from the facade picture on the
// walls only, every storey of every wall spans whole window bays, and roofs and props show their
// own colours (they sample the picture's plain white).
#include "content/town_buildings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "content/data/building_parts.h"
#include "content_test_support.h"

namespace sky {
namespace {

class TownBuildings : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    world_ = new data::WorldData(data::LoadWorldData(data::test::DataFile("world.json")));
  }
  static void TearDownTestSuite() { delete world_; }
  static const data::WorldData& World() { return *world_; }

  // The facade picture's texel under `uv` (repeating), as 0..1 brightness.
  static float Brightness(glm::vec2 uv) {
    Texture& picture = *SceneryMaterial()->mainTexture;
    const int w = picture.Width(), h = picture.Height();
    const int x = (int(std::floor(uv.x * float(w))) % w + w) % w;
    const int y = std::clamp(int(std::floor(uv.y * float(h))), 0, h - 1);
    const std::uint8_t* p = &picture.Pixels()[std::size_t((y * w + x) * 4)];
    return (float(p[0]) + float(p[1]) + float(p[2])) / (3.0f * 255.0f);
  }

private:
  static inline data::WorldData* world_ = nullptr;
};

TEST_F(TownBuildings, WallsShowWindowsInWholeBaysStoreyByStorey) {
  for (const data::BuildingData& b : World().town.buildings) {
    const data::BuildingLook look = data::LookOf(b);
    Mesh mesh;
    AppendBuilding(mesh, b, glm::mat4(1.0f));
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
    // Everything but the facades samples one texel: the one under the roof's top.
    const auto roofTop =
        std::find_if(mesh.normals.begin(), mesh.normals.end(), [](const glm::vec3& n) { return n.y > 0.5f; });
    ASSERT_NE(roofTop, mesh.normals.end());
    const glm::vec2 plain = mesh.uvs[std::size_t(roofTop - mesh.normals.begin())];
    // Facade quads: four vertices in a row, facing sideways, with UVs of their own.
    std::map<std::pair<int, int>, float> coveredHeight;  // by wall normal, metres of wall drawn
    int storeys = 0;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      if (mesh.uvs[i] == plain) continue;
      ASSERT_LE(i + 4, mesh.positions.size());
      const glm::vec2 a = mesh.uvs[i], c = mesh.uvs[i + 2];
      EXPECT_EQ(mesh.normals[i].y, 0.0f) << "a facade faces up or down";
      ++storeys;
      const float bays = (c.x - a.x) * 8.0f;
      const float wallLength = std::abs(mesh.normals[i].z) > 0.5f ? b.footprint.x : b.footprint.y;
      EXPECT_NEAR(bays, std::round(bays), 1e-3f) << "a wall ends inside a window bay";
      EXPECT_NEAR(wallLength / bays, look.bayWidth, look.bayWidth * 0.5f + 1e-3f)
          << "bays too wide or narrow";
      EXPECT_EQ(std::floor(a.y * 8.0f), std::floor(c.y * 8.0f)) << "a storey samples two rows of the picture";
      // Windows: a fair share of the storey is glass, darker than the walls (0.9) and frames round it.
      // Sampled every 1/50 of a bay across and 1/25 of the storey up.
      int dark = 0, samples = 0;
      for (float s = 0.01f / bays; s < 1.0f; s += 0.02f / bays)
        for (float t = 0.02f; t < 1.0f; t += 0.04f, ++samples)
          dark += Brightness(glm::mix(a, c, glm::vec2(s, t))) < 0.75f ? 1 : 0;
      EXPECT_GT(dark, samples / 10) << "a storey without windows in row " << std::floor(a.y * 8.0f);
      coveredHeight[{int(std::lround(mesh.normals[i].x)), int(std::lround(mesh.normals[i].z))}] +=
          mesh.positions[i + 2].y - mesh.positions[i].y;
      i += 3;
    }
    EXPECT_EQ(storeys, 4 * b.floors);
    EXPECT_EQ(coveredHeight.size(), 4u) << "a wall is missing";
    for (const auto& [normal, height] : coveredHeight) EXPECT_NEAR(height, b.height, 1e-3f);
  }
}

TEST_F(TownBuildings, RoofsAndPropsShowTheirOwnColours) {
  for (const data::BuildingData& b : World().town.buildings) {
    Mesh mesh;
    AppendBuilding(mesh, b, glm::mat4(1.0f));
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      if (std::abs(mesh.normals[i].y) > 0.01f) {
        ASSERT_EQ(Brightness(mesh.uvs[i]), 1.0f) << "a roof samples the windows at vertex " << i;
      }
    }
  }
  Mesh prop;
  prop.positions.assign(3, glm::vec3(0.0f));
  prop.uvs.assign(3, glm::vec2(0.3f, 0.3f));
  UsePlainFacade(prop, 1);
  EXPECT_EQ(prop.uvs[0], glm::vec2(0.3f, 0.3f)) << "vertices before `first` keep their UVs";
  EXPECT_EQ(Brightness(prop.uvs[1]), 1.0f);
  EXPECT_EQ(Brightness(prop.uvs[2]), 1.0f);
}

// Each slope of a gable or hip is one plane, shaded the same all over: a hip is built of several
// parts whose slopes meet, and smooth normals would shade each part's slope differently.
TEST_F(TownBuildings, PitchedRoofsAreShadedAsFlatSlopes) {
  int slopes = 0;
  for (const data::BuildingData& b : World().town.buildings) {
    const data::RoofKind roof = data::LookOf(b).roofKind;
    if (roof != data::RoofKind::Gable && roof != data::RoofKind::Pyramid) continue;
    Mesh mesh;
    AppendBuilding(mesh, b, glm::mat4(1.0f));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const std::uint32_t t[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
      const glm::vec3 n = mesh.normals[t[0]];
      if (n.y < 0.05f || n.y > 0.99f) continue;  // walls, chimneys' sides and tops
      ++slopes;
      for (std::uint32_t v : t)
        EXPECT_LT(glm::length(mesh.normals[v] - n), 1e-4f) << "a slope shaded as a curve";
      EXPECT_NEAR(glm::dot(n, mesh.positions[t[1]] - mesh.positions[t[0]]), 0.0f, 1e-3f);
      EXPECT_NEAR(glm::dot(n, mesh.positions[t[2]] - mesh.positions[t[0]]), 0.0f, 1e-3f);
    }
  }
  EXPECT_GT(slopes, 100);
}

}  // namespace
}  // namespace sky
