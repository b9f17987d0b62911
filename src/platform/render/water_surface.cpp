/*
 * Builds the water grid with its default material and computes the wave height on the CPU from the
 * same material values, so game code can query the surface without reading back from the GPU.
 */
#include "platform/render/water_surface.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/mesh_primitives.h"

namespace sky {

MaterialPtr WaterSurface::DefaultMaterial() {
  auto water = std::make_shared<Material>("Water", MaterialShader::Water);
  water->blend = BlendMode::Transparent;
  water->color = {0.12f, 0.42f, 0.50f, 0.82f};
  water->SetColor("_DeepColor", {0.02f, 0.10f, 0.20f, 0.96f});
  water->SetColor("_ReflectColor", {0.55f, 0.65f, 0.75f, 1.0f});
  water->SetFloat("_WaveHeight", 0.35f);
  water->SetFloat("_WaveLength", 16.0f);
  water->SetFloat("_WaveSpeed", 1.5f);
  water->SetFloat("_Glossiness", 0.85f);
  return water;
}

void WaterSurface::OnCreate() {
  // A mesh set beforehand is kept, and then no default material is assigned here either.
  if (!mesh) Rebuild();
}

void WaterSurface::Rebuild() {
  const int cells = std::clamp(gridResolution, 1, 512);
  mesh =
      primitives::Plane({.width = size.x, .depth = size.y, .subdivisionsX = cells, .subdivisionsZ = cells});
  mesh->name = "Water";
  if (!material) material = DefaultMaterial();
  castShadows = false;
}

// Two crossing sine waves; the shader uses the same formula.
float WaterSurface::WaveHeightAt(float localX, float localZ, float seconds) const {
  const Material* m = material.get();
  const float height = m ? m->GetFloat("_WaveHeight", 0.35f) : 0.35f;
  // The floor keeps a zero or negative wavelength from breaking the division below.
  const float length = std::max(m ? m->GetFloat("_WaveLength", 16.0f) : 16.0f, 0.01f);
  const float speed = m ? m->GetFloat("_WaveSpeed", 1.5f) : 1.5f;
  const float k = glm::two_pi<float>() / length;
  const float a = std::sin(k * (localX + speed * seconds));
  // The direction (0.6, 0.8) has length 1, so this wave is 1/0.7 times as long as the first: about
  // 22.9 for a length of 16.
  const float b = std::sin(k * 0.7f * (localZ * 0.8f + localX * 0.6f - speed * 0.8f * seconds) + 1.3f);
  // Each sine stays within -1..1, so halving the sum keeps the result within plus or minus
  // `height`.
  return height * 0.5f * (a + b);
}

}  // namespace sky
