#pragma once
// The height field and its colour map, generated from the plan.

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

#include "world_plan.h"

namespace worldgen {

struct Terrain {
  std::vector<std::uint16_t> samples;  // kSamples * kSamples, row = z
  std::vector<float> heights;          // the same, decoded to metres
  std::vector<std::uint8_t> rgb;       // 3 bytes per sample

  float Sample(int column, int row) const;
  // Bilinear over the quantised samples, as the game reads them.
  float HeightAt(float x, float z) const;
  glm::vec3 NormalAt(float x, float z) const;
};

// Sample (column, row) in world (x, z).
glm::vec2 SamplePosition(int column, int row);

Terrain GenerateTerrain(const WorldPlan& plan);
// Writes world/terrain.r16 and world/terrain_colour.png under `assetsDir`.
void WriteTerrain(const Terrain& terrain, const std::filesystem::path& assetsDir);

// The height of the ground before any site was flattened (for placing things off the sites).
float NaturalHeight(const WorldPlan& plan, float x, float z);

}  // namespace worldgen
