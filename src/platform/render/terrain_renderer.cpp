/*
 * Builds a terrain mesh from a height field, with one vertex per sample and two triangles per
 * cell. Rebuild first checks the field and the colour data, then fills the vertices, joins them
 * into triangles and swaps the finished mesh in. The vertex colour holds either a visible colour
 * or, for splatting, the four texture weights.
 */
#include "platform/render/terrain_renderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/scene/entity.h"

namespace sky {

void TerrainRenderer::OnCreate() {
  // A mesh or makeMesh set beforehand takes precedence over the height field.
  if (!mesh && !makeMesh) Rebuild();
}

glm::vec4 TerrainRenderer::BandColor(float height) const {
  if (bands.empty()) return glm::vec4(1.0f);
  if (height <= bands.front().height) return bands.front().color;
  // Finds the first band above the height and blends from the one before, so bands must be sorted
  // by rising height. With the default bands, 32 m lies between 4 and 60, so t = 28 / 56 = 0.5.
  for (std::size_t i = 1; i < bands.size(); ++i) {
    if (height < bands[i].height) {
      const float span = bands[i].height - bands[i - 1].height;
      const float t = span > 0.0f ? (height - bands[i - 1].height) / span : 1.0f;
      return glm::mix(bands[i - 1].color, bands[i].color, t);
    }
  }
  return bands.back().color;
}

void TerrainRenderer::Rebuild() {
  const std::string problem = heightField.Validate();
  const std::string label = GetEntity().Name();
  if (!problem.empty()) {
    spdlog::error("terrain '{}': {}; not drawn", label, problem);
    mesh.reset();
    return;
  }
  const std::size_t samples = heightField.heights.size();
  if (coloring == TerrainColoring::VertexColors && sampleColors.size() != samples) {
    spdlog::error("terrain '{}': {} colours for {} samples; using height bands", label, sampleColors.size(),
                  samples);
    // The fallback is written to the member, so it lasts until a caller sets the colouring again.
    coloring = TerrainColoring::HeightBands;
  }
  if (coloring == TerrainColoring::Splat && splatWeights.size() != samples) {
    spdlog::error("terrain '{}': {} splat weights for {} samples; using height bands", label,
                  splatWeights.size(), samples);
    coloring = TerrainColoring::HeightBands;
  }

  auto built = std::make_shared<Mesh>();
  built->name = label;
  const int columns = heightField.columns, rows = heightField.rows;
  built->positions.reserve(samples);
  built->normals.reserve(samples);
  built->uvs.reserve(samples);
  built->colors.reserve(samples);
  for (int z = 0; z < rows; ++z) {
    for (int x = 0; x < columns; ++x) {
      const float lx = static_cast<float>(x) * heightField.cellSize,
                  lz = static_cast<float>(z) * heightField.cellSize;
      const float h = heightField.Sample(x, z);
      const glm::vec3 normal = heightField.NormalAt(lx, lz);
      const std::size_t i =
          static_cast<std::size_t>(z) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x);
      built->positions.emplace_back(lx, h, lz);
      built->normals.push_back(normal);
      built->uvs.emplace_back(static_cast<float>(x) / static_cast<float>(columns - 1),
                              static_cast<float>(z) / static_cast<float>(rows - 1));
      glm::vec4 color(1.0f);
      switch (coloring) {
        case TerrainColoring::HeightBands: {
          color = BandColor(h);
          // Steep ground turns to cliff over a short range of slopes.
          const float cliff = std::clamp((cliffSlope - normal.y) / 0.1f + 0.5f, 0.0f, 1.0f);
          // With cliffSlope at 0.7 the cliff share is 0 at normal.y = 0.75, a half at 0.7 and 1 at
          // 0.65.
          color = glm::mix(color, cliffColor, cliff);
          break;
        }
        case TerrainColoring::VertexColors:
          color = sampleColors[i];
          break;
        case TerrainColoring::Splat: {
          // Weights may have any scale: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). Negative ones
          // count as 0, and a sample with no weight left takes the first texture whole, which also
          // avoids dividing by zero.
          const glm::vec4 w = glm::max(splatWeights[i], glm::vec4(0.0f));
          const float sum = w.x + w.y + w.z + w.w;
          color = sum > 0.0f ? w / sum : glm::vec4(1, 0, 0, 0);
          break;
        }
      }
      built->colors.push_back(color);
    }
  }
  built->indices.reserve(static_cast<std::size_t>(columns - 1) * static_cast<std::size_t>(rows - 1) * 6);
  for (int z = 0; z + 1 < rows; ++z) {
    for (int x = 0; x + 1 < columns; ++x) {
      // Corners run a, b along x and d, c one row further in z. With 3 columns, the first cell has
      // a = 0, b = 1, c = 4 and d = 3.
      const auto a = static_cast<std::uint32_t>(z * columns + x);
      const auto b = a + 1, c = a + static_cast<std::uint32_t>(columns) + 1,
                 d = a + static_cast<std::uint32_t>(columns);
      // cross(d - a, b - a) points up (+y) in these axes.
      built->indices.insert(built->indices.end(), {a, d, c, a, c, b});
    }
  }
  built->MarkChanged();
  mesh = std::move(built);
  // A material already set is kept, whatever the colouring, so a later switch to or from Splat
  // needs a matching material from the caller.
  if (!material) {
    material = std::make_shared<Material>(
        "Terrain", coloring == TerrainColoring::Splat ? MaterialShader::TerrainSplat : MaterialShader::Lit);
  }
}

}  // namespace sky
