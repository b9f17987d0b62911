#include "platform/render/terrain_shore.h"

namespace sky {

MaterialPtr TerrainShoreMaterial(const TerrainShoreDesc& desc) {
  auto material = std::make_shared<Material>("Terrain", MaterialShader::Lit);
  material->SetColor("_SandColor", glm::vec4(desc.sandColour, 1.0f));
  material->SetColor("_ShoreLevels", {desc.seaLevel, desc.sandTop, desc.sandBlend, desc.raggedness});
  // Ground is matt: the sun's highlight would cost each pixel about what the shore does.
  material->SetFloat("_Glossiness", 0.0f);
  return material;
}

}  // namespace sky
