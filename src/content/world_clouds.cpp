#include "content/world_clouds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/sky_material.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {

constexpr int kPuffCell = 128;  // pixels a side of one puff picture; the sheet holds 2 x 2
constexpr int kPuffCorners = 8;
constexpr int kPuffIndices = (kPuffCorners - 2) * 3;
constexpr float kPuffBaseSquash = 0.7f;   // the puff's lower half is this much flatter than its top
constexpr float kResortMetres = 8.0f;     // how far the camera moves before the puffs are sorted again
constexpr float kGoldenAngle = 2.39996f;  // radians: a spiral at this step fills a disc evenly

// A small deterministic hash to 0..1: the puffs must not change from run to run.
float Unit(std::uint32_t index, std::uint32_t salt) {
  std::uint32_t h = index * 0x9E3779B1u ^ (salt + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return float(h & 0xFFFFFFu) / float(0xFFFFFF);
}

// Smooth value noise, 0..1, one lattice cell a unit.
float Noise(float x, float y, std::uint32_t salt) {
  const float fx = std::floor(x), fy = std::floor(y);
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
  auto at = [&](float cx, float cy) {
    return Unit(static_cast<std::uint32_t>(static_cast<int>(cx) * 73856093 ^ static_cast<int>(cy) * 19349663),
                salt);
  };
  const float top = at(fx, fy) + (at(fx + 1, fy) - at(fx, fy)) * sx;
  const float bottom = at(fx, fy + 1) + (at(fx + 1, fy + 1) - at(fx, fy + 1)) * sx;
  return top + (bottom - top) * sy;
}

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Four puffs, each a lumpy white ball fading out to its edge, flatter below than above. The colour
// stays white out to the transparent edge, so filtering blends no dark fringe in.
Texture::Painted PaintPuffs() {
  Texture::Painted sheet{.width = 2 * kPuffCell, .height = 2 * kPuffCell};
  sheet.rgba.resize(static_cast<std::size_t>(sheet.width * sheet.height) * 4);
  for (int variant = 0; variant < 4; ++variant) {
    const auto salt = static_cast<std::uint32_t>(variant * 7 + 3);
    const float phase = static_cast<float>(variant) * 1.7f;
    for (int row = 0; row < kPuffCell; ++row) {
      for (int column = 0; column < kPuffCell; ++column) {
        const float x = (static_cast<float>(column) + 0.5f) / kPuffCell * 2.0f - 1.0f;
        const float y = 1.0f - (static_cast<float>(row) + 0.5f) / kPuffCell * 2.0f;
        const float squashed = y < 0.0f ? y * 1.6f : y;
        const float angle = std::atan2(squashed, x);
        const float rim =
            0.8f + 0.07f * std::sin(3.0f * angle + phase) + 0.05f * std::sin(5.0f * angle + 2.0f * phase);
        const float fluff = (Noise(x * 3.0f + 9.0f, y * 3.0f + 5.0f, salt) - 0.5f) +
                            0.3f * (Noise(x * 7.0f + 3.0f, y * 7.0f + 1.0f, salt + 1) - 0.5f);
        const float d = std::hypot(x, squashed) / rim + 0.16f * fluff;
        // Clear inside the octagon drawn, whose lower half is squashed too.
        const float edge = SmoothStep(0.92f, 0.84f, std::hypot(x, y < 0.0f ? y / kPuffBaseSquash : y));
        const float alpha = (1.0f - SmoothStep(0.45f, 1.0f, d)) * edge;
        const float bright = 0.95f + 0.05f * Noise(x * 4.0f + 2.0f, y * 4.0f + 8.0f, salt + 2);
        const int px = (variant % 2) * kPuffCell + column, py = (variant / 2) * kPuffCell + row;
        std::uint8_t* out = &sheet.rgba[static_cast<std::size_t>(py * sheet.width + px) * 4];
        out[0] = out[1] = out[2] = static_cast<std::uint8_t>(std::lround(bright * 255.0f));
        out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
      }
    }
  }
  return sheet;
}

// One puff: an octagon round `centre` (its lower half squashed, as the picture's base is), `half`
// its half width and height in metres, a fan of triangles from its first corner.
void AddPuff(Mesh& mesh, const glm::vec3& centre, const glm::vec2& half, int variant,
             const glm::vec4& colour) {
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  const glm::vec2 cell{static_cast<float>(variant % 2) * 0.5f, static_cast<float>(variant / 2) * 0.5f};
  for (int k = 0; k < kPuffCorners; ++k) {
    const float angle = (static_cast<float>(k) + 0.5f) * 6.2831853f / kPuffCorners;
    glm::vec2 corner{std::cos(angle), std::sin(angle)};
    if (corner.y < 0.0f) corner.y *= kPuffBaseSquash;
    const glm::vec2 offset = corner * half;
    mesh.positions.push_back(centre + glm::vec3(offset, 0.0f));
    mesh.normals.push_back(glm::vec3(offset, half.x));
    mesh.uvs.push_back(cell + glm::vec2(0.5f + 0.5f * corner.x, 0.5f - 0.5f * corner.y) * 0.5f);
    mesh.colors.push_back(colour);
  }
  for (std::uint32_t k = 1; k + 1 < kPuffCorners; ++k)
    mesh.indices.insert(mesh.indices.end(), {first, first + k, first + k + 1});
}

}  // namespace

