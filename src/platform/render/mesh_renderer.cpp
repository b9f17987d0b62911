/*
 * Makes a renderer's private material lazily; a flag keeps later calls from cloning again.
 */
#include "platform/render/mesh_renderer.h"

namespace sky {

Material& MeshRenderer::MaterialInstance() {
  if (!ownsInstance_) {
    material = material ? material->Clone() : std::make_shared<Material>("Instance");
    ownsInstance_ = true;
  }
  return *material;
}

}  // namespace sky
