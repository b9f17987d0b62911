// Terrain chunks: neighbours share their edge exactly, coarser levels thin the triangles out while
// staying on the terrain, and the skirts hang below the edge.

#include "platform/render/terrain_chunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

TEST(TerrainChunk, AChunkOutsideTheFieldIsNull) {
  const HeightField field = Hills();
  EXPECT_EQ(BuildTerrainChunk({.field = &field, .firstColumn = 32, .firstRow = 0, .cells = 16}), nullptr);
  EXPECT_EQ(BuildTerrainChunk({.field = nullptr}), nullptr);
}

}  // namespace
}  // namespace sky