MeshPtr BakeClouds(const std::vector<data::CloudData>& clusters) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "clouds";
  for (std::size_t c = 0; c < clusters.size(); ++c) {
    const data::CloudData& cluster = clusters[c];
    const float width = (cluster.size.x + cluster.size.z) * 0.5f;
    // Clouds sit on a level: every puff's soft base reaches down to the same height.
    const float base = cluster.centre.y - cluster.size.y * 0.3f;
    const float turn = Unit(static_cast<std::uint32_t>(c), 6) * 6.2831853f;
    for (int p = 0; p < kPuffsPerCluster; ++p) {
      const auto key = static_cast<std::uint32_t>(c * kPuffsPerCluster + p);
      // The first puff is in the middle, the rest spiral out to the rim; the middle ones are the
      // biggest and highest, a heap.
      const float out = p == 0 ? 0.0f
                               : std::sqrt((static_cast<float>(p) - 0.3f + 0.6f * Unit(key, 1)) /
                                           static_cast<float>(kPuffsPerCluster - 1));
      const float dome = 1.0f - out * out;
      const float angle = turn + static_cast<float>(p) * kGoldenAngle + Unit(key, 2) * 0.6f;
      const float halfWidth = width * (0.19f + 0.12f * dome) * (0.85f + 0.3f * Unit(key, 3));
      const glm::vec2 half{halfWidth, halfWidth * 0.8f};
      const glm::vec3 centre{
          cluster.centre.x + std::cos(angle) * out * std::max(cluster.size.x * 0.5f - halfWidth * 1.1f, 0.0f),
          base + half.y * 0.5f + dome * cluster.size.y * 0.2f * Unit(key, 4),
          cluster.centre.z +
              std::sin(angle) * out * std::max(cluster.size.z * 0.5f - halfWidth * 1.1f, 0.0f)};
      const float tint = 0.94f + 0.06f * dome;  // the heap's rim lies in its middle's shade
      AddPuff(*mesh, centre, half, static_cast<int>(Unit(key, 5) * 4.0f) % 4,
              glm::vec4(glm::vec3(tint), 0.85f + 0.15f * Unit(key, 7)));
    }
  }
  mesh->MarkChanged();
  return mesh;
}

TexturePtr CloudPuffTexture() {
  static const bool registered = [] {
    Texture::RegisterPainter("generated/cloud_puffs", PaintPuffs);
    return true;
  }();
  (void)registered;
  TexturePtr texture = Texture::Load("generated/cloud_puffs");
  texture->wrap = TextureWrap::Clamp;
  return texture;
}

