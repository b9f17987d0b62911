#pragma once
// The world's clouds: every cluster of world.json a few flattened puffs, all baked into one
// vertex-shaded mesh drawn unlit (still fogged) in a single draw call. Clouds never collide.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/data/world_data.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace sky {

// One mesh of every cluster: white tops shading to a flat grey underside, world space. Puff
// placement follows from the cluster's index, so the sky is the same every run.
MeshPtr BakeClouds(const std::vector<data::CloudData>& clusters);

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

// Shows its entity's clouds as whichever sky the scene shows has them: that sky's cloud colour and
// cover, looked up by the sky's name (a sky change volume or a level switching the sky changes the
// clouds with it).
class SkyClouds : public Component {
public:
  struct Look {
    glm::vec3 colour{1.0f};
    float cover = 1.0f;  // 0..1 of the clusters
  };
  std::map<std::string, Look> lookBySky;  // sky name → look
  Look fallback;                          // for a sky not in the table
  std::shared_ptr<CloudField> field;      // the meshes to show; the renderer's mesh stays when empty

  void OnLateFrame() override;

private:
  std::string shownSky_;
  bool shown_ = false;
};

}  // namespace sky
