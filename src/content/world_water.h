#pragma once
// The sea's ripple frames: small tileable colour and normal textures, each frame one phase of the
// same periodic pattern, so WaterAnim2 stepping through them loops without a seam in space or time.
#include <vector>

#include "platform/render/texture.h"

namespace sky {

struct SeaFramesDesc {
  int frames = 8;          // phases in one loop, >= 1
  int size = 128;          // pixels along each side of a frame (square), >= 4
  float bumpiness = 1.0f;  // scale of the ripples' slopes in the normal maps
};

struct SeaFrames {
  std::vector<TexturePtr> colours;  // near white, brighter on the crests (tints the water colour)
  std::vector<TexturePtr> normals;  // tangent space, matching `colours` frame by frame
};

// Metres of sea one frame covers: large enough that the repeat does not show from the chase
// camera, small enough that the ripples read at low altitude.
inline constexpr float kSeaTileMetres = 90.0f;

// Makes the frames (a few milliseconds; call once and share). Out-of-range sizes are clamped.
SeaFrames MakeSeaFrames(const SeaFramesDesc& desc = {});

}  // namespace sky
