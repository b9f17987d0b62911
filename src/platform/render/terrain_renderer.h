#pragma once
// Terrain drawn from a height field: a MeshRenderer whose mesh is built from the heights, coloured
// per vertex (by height bands with steep slopes turning to cliff colour, or by given colours) or
// splatted from up to four textures mixed by per-sample weights.

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/height_field.h"
#include "platform/render/mesh_renderer.h"

namespace sky {

enum class TerrainColoring {
  HeightBands,   // colour from `bands` by height, `cliffColor` on steep slopes
  VertexColors,  // `sampleColors`, one per sample
  Splat,         // `splatWeights` (one per sample) mix the material's "_Splat0".."_Splat3"
};

struct TerrainBand {
  float height = 0.0f;  // metres; the band's colour is exact here and blends to the next band
  glm::vec4 color{1.0f};
};

class TerrainRenderer : public MeshRenderer {
public:
  HeightField heightField;
  TerrainColoring coloring = TerrainColoring::HeightBands;
  std::vector<TerrainBand> bands = {
      {0.0f, {0.76f, 0.70f, 0.50f, 1.0f}},    // sand
      {4.0f, {0.30f, 0.52f, 0.22f, 1.0f}},    // grass
      {60.0f, {0.36f, 0.42f, 0.24f, 1.0f}},   // high grass
      {120.0f, {0.50f, 0.47f, 0.44f, 1.0f}},  // rock
      {180.0f, {0.95f, 0.96f, 0.98f, 1.0f}},  // snow
  };
  glm::vec4 cliffColor{0.45f, 0.42f, 0.40f, 1.0f};
  float cliffSlope = 0.7f;              // normals with an up component below this are cliffs
  std::vector<glm::vec4> sampleColors;  // VertexColors
  std::vector<glm::vec4> splatWeights;  // Splat: weights of textures 0..3, any scale

  // Builds the mesh (and a default material when none is set). Call after changing the heights
  // or the colouring; an unusable height field logs one error and leaves no mesh.
  void Rebuild();
  float HeightAt(float localX, float localZ) const { return heightField.HeightAt(localX, localZ); }
  // The band colour at a height (HeightBands).
  glm::vec4 BandColor(float height) const;

  void OnCreate() override;
};

}  // namespace sky
