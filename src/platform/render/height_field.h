#pragma once
// A grid of terrain heights. Sample (x, z) sits at local position (x · cellSize, height, z · cellSize),
// so the terrain spans 0..(columns-1)·cellSize along x and 0..(rows-1)·cellSize along z.

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace sky {

struct HeightField {
  int columns = 0;             // samples along x (at least 2 to make a surface)
  int rows = 0;                // samples along z
  float cellSize = 1.0f;       // metres between neighbouring samples
  std::vector<float> heights;  // metres, rows × columns, index z · columns + x

  // A flat field of the given size.
  static HeightField Flat(int columns, int rows, float cellSize, float height = 0.0f);
  // Heights from a grey-scale image (8 or 16 bits): black is 0, white is maxHeight. Image rows run
  // along +z. Throws AssetError naming the file.
  static HeightField FromImage(const std::string& assetPath, float cellSize, float maxHeight);

  // Empty when usable, else what is wrong.
  std::string Validate() const;
  // The stored height of a sample; coordinates are clamped to the grid.
  float Sample(int x, int z) const;
  // Bilinear height at a local position; clamped at the edges.
  float HeightAt(float localX, float localZ) const;
  // Unit surface normal at a local position.
  glm::vec3 NormalAt(float localX, float localZ) const;
  glm::vec2 Size() const {
    return {static_cast<float>(columns - 1) * cellSize, static_cast<float>(rows - 1) * cellSize};
  }
};

}  // namespace sky
