#include "content/world_clouds.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/sky_material.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {

constexpr int kPuffsPerCluster = 5;
constexpr float kUnderside = 0.62f;  // brightness of the flat base, the tops are 1

// A small deterministic hash to 0..1: the puffs must not change from run to run.
float Unit(std::uint32_t index, std::uint32_t salt) {
  std::uint32_t h = index * 0x9E3779B1u ^ (salt + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return float(h & 0xFFFFFFu) / float(0xFFFFFF);
}

}  // namespace

MeshPtr BakeClouds(const std::vector<data::CloudData>& clusters) {
  static const MeshPtr puff = primitives::Sphere({.radius = 0.5f, .segments = 12, .rings = 7});
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "clouds";
  for (std::size_t c = 0; c < clusters.size(); ++c) {
    const data::CloudData& cluster = clusters[c];
    // The base is flat: puffs are cut off at the cluster's lower third, as clouds sit on a level.
    const float base = cluster.centre.y - cluster.size.y * 0.3f;
    for (int p = 0; p < kPuffsPerCluster; ++p) {
      const auto key = static_cast<std::uint32_t>(c * kPuffsPerCluster + p);
      // The first puff is the big middle one; the rest crowd round it, smaller.
      const float share = p == 0 ? 0.7f : 0.38f + 0.22f * Unit(key, 1);
      const glm::vec3 offset = p == 0 ? glm::vec3(0.0f)
                                      : glm::vec3((Unit(key, 2) - 0.5f) * 0.6f, (Unit(key, 3) - 0.3f) * 0.25f,
                                                  (Unit(key, 4) - 0.5f) * 0.6f) *
                                            cluster.size;
      const glm::vec3 size = cluster.size * glm::vec3(share, share * 1.1f, share);
      const glm::mat4 placement =
          glm::translate(glm::mat4(1.0f), cluster.centre + offset) *
          glm::rotate(glm::mat4(1.0f), Unit(key, 5) * 6.2831853f, glm::vec3(0, 1, 0)) *
          glm::scale(glm::mat4(1.0f), size);
      const auto first = mesh->positions.size();
      mesh->Append(*puff, placement);
      mesh->colors.resize(mesh->positions.size(), glm::vec4(1.0f));
      for (std::size_t v = first; v < mesh->positions.size(); ++v) {
        glm::vec3& position = mesh->positions[v];
        float shade = 0.78f + 0.22f * std::clamp(mesh->normals[v].y, 0.0f, 1.0f);
        if (position.y < base) {
          position.y = base;
          mesh->normals[v] = {0.0f, -1.0f, 0.0f};
          shade = kUnderside;
        }
        mesh->colors[v] = glm::vec4(glm::vec3(shade), 1.0f);
      }
    }
  }
  mesh->MarkChanged();
  return mesh;
}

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

void SkyClouds::OnLateFrame() {
  RenderSettings* look = RenderSettings::Active(GetRuntime());
  if (!look || !look->sky) return;
  if (shown_ && look->sky->name == shownSky_) return;
  auto* renderer = GetEntity().GetComponent<MeshRenderer>();
  if (!renderer) return;
  shownSky_ = look->sky->name;
  shown_ = true;
  const auto found = lookBySky.find(shownSky_);
  const Look& sky = found != lookBySky.end() ? found->second : fallback;
  renderer->MaterialInstance().color = glm::vec4(sky.colour, 1.0f);
  if (field) renderer->mesh = field->AtCover(sky.cover);
}

}  // namespace sky
