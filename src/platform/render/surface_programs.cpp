/*
 * Turns a material into a set of feature bits and keeps one compiled shader program for each set
 * asked for. The bits either choose the shader sources (cloud, water or surface) or become defines
 * placed ahead of them. The plain lit program is built in the constructor and stands in for a
 * variant that fails.
 */
#include "platform/render/surface_programs.h"

#include <string>

#include "platform/render/material.h"
#include "platform/render/shader_sources.h"

namespace sky {

unsigned SurfaceFeaturesOf(const Material& material, bool shadowed) {
  unsigned features = 0;
  switch (material.shader) {
    case MaterialShader::Unlit:
      // Unlit and cloud materials return at once, so they get no bump, shadow, specular or
      // reflection bits and each needs a single program.
      return kSurfaceUnlit;
    case MaterialShader::Cloud:
      return kSurfaceCloud;
    case MaterialShader::Water:
      features |= kSurfaceWater;
      break;
    case MaterialShader::TerrainSplat:
      features |= kSurfaceSplat;
      break;
    case MaterialShader::Lit:
      if (material.HasColor("_SandColor")) features |= kSurfaceShore;
      break;
  }
  // A bump scale of 0 would leave the normal map without effect, so it does not ask for the
  // costlier variant.
  if (material.GetTexture("_BumpMap") && material.GetFloat("_BumpScale", 1.0f) != 0.0f)
    features |= kSurfaceBump;
  if (shadowed) features |= kSurfaceShadow;
  // Water can carry the bump and shadow bits, but never the specular or reflection ones.
  if (material.shader != MaterialShader::Water) {
    if (material.GetFloat("_Glossiness", 0.15f) > 0.0f) features |= kSurfaceSpecular;
    if (glm::vec3(material.GetColor("_ReflectColor")) != glm::vec3(0.0f)) features |= kSurfaceReflect;
  }
  return features;
}

SurfacePrograms::SurfacePrograms(std::function<void(GlProgram&)> prepare) : prepare_(std::move(prepare)) {
  // The pointer stays good as more variants are added, since unordered_map does not move its
  // elements when it rehashes.
  base_ = Build(0);
}

GlProgram* SurfacePrograms::Get(unsigned features) {
  // A failed variant stays in the map as an invalid program, so later calls fall back to base_
  // without compiling again.
  if (auto it = programs_.find(features); it != programs_.end())
    return it->second.Valid() ? &it->second : base_;
  GlProgram* program = Build(features);
  return program ? program : base_;
}

GlProgram* SurfacePrograms::Build(unsigned features) {
  std::string defines = "#version 330 core\n";
  static const std::pair<unsigned, const char*> kDefines[] = {
      {kSurfaceUnlit, "SKY_UNLIT"},   {kSurfaceSplat, "SKY_SPLAT"},       {kSurfaceBump, "SKY_BUMP"},
      {kSurfaceShadow, "SKY_SHADOW"}, {kSurfaceSpecular, "SKY_SPECULAR"}, {kSurfaceReflect, "SKY_REFLECT"},
      {kSurfaceShore, "SKY_SHORE"}};
  for (const auto& [bit, name] : kDefines)
    if (features & bit) defines += std::string("#define ") + name + " 1\n";
  const bool water = features & kSurfaceWater;
  const bool cloud = features & kSurfaceCloud;
  const std::string vertex = defines + (cloud   ? shaders::kCloudVertex
                                        : water ? shaders::kWaterVertex
                                                : shaders::kSurfaceVertex);
  const std::string fragment = defines + (cloud   ? shaders::kCloudFragment
                                          : water ? shaders::kWaterFragment
                                                  : shaders::kSurfaceFragment);
  const char* kind = cloud ? "cloud " : water ? "water " : "surface ";
  GlProgram& program = programs_[features] =
      GlProgram(kind + std::to_string(features), vertex.c_str(), fragment.c_str());
  if (!program.Valid()) return nullptr;
  // GL sets uniforms on the program in use, so this must come before prepare_.
  program.Use();
  prepare_(program);
  return &program;
}

}  // namespace sky
