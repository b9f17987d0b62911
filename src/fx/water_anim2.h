#pragma once
// Animated water: steps through a set of textures (and matching normal maps) at a fixed rate of
// game time on its own renderer's material.
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace sky {

class WaterAnim2 : public Component {
public:
  std::vector<TexturePtr> Textures;
  std::vector<TexturePtr> NormalTextures;  // at least as many as Textures when NormalMapOn
  bool NormalMapOn = false;
  int fps = 10;     // texture steps per second of game time; must be above 0
  int counter = 0;  // index of the texture shown

  // Starts the steps (the first at once); a rate of 0 or less is logged and the water stays still.
  void OnStart() override;
  void OnFrame() override;

private:
  void Step();
  Ref<MeshRenderer> renderer_;
};

}  // namespace sky
