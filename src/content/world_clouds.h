#pragma once
// The world's clouds: every cluster of world.json a few flattened puffs, all baked into one
// vertex-shaded mesh drawn unlit (still fogged) in a single draw call. Clouds never collide.
#include <map>
#include <string>
#include <vector>

#include "content/data/world_data.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace sky {

// One mesh of every cluster: white tops shading to a flat grey underside, world space. Puff
// placement follows from the cluster's index, so the sky is the same every run.
MeshPtr BakeClouds(const std::vector<data::CloudData>& clusters);

// Tints its entity's clouds with the cloud colour of whichever sky the scene shows, looked up by
// the sky's name (a sky change volume or a level switching the sky changes the clouds with it).
class CloudTint : public Component {
public:
  std::map<std::string, glm::vec3> colourBySky;  // sky name → cloud colour
  glm::vec3 fallback{1.0f};                      // for a sky not in the table

  void OnLateFrame() override;

private:
  std::string shownSky_;
  bool tinted_ = false;
};

}  // namespace sky
