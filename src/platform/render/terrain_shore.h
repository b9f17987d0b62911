#pragma once
// A lit terrain material that paints its own shore: sand in a band above the sea, wet sand and surf
// at the water's edge and a seabed that darkens with depth, blending into the vertex colours (the
// grass and everything else) above. The shader decides per pixel from the height, broken up by a
// noise of the world position, so the edges do not follow the terrain's sample grid.

#include <glm/glm.hpp>

#include "platform/render/material.h"

namespace sky {

struct TerrainShoreDesc {
  float seaLevel = 0.0f;    // world height of the water, metres
  float sandTop = 2.6f;     // metres above the sea where sand turns to the vertex colours
  float sandBlend = 0.15f;  // metres of height either side of `sandTop` the two are mixed over
  float raggedness = 1.6f;  // metres of height the noise moves the edges up or down, in all
  glm::vec3 sandColour{0.87f, 0.80f, 0.60f};
};

// A new material.
MaterialPtr TerrainShoreMaterial(const TerrainShoreDesc& desc);

}  // namespace sky
