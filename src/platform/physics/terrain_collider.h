#pragma once
// A static height-field terrain. The entity's position is the terrain's corner at height 0; the
// grid runs along +x and +z. Samples are heights in world units, row by row along z:
// heights[z * columns + x]. Rotation of the entity is ignored (terrains lie flat).

#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/collider.h"

namespace sky {

struct TerrainDesc {
  int columns = 2;                 // samples along x, >= 2
  int rows = 2;                    // samples along z, >= 2
  glm::vec2 size{100.0f, 100.0f};  // world extent along x and z
  std::vector<float> heights;      // columns * rows samples; missing samples read as 0
  float friction = 0.8f;
};

class TerrainCollider final : public Collider {
public:
  explicit TerrainCollider(TerrainDesc desc);

  const TerrainDesc& Desc() const { return desc_; }
  // Terrain height at a world point, interpolated over the triangle that holds it (the same
  // triangles the physics uses); outside the grid the nearest edge sample.
  float HeightAt(const glm::vec3& worldPoint) const;
  // The highest world height of the terrain over the world x-z box [lo, hi] (every sample of the
  // cells that box touches, so no triangle there is higher); -infinity off the grid.
  float HighestIn(glm::vec2 lo, glm::vec2 hi) const;

protected:
  std::unique_ptr<physics_internal::ShapeData> BuildShape(const glm::vec3& scale) const override;

private:
  float Sample(int x, int z) const;
  TerrainDesc desc_;
};

}  // namespace sky
