#pragma once
// A square piece of a large height field as a mesh with coarser stand-ins for distance. A terrain
// drawn as a grid of such chunks is culled piece by piece and gets fewer triangles the farther
// away it lies. Each detail level has a skirt hanging from its edges, so that neighbours at
// different detail levels meet without a visible crack.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/render/height_field.h"
#include "platform/render/mesh.h"

namespace sky {

struct TerrainChunkDesc {
  const HeightField* field = nullptr;              // the whole terrain
  const std::vector<glm::vec4>* colors = nullptr;  // one per sample of `field`, or null (white)
  int firstColumn = 0;                             // the chunk's first sample
  int firstRow = 0;
  int cells = 64;  // cells along each side at full detail (clipped to the field)
  // Coarser levels: each doubles the cell size, used below its pixel height on screen (largest
  // first, as MeshLod wants). Steps that do not divide `cells` are skipped.
  std::vector<float> lodBelowPixels = {900.0f, 450.0f, 225.0f};
  float skirtDepth = 25.0f;  // metres the edge skirts reach down
  // Keep only the bounds until a level is drawn: a large terrain is then never whole in memory
  // (the renderer remakes a level's arrays to upload it, then drops them again).
  bool arraysOnlyWhenDrawn = false;
  // Samples lower than this (and less than 4 m under it) take the colour of the nearest samples at
  // or above it, up to 8 cells away: a shore material paints the low ground itself, and their own
  // colours (sand, seabed) would bleed into the ground it blends to.
  float ownColourAbove = -1e30f;
  // When set, the sea level: the heights of the low samples along the coast (within about 4 m of
  // the sea) are redrawn from the land-or-sea pattern around them smoothed over a few cells, so the
  // waterline runs in curves instead of tracing the grid's steps. Drawing only, by up to about a
  // metre and a half; the terrain's collider keeps the true heights.
  std::optional<float> smoothCoastAt = std::nullopt;
};

// The chunk's full-detail mesh with its coarser levels in `lods`, in the field's local frame.
// Null when the chunk lies outside the field. The meshes drop their arrays once uploaded and remake
// them from the field, which must outlive them.
MeshPtr BuildTerrainChunk(const TerrainChunkDesc& desc);

}  // namespace sky
