#include "platform/render/terrain_shore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sky {
namespace {

constexpr int kGrainSize = 128;

// Value noise on a lattice of `cells` across the tile, wrapping so the tile repeats seamlessly.
float TilingNoise(float u, float v, int cells, std::uint32_t seed) {
  auto lattice = [&](int x, int y) {
    std::uint32_t h = std::uint32_t((x % cells + cells) % cells) * 73856093u ^
                      std::uint32_t((y % cells + cells) % cells) * 19349663u ^ seed * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffu) / 65535.0f;
  };
  const float x = u * float(cells), y = v * float(cells);
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  fx = fx * fx * (3.0f - 2.0f * fx);
  fy = fy * fy * (3.0f - 2.0f * fy);
  const float top = lattice(x0, y0) + (lattice(x0 + 1, y0) - lattice(x0, y0)) * fx;
  const float bottom = lattice(x0, y0 + 1) + (lattice(x0 + 1, y0 + 1) - lattice(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

// Octaves from `cells` up, normalised to 0..1 around 0.5.
float TilingFbm(float u, float v, int cells, int octaves, std::uint32_t seed) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  for (int o = 0; o < octaves; ++o, cells *= 2, weight *= 0.5f) {
    sum += weight * TilingNoise(u, v, cells, seed + std::uint32_t(o));
    total += weight;
  }
  return sum / total;
}

// r: the edges' coarse wander (bays of tens of metres); g: fine grain for the surf and the grass.
TexturePtr GrainTexture() {
  static const TexturePtr texture = [] {
    std::vector<std::uint8_t> rgba(std::size_t(kGrainSize) * kGrainSize * 4);
    for (int y = 0; y < kGrainSize; ++y) {
      for (int x = 0; x < kGrainSize; ++x) {
        const float u = float(x) / kGrainSize, v = float(y) / kGrainSize;
        // Stretched from the mean so the edges wander by the whole raggedness, not a third of it.
        const float coarse = std::clamp(0.5f + 1.8f * (TilingFbm(u, v, 4, 4, 1u) - 0.5f), 0.0f, 1.0f);
        const float fine = std::clamp(0.5f + 1.8f * (TilingFbm(u, v, 16, 3, 7u) - 0.5f), 0.0f, 1.0f);
        const std::size_t i = (std::size_t(y) * kGrainSize + std::size_t(x)) * 4;
        rgba[i] = std::uint8_t(std::lround(coarse * 255.0f));
        rgba[i + 1] = std::uint8_t(std::lround(fine * 255.0f));
        rgba[i + 2] = 128;
        rgba[i + 3] = 255;
      }
    }
    return Texture::FromPixels(kGrainSize, kGrainSize, std::move(rgba), "terrain grain");
  }();
  return texture;
}

}  // namespace

MaterialPtr TerrainShoreMaterial(const TerrainShoreDesc& desc) {
  auto material = std::make_shared<Material>("Terrain", MaterialShader::Lit);
  material->SetColor("_SandColor", glm::vec4(desc.sandColour, 1.0f));
  material->SetColor("_ShoreLevels", {desc.seaLevel, desc.sandTop, desc.sandBlend, desc.raggedness});
  // Ground is matt: the sun's highlight would cost each pixel about what the shore does.
  material->SetFloat("_Glossiness", 0.0f);
  material->mainTexture = GrainTexture();
  material->textureScale = desc.terrainSize / std::max(desc.noiseMetres, 1.0f);
  return material;
}

}  // namespace sky
