#pragma once
// The terrain's heights in metres, read from the generated height file. World positions: the
// grid is centred on the origin, column c at x = -size.x/2 + c * spacing.x, row r at
// z = -size.y/2 + r * spacing.y. Renderers and colliders that place the grid from its corner put
// it at Corner().

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

#include "content/data/world_data.h"

namespace sky::data {

class TerrainHeightField {
public:
  // Reads `file`: samplesX * samplesZ little-endian uint16 values, row by row along z, each
  // height = heightBase + value * heightStep. DataError naming the file when it cannot be read
  // or its size does not match the sample counts.
  static TerrainHeightField Load(const std::filesystem::path& file, const TerrainData& terrain);
  // From decoded sample values (must be samplesX * samplesZ of them).
  static TerrainHeightField FromSamples(const std::vector<std::uint16_t>& samples,
                                        const TerrainData& terrain);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  glm::vec2 Size() const { return size_; }
  glm::vec2 Spacing() const { return spacing_; }
  // The world position of sample (0, 0) at height 0.
  glm::vec3 Corner() const { return {-size_.x * 0.5f, 0.0f, -size_.y * 0.5f}; }
  // Heights in metres, index row * Columns() + column.
  const std::vector<float>& Heights() const { return heights_; }
  // One sample's height; indices are clamped to the grid.
  float Sample(int column, int row) const;
  // Bilinear height at a world position; outside the grid, the nearest edge.
  float HeightAt(float x, float z) const;
  // Unit surface normal at a world position (central differences one sample apart).
  glm::vec3 NormalAt(float x, float z) const;
  // True when (x, z) lies over the grid.
  bool Contains(float x, float z) const;
  float MinHeight() const { return minHeight_; }
  float MaxHeight() const { return maxHeight_; }

private:
  int columns_ = 0;
  int rows_ = 0;
  glm::vec2 size_{0.0f};
  glm::vec2 spacing_{1.0f};
  std::vector<float> heights_;
  float minHeight_ = 0.0f;
  float maxHeight_ = 0.0f;
};

}  // namespace sky::data
