// Terrain chunks: neighbours share their edge exactly, coarser levels thin the triangles out while
// staying on the terrain, and the skirts hang below the edge.

#include "platform/render/terrain_chunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace sky {
namespace {

HeightField Hills() {
  HeightField field = HeightField::Flat(33, 33, 10.0f);
  for (int z = 0; z < field.rows; ++z)
    for (int x = 0; x < field.columns; ++x)
      field.heights[static_cast<std::size_t>(z * field.columns + x)] = 20.0f * std::sin(x * 0.4f) + 3.0f * z;
  return field;
}

// The chunk's points along the local line x = `lineX`, at the surface (not the skirt).
std::vector<glm::vec3> PointsOnLine(const Mesh& mesh, float lineX, const HeightField& field) {
  std::vector<glm::vec3> points;
  for (const glm::vec3& p : mesh.positions) {
    const float ground = field.HeightAt(p.x, p.z);
    if (std::abs(p.x - lineX) < 1e-3f && std::abs(p.y - ground) < 1e-3f) points.push_back(p);
  }
  std::sort(points.begin(), points.end(), [](const glm::vec3& a, const glm::vec3& b) { return a.z < b.z; });
  return points;
}

TEST(TerrainChunk, NeighboursMeetOnTheSameEdgeAndCoarserLevelsStayOnTheGround) {
  const HeightField field = Hills();
  const MeshPtr left = BuildTerrainChunk({.field = &field, .firstColumn = 0, .firstRow = 0, .cells = 16});
  const MeshPtr right = BuildTerrainChunk({.field = &field, .firstColumn = 16, .firstRow = 0, .cells = 16});
  ASSERT_TRUE(left && right);
  EXPECT_EQ(PointsOnLine(*left, 160.0f, field), PointsOnLine(*right, 160.0f, field));

  ASSERT_EQ(left->lods.size(), 3u);
  std::size_t previous = left->TriangleCount();
  for (const MeshLod& lod : left->lods) {
    EXPECT_LE(lod.mesh->TriangleCount() * 2, previous) << "each level has at most half the triangles";
    previous = lod.mesh->TriangleCount();
    for (const glm::vec3& p : lod.mesh->positions) {
      const float ground = field.HeightAt(p.x, p.z);
      // On the ground, or a skirt point hanging below it.
      EXPECT_TRUE(std::abs(p.y - ground) < 1e-3f || std::abs(p.y - (ground - 25.0f)) < 1e-3f)
          << p.x << "," << p.z;
    }
  }
  EXPECT_GT(left->lods[0].belowPixels, left->lods[1].belowPixels);
  // The skirt reaches below the lowest edge point.
  EXPECT_LT(left->GetBounds().min.y, -20.0f);
}

TEST(TerrainChunk, DroppedArraysAreRemadeTheSameForAnotherRenderer) {
  const HeightField field = Hills();
  const MeshPtr chunk = BuildTerrainChunk({.field = &field, .firstColumn = 0, .firstRow = 0, .cells = 16});
  ASSERT_TRUE(chunk);
  const Mesh& coarse = *chunk->lods.back().mesh;
  const std::vector<glm::vec3> positions = coarse.positions;
  const std::vector<std::uint32_t> indices = coarse.indices;
  const std::uint64_t version = coarse.Version();
  const Bounds bounds = coarse.GetBounds();
  chunk->lods.back().mesh->DropArrays();
  EXPECT_TRUE(coarse.positions.empty());
  const std::size_t kept = coarse.positions.capacity() + coarse.normals.capacity() + coarse.uvs.capacity() +
                           coarse.colors.capacity() + coarse.indices.capacity();
  EXPECT_EQ(kept, 0u) << "dropped arrays give their memory back";
  EXPECT_EQ(coarse.GetBounds().min, bounds.min) << "culling still knows where it is";
  chunk->lods.back().mesh->RemakeArrays();
  EXPECT_EQ(coarse.positions, positions);
  EXPECT_EQ(coarse.indices, indices);
  EXPECT_EQ(coarse.Version(), version) << "a renderer holding the upload must not upload again";
}

TEST(TerrainChunk, AChunkBuiltForDrawingOnlyKeepsItsBoundsUntilDrawn) {
  const HeightField field = Hills();
  const MeshPtr kept = BuildTerrainChunk({.field = &field, .firstColumn = 0, .firstRow = 0, .cells = 16});
  const MeshPtr lean = BuildTerrainChunk(
      {.field = &field, .firstColumn = 0, .firstRow = 0, .cells = 16, .arraysOnlyWhenDrawn = true});
  ASSERT_TRUE(kept && lean);
  EXPECT_TRUE(lean->positions.empty());
  EXPECT_EQ(lean->GetBounds().min, kept->GetBounds().min) << "culling and detail still see the chunk";
  EXPECT_EQ(lean->GetBounds().max, kept->GetBounds().max);
  lean->RemakeArrays();
  EXPECT_EQ(lean->positions, kept->positions);
}

// A beach: 1 m sea bed below, a 2 m strip, then 6 m high ground; sand-yellow low, grass-green high.
struct Beach {
  HeightField field = HeightField::Flat(12, 3, 10.0f);
  std::vector<glm::vec4> colours;
  Beach() {
    for (int z = 0; z < field.rows; ++z) {
      for (int x = 0; x < field.columns; ++x) {
        const float h = x < 4 ? -6.0f + float(x) * 2.0f : x < 7 ? 2.0f : 6.0f;
        field.heights[static_cast<std::size_t>(z * field.columns + x)] = h;
      }
    }
    for (float h : field.heights) colours.push_back(h < 3.0f ? glm::vec4(1, 1, 0, 1) : glm::vec4(0, 1, 0, 1));
  }
};

TEST(TerrainChunk, LowSamplesBorrowTheColourOfTheHigherGroundNearby) {
  const Beach beach;
  const MeshPtr chunk = BuildTerrainChunk({.field = &beach.field,
                                           .colors = &beach.colours,
                                           .cells = 16,
                                           .lodBelowPixels = {},
                                           .ownColourAbove = 3.0f});
  ASSERT_TRUE(chunk);
  for (std::size_t i = 0; i < static_cast<std::size_t>(beach.field.columns); ++i) {
    const float h = beach.field.heights[i];
    // Sand within 4 m under the line takes the grass above it; the deep sea bed keeps its own.
    const glm::vec4 expected = h < -1.0f ? glm::vec4(1, 1, 0, 1) : glm::vec4(0, 1, 0, 1);
    EXPECT_EQ(chunk->colors[i], expected) << "sample " << i << " at " << h << " m";
  }
}

// Along each column of the field, where the drawn surface crosses the sea level (z in cells).
std::vector<float> Waterline(const Mesh& mesh, const HeightField& field) {
  std::vector<float> crossings;
  for (int x = 0; x < field.columns; ++x) {
    for (int z = 0; z + 1 < field.rows; ++z) {
      const float a = mesh.positions[static_cast<std::size_t>(z * field.columns + x)].y;
      const float b = mesh.positions[static_cast<std::size_t>((z + 1) * field.columns + x)].y;
      if ((a < 0.0f) != (b < 0.0f)) crossings.push_back(float(z) + a / (a - b));
    }
  }
  return crossings;
}

TEST(TerrainChunk, ASmoothedCoastCrossesTheSeaInASlopeInsteadOfSteps) {
  // A straight coast at a shallow angle (z = x / 4) sampled as land (+0.5 m) or sea (-1.5 m):
  // the grid alone draws it as a staircase, one step every four columns.
  HeightField field = HeightField::Flat(33, 17, 10.0f);
  for (int z = 0; z < field.rows; ++z)
    for (int x = 0; x < field.columns; ++x)
      field.heights[static_cast<std::size_t>(z * field.columns + x)] =
          float(z) > 4.0f + float(x) / 4.0f ? 0.5f : -1.5f;
  auto worstMiss = [&](std::optional<float> smoothCoastAt) {
    const MeshPtr chunk = BuildTerrainChunk(
        {.field = &field, .cells = 32, .lodBelowPixels = {}, .smoothCoastAt = smoothCoastAt});
    const std::vector<float> line = Waterline(*chunk, field);
    EXPECT_EQ(line.size(), static_cast<std::size_t>(field.columns)) << "one crossing per column";
    // Distance from the best straight line of slope 1/4 (the mean offset fits it).
    float offset = 0.0f;
    for (std::size_t x = 0; x < line.size(); ++x) offset += line[x] - float(x) / 4.0f;
    offset /= float(line.size());
    float worst = 0.0f;
    for (std::size_t x = 2; x + 2 < line.size(); ++x)
      worst = std::max(worst, std::abs(line[x] - float(x) / 4.0f - offset));
    return worst;
  };
  EXPECT_GT(worstMiss(std::nullopt), 0.3f) << "the unsmoothed grid shows its steps";
  EXPECT_LT(worstMiss(0.0f), 0.12f) << "in cells";
  // Away from the coast the drawn heights are the true ones.
  const MeshPtr smoothed =
      BuildTerrainChunk({.field = &field, .cells = 32, .lodBelowPixels = {}, .smoothCoastAt = 0.0f});
  EXPECT_EQ(smoothed->positions[0].y, -1.5f);
  EXPECT_EQ(smoothed->positions[static_cast<std::size_t>(16 * field.columns)].y, 0.5f);
}

TEST(TerrainChunk, ASmoothedCoastKeepsCliffsAndDeepWater) {
  HeightField field = HeightField::Flat(9, 9, 10.0f);
  for (int z = 0; z < field.rows; ++z)
    for (int x = 0; x < field.columns; ++x)
      field.heights[static_cast<std::size_t>(z * field.columns + x)] = x > 4 ? 30.0f : -6.0f;
  const MeshPtr chunk =
      BuildTerrainChunk({.field = &field, .cells = 8, .lodBelowPixels = {}, .smoothCoastAt = 0.0f});
  for (std::size_t i = 0; i < field.heights.size(); ++i)
    EXPECT_EQ(chunk->positions[i].y, field.heights[i]) << i;
}

TEST(TerrainChunk, AChunkOutsideTheFieldIsNull) {
  const HeightField field = Hills();
  EXPECT_EQ(BuildTerrainChunk({.field = &field, .firstColumn = 32, .firstRow = 0, .cells = 16}), nullptr);
  EXPECT_EQ(BuildTerrainChunk({.field = nullptr}), nullptr);
}

}  // namespace
}  // namespace sky
