#include "platform/render/terrain_chunk.h"

#include <algorithm>
#include <cstdlib>

namespace sky {
namespace {

// The mean colour of the nearest ring of samples at or above `desc.ownColourAbove` around (x, z).
glm::vec4 BorrowedColour(const TerrainChunkDesc& desc, int x, int z, const glm::vec4& own) {
  const HeightField& field = *desc.field;
  constexpr int kReach = 8;
  for (int ring = 1; ring <= kReach; ++ring) {
    glm::vec4 sum(0.0f);
    int found = 0;
    for (int dz = -ring; dz <= ring; ++dz) {
      for (int dx = -ring; dx <= ring; ++dx) {
        if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
        const int sx = x + dx, sz = z + dz;
        if (sx < 0 || sz < 0 || sx >= field.columns || sz >= field.rows) continue;
        if (field.Sample(sx, sz) < desc.ownColourAbove) continue;
        sum += (*desc.colors)[static_cast<std::size_t>(sz) * static_cast<std::size_t>(field.columns) +
                              static_cast<std::size_t>(sx)];
        ++found;
      }
    }
    if (found > 0) return sum / static_cast<float>(found);
  }
  return own;
}

// The drawn height of sample (x, z); see TerrainChunkDesc::smoothCoastAt.
float DrawnHeight(const TerrainChunkDesc& desc, int x, int z) {
  const HeightField& field = *desc.field;
  const float height = field.Sample(x, z);
  if (!desc.smoothCoastAt) return height;
  const float sea = *desc.smoothCoastAt;
  // Only low ground is redrawn: a cliff's top and deep water keep their heights.
  constexpr float kCoastRise = 1.5f;  // metres above the sea where the mask is all land
  const float trust = glm::smoothstep(kCoastRise, 2.5f * kCoastRise, std::abs(height - sea));
  if (trust >= 1.0f) return height;
  // A Gaussian of about one cell over a 5 x 5 window: the land-or-sea mask's steps become slopes.
  static constexpr float kWeights[] = {0.135f, 0.607f, 1.0f, 0.607f, 0.135f};
  float land = 0.0f, total = 0.0f;
  for (int dz = -2; dz <= 2; ++dz) {
    for (int dx = -2; dx <= 2; ++dx) {
      const float w = kWeights[dx + 2] * kWeights[dz + 2];
      land += field.Sample(x + dx, z + dz) >= sea ? w : -w;
      total += w;
    }
  }
  const float side = land / total;  // -1 all sea around .. 1 all land
  if (std::abs(side) > 0.999f) return height;
  // Near the waterline the smoothed mask sets the height; farther in, the true height takes over.
  const float own = std::max(side * side * side * side, trust);
  return sea + side * kCoastRise + (height - sea - side * kCoastRise) * own;
}

// One detail level: every `step`-th sample of the chunk's window, plus the skirts.
MeshPtr BuildLevel(const TerrainChunkDesc& desc, int columns, int rows, int step) {
  const HeightField& field = *desc.field;
  auto mesh = std::make_shared<Mesh>();
  const int across = (columns - 1) / step + 1, down = (rows - 1) / step + 1;
  auto sampleIndex = [&](int i, int j) {
    const int x = desc.firstColumn + std::min(i * step, columns - 1);
    const int z = desc.firstRow + std::min(j * step, rows - 1);
    return std::pair{x, z};
  };
  auto addVertex = [&](int x, int z, float drop) {
    const float lx = static_cast<float>(x) * field.cellSize, lz = static_cast<float>(z) * field.cellSize;
    mesh->positions.emplace_back(lx, DrawnHeight(desc, x, z) - drop, lz);
    // Normals from the full field: a coarse level keeps the fine level's shading.
    mesh->normals.push_back(field.NormalAt(lx, lz));
    mesh->uvs.emplace_back(lx / field.Size().x, lz / field.Size().y);
    const std::size_t i =
        static_cast<std::size_t>(z) * static_cast<std::size_t>(field.columns) + static_cast<std::size_t>(x);
    glm::vec4 colour = desc.colors && i < desc.colors->size() ? (*desc.colors)[i] : glm::vec4(1.0f);
    const float height = field.Sample(x, z);
    if (desc.colors && desc.colors->size() == field.heights.size() && height < desc.ownColourAbove &&
        height > desc.ownColourAbove - 4.0f) {
      colour = BorrowedColour(desc, x, z, colour);
    }
    mesh->colors.push_back(colour);
  };
  for (int j = 0; j < down; ++j) {
    for (int i = 0; i < across; ++i) {
      const auto [x, z] = sampleIndex(i, j);
      addVertex(x, z, 0.0f);
    }
  }
  for (int j = 0; j + 1 < down; ++j) {
    for (int i = 0; i + 1 < across; ++i) {
      const auto a = static_cast<std::uint32_t>(j * across + i);
      const auto b = a + 1, c = a + static_cast<std::uint32_t>(across) + 1,
                 d = a + static_cast<std::uint32_t>(across);
      mesh->indices.insert(mesh->indices.end(), {a, d, c, a, c, b});
    }
  }
  // Skirts: each edge's vertices again, dropped, joined to the edge by a two-sided strip.
  auto skirt = [&](auto edgeVertex, int count) {
    const auto first = static_cast<std::uint32_t>(mesh->positions.size());
    for (int k = 0; k < count; ++k) {
      const auto [i, j] = edgeVertex(k);
      const auto [x, z] = sampleIndex(i, j);
      addVertex(x, z, desc.skirtDepth);
    }
    for (int k = 0; k + 1 < count; ++k) {
      const auto [i0, j0] = edgeVertex(k);
      const auto [i1, j1] = edgeVertex(k + 1);
      const auto top0 = static_cast<std::uint32_t>(j0 * across + i0),
                 top1 = static_cast<std::uint32_t>(j1 * across + i1);
      const auto low0 = first + static_cast<std::uint32_t>(k), low1 = low0 + 1;
      mesh->indices.insert(mesh->indices.end(),
                           {top0, low0, low1, top0, low1, top1, top0, low1, low0, top0, top1, low1});
    }
  };
  skirt([&](int k) { return std::pair{k, 0}; }, across);
  skirt([&](int k) { return std::pair{k, down - 1}; }, across);
  skirt([&](int k) { return std::pair{0, k}; }, down);
  skirt([&](int k) { return std::pair{across - 1, k}; }, down);
  mesh->MarkChanged();
  return mesh;
}

// A level whose arrays are dropped once uploaded and remade from the field when needed again.
MeshPtr BuildDroppableLevel(const TerrainChunkDesc& desc, int columns, int rows, int step) {
  MeshPtr mesh = BuildLevel(desc, columns, rows, step);
  mesh->remakeArrays = [desc, columns, rows, step](Mesh& dropped) {
    MeshPtr fresh = BuildLevel(desc, columns, rows, step);
    dropped.positions = std::move(fresh->positions);
    dropped.normals = std::move(fresh->normals);
    dropped.uvs = std::move(fresh->uvs);
    dropped.colors = std::move(fresh->colors);
    dropped.indices = std::move(fresh->indices);
  };
  if (desc.arraysOnlyWhenDrawn) mesh->DropArrays();
  return mesh;
}

}  // namespace

MeshPtr BuildTerrainChunk(const TerrainChunkDesc& desc) {
  if (!desc.field || desc.cells < 1) return nullptr;
  const HeightField& field = *desc.field;
  if (desc.firstColumn < 0 || desc.firstRow < 0 || desc.firstColumn >= field.columns - 1 ||
      desc.firstRow >= field.rows - 1) {
    return nullptr;
  }
  const int columns = std::min(desc.cells + 1, field.columns - desc.firstColumn);
  const int rows = std::min(desc.cells + 1, field.rows - desc.firstRow);
  MeshPtr mesh = BuildDroppableLevel(desc, columns, rows, 1);
  int step = 1;
  for (float belowPixels : desc.lodBelowPixels) {
    step *= 2;
    if (desc.cells % step != 0 || step >= columns || step >= rows) break;
    mesh->lods.push_back({belowPixels, BuildDroppableLevel(desc, columns, rows, step)});
  }
  return mesh;
}

}  // namespace sky