void SortPuffsFromFarToNear(Mesh& clouds, const glm::vec3& eye) {
  struct Puff {
    float distance;
    std::vector<std::uint32_t>::const_iterator indices;
  };
  std::vector<Puff> puffs;
  puffs.reserve(clouds.indices.size() / kPuffIndices);
  for (auto i = clouds.indices.cbegin(); clouds.indices.cend() - i >= kPuffIndices; i += kPuffIndices) {
    const glm::vec3 toEye = eye - PuffCentre(clouds, *i);
    puffs.push_back({glm::dot(toEye, toEye), i});
  }
  // The list is in the order of the last sort, and the camera has moved only a few metres since,
  // so it is nearly sorted: an insertion sort (stable, as the order must be) runs in about one pass.
  for (std::size_t i = 1; i < puffs.size(); ++i) {
    const Puff puff = puffs[i];
    std::size_t j = i;
    for (; j > 0 && puffs[j - 1].distance < puff.distance; --j) puffs[j] = puffs[j - 1];
    puffs[j] = puff;
  }
  std::vector<std::uint32_t> sorted;
  sorted.reserve(clouds.indices.size());
  for (const Puff& puff : puffs) sorted.insert(sorted.end(), puff.indices, puff.indices + kPuffIndices);
  clouds.indices = std::move(sorted);
  clouds.MarkIndicesChanged();
}

glm::vec3 PuffCentre(const Mesh& clouds, std::uint32_t corner) {
  return clouds.positions[corner] - glm::vec3(glm::vec2(clouds.normals[corner]), 0.0f);
}

std::size_t PuffCount(const Mesh& clouds) { return clouds.indices.size() / kPuffIndices; }

CloudField::CloudField(MeshPtr all, std::size_t clusterCount)
    : all_(std::move(all)), clusterCount_(clusterCount) {}

bool CloudField::ClusterShown(std::size_t cluster, float cover) {
  return Unit(static_cast<std::uint32_t>(cluster), 9) < cover;
}

const MeshPtr& CloudField::AtCover(float cover) {
  const int percent = static_cast<int>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 100.0f));
  MeshPtr& mesh = byPercent_[percent];
  if (mesh || !all_) return mesh ? mesh : all_;
  if (percent == 100 || clusterCount_ == 0) return mesh = all_;
  // Every cluster has the same puffs, so its triangles are one equal run of the index list.
  const std::size_t perCluster = all_->indices.size() / clusterCount_;
  mesh = std::make_shared<Mesh>(*all_);
  mesh->indices.clear();
  for (std::size_t c = 0; c < clusterCount_; ++c) {
    if (!ClusterShown(c, percent / 100.0f)) continue;
    const auto first = all_->indices.begin() + static_cast<std::ptrdiff_t>(c * perCluster);
    mesh->indices.insert(mesh->indices.end(), first, first + static_cast<std::ptrdiff_t>(perCluster));
  }
  mesh->MarkChanged();
  return mesh;
}

void SkyClouds::PrepareForDrawing(const Camera* camera) {
  RenderSettings* look = RenderSettings::Active(GetRuntime());
  if (!look || !look->sky) return;
  auto* renderer = GetEntity().GetComponent<MeshRenderer>();
  if (!renderer) return;
  const bool changed = !shown_ || look->sky->name != shownSky_;
  if (changed) {
    shownSky_ = look->sky->name;
    shown_ = true;
    const auto found = lookBySky.find(shownSky_);
    const Look& sky = found != lookBySky.end() ? found->second : fallback;
    renderer->MaterialInstance().color = glm::vec4(sky.colour, 1.0f);
    // A copy of its own: the sort below must not reorder the mesh other scenes share.
    if (field) renderer->mesh = own_ = std::make_shared<Mesh>(*field->AtCover(sky.cover));
  }
  if (own_ && renderer->mesh == own_) SortForCamera(*own_, camera, changed);
}

void SkyClouds::SortForCamera(Mesh& mesh, const Camera* camera, bool changed) {
  if (!camera) return;
  const glm::vec3 eye = camera->GetTransform().Position();
  if (!changed && sorted_ && glm::distance(eye, sortedFrom_) < kResortMetres) return;
  SortPuffsFromFarToNear(mesh, eye);
  sortedFrom_ = eye;
  sorted_ = true;
}

}  // namespace sky
