#pragma once
// The world's clouds: every cluster of world.json a heap of soft puffs, each a camera-facing quad
// with a soft-edged texture, all baked into one mesh drawn blended (sunlit tops, shaded bases,
// fogged) in a single draw call. Clouds never collide.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/data/world_data.h"
#include "platform/render/draw_preparation.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace sky {

inline constexpr int kPuffsPerCluster = 8;

// One mesh of every cluster's puffs, world space, for MaterialShader::Cloud: each puff its own
// corners and one run of indices, the clusters one after another. Puff placement follows from the
// cluster's index, so the sky is the same every run.
MeshPtr BakeClouds(const std::vector<data::CloudData>& clusters);

// The soft puff pictures the cloud mesh's texture coordinates point into (painted when first drawn).
TexturePtr CloudPuffTexture();

// The baked clouds and their thinner versions for each sky's cloud cover, made once per cover and
// shared by every scene. A cluster is shown when its fixed rank (from its index, 0..1) is below the
// cover, so a thicker sky keeps a thinner sky's clouds and adds more.
class CloudField {
public:
  CloudField(MeshPtr all, std::size_t clusterCount);
  // The clouds at `cover` (0..1, in steps of 1 %): every vertex, the shown clusters' triangles.
  const MeshPtr& AtCover(float cover);
  static bool ClusterShown(std::size_t cluster, float cover);

private:
  MeshPtr all_;
  std::size_t clusterCount_ = 0;
  std::map<int, MeshPtr> byPercent_;
};

// Reorders a cloud mesh's puffs farthest from `eye` first, as blending needs them.
void SortPuffsFromFarToNear(Mesh& clouds, const glm::vec3& eye);
// The centre of the puff `corner` (any index of its run) belongs to, and the puffs a mesh draws.
glm::vec3 PuffCentre(const Mesh& clouds, std::uint32_t corner);
std::size_t PuffCount(const Mesh& clouds);

// Shows its entity's clouds as whichever sky the scene shows has them: that sky's cloud colour and
// cover, looked up by the sky's name (a sky change volume or a level switching the sky changes the
// clouds with it). The renderer gets a copy of its own whose puffs it keeps sorted from far to near
// the camera, sorted again each time the camera has moved a few metres. All of it only shows in
// the picture, so it is done as a frame is about to be drawn.
class SkyClouds : public PreparedForDrawing {
public:
  struct Look {
    glm::vec3 colour{1.0f};
    float cover = 1.0f;  // 0..1 of the clusters
  };
  std::map<std::string, Look> lookBySky;  // sky name → look
  Look fallback;                          // for a sky not in the table
  std::shared_ptr<CloudField> field;      // the meshes to show; the renderer's mesh stays when empty

  void PrepareForDrawing(const Camera* camera) override;

private:
  void SortForCamera(Mesh& mesh, const Camera* camera, bool changed);

  std::string shownSky_;
  bool shown_ = false;
  MeshPtr own_;  // the renderer's copy of the field's mesh at the shown cover
  glm::vec3 sortedFrom_{0.0f};
  bool sorted_ = false;
};

}  // namespace sky
