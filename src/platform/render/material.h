#pragma once
// How a surface looks: a shader kind, a blend mode, a main colour and texture, and named colours,
// numbers and textures read by the shaders. Shared between renderers with std::shared_ptr; a
// renderer's MaterialInstance() gives it a copy of its own to change.
//
// Named properties the renderer reads:
//   "_Color" (the main colour), "_MainTex" (the main texture), "_EmissionColor",
//   "_ReflectColor" (tint of the sky reflected by the surface; black reflects nothing),
//   "_BumpMap" (normal map, tangent space), "_BumpScale" (default 1), "_Glossiness" (0..1),
//   water: "_DeepColor", "_WaveHeight" (m), "_WaveLength" (m), "_WaveSpeed" (m/s),
//   terrain splatting: "_Splat0".."_Splat3" and "_SplatTiling" (repeats per terrain),
//   a lit terrain's shore: "_SandColor" and "_ShoreLevels" (see TerrainShoreMaterial).

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/texture.h"

namespace sky {

enum class MaterialShader {
  Lit,           // sun, ambient, shadows and fog
  Unlit,         // colour and texture only (still fogged)
  Water,         // moving waves, depth colour, sky reflection
  TerrainSplat,  // up to four textures mixed by the vertex colour's channels
  // Soft puffs turned to face the camera, lit from above, fogged: each vertex's normal is its
  // corner's offset from the puff's centre (x across, y up) and the puff's half width (z), in
  // metres; its colour the puff's tint and opacity. Meant to be blended (BlendMode::Transparent).
  Cloud,
};

enum class BlendMode { Opaque, Transparent, Additive };

class Material {
public:
  Material() = default;
  explicit Material(std::string materialName, MaterialShader kind = MaterialShader::Lit)
      : name(std::move(materialName)), shader(kind) {}

  std::string name;
  MaterialShader shader = MaterialShader::Lit;
  BlendMode blend = BlendMode::Opaque;
  glm::vec4 color{1.0f};   // main colour; alpha is the opacity of Transparent materials
  TexturePtr mainTexture;  // null: plain colour
  glm::vec2 textureScale{1.0f};
  glm::vec2 textureOffset{0.0f};
  bool doubleSided = false;
  int sortOrder = 0;  // among transparent surfaces: higher draws later (on top)

  // Named colours; "_Color" is the main colour. A missing name reads as transparent black.
  void SetColor(std::string_view property, const glm::vec4& value);
  glm::vec4 GetColor(std::string_view property) const;
  bool HasColor(std::string_view property) const;
  // Named numbers; a missing name reads as `fallback`.
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property, float fallback = 0.0f) const;
  // Named textures; "_MainTex" is the main texture. A missing name reads as null.
  void SetTexture(std::string_view property, TexturePtr texture);
  TexturePtr GetTexture(std::string_view property) const;

  bool IsTransparent() const { return blend != BlendMode::Opaque; }
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
  std::vector<std::pair<std::string, glm::vec4>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, TexturePtr>> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace sky
