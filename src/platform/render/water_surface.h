#pragma once
// A sheet of water: a MeshRenderer over a flat grid whose material (shader Water) moves it in
// waves, darkens it towards "_DeepColor" at steep viewing angles and reflects the sky tinted by
// "_ReflectColor". Game code may swap its main texture and "_BumpMap" like any material's.

#include <glm/glm.hpp>

#include "platform/render/mesh_renderer.h"

namespace sky {

class WaterSurface : public MeshRenderer {
public:
  glm::vec2 size{2000.0f, 2000.0f};  // metres along x and z, centred on the entity
  int gridResolution = 96;           // quads along each side (waves need vertices to move)

  // Builds the grid and, when no material is set, the default water material.
  void OnCreate() override;
  void Rebuild();
  // The wave height above the entity at a local position and time (seconds of game time), as the
  // water shader moves it.
  float WaveHeightAt(float localX, float localZ, float seconds) const;
  // The default water material (transparent, shallow blue-green over dark blue).
  static MaterialPtr DefaultMaterial();
};

}  // namespace sky
