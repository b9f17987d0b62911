#pragma once
// The surface and water programs, one variant per set of features a batch needs. A software
// rasterizer pays for every instruction of a shader, branches on uniforms included, so each
// surface draws with a program holding only what its material uses. Variants are built on first
// use; the plain lit one is built at once and tells whether the driver takes our shaders.
// Internal to the renderer; GL context required.

#include <functional>
#include <unordered_map>

#include "platform/render/gl_program.h"

namespace sky {

class Material;

enum SurfaceFeature : unsigned {
  kSurfaceUnlit = 1u << 0,     // colour and texture only
  kSurfaceSplat = 1u << 1,     // four textures mixed by the vertex colour
  kSurfaceBump = 1u << 2,      // normal map
  kSurfaceShadow = 1u << 3,    // samples the sun's shadow map
  kSurfaceSpecular = 1u << 4,  // the sun's highlight
  kSurfaceReflect = 1u << 5,   // the sky reflected
  kSurfaceWater = 1u << 6,     // waves, depth colour and glints (the water program)
  kSurfaceCloud = 1u << 7,     // camera-facing soft puffs (the cloud program)
  kSurfaceShore = 1u << 8,     // terrain: sand, surf and seabed painted by height below the colours
};

// What `material` needs drawn; `shadowed` when the batch lies in the shadow map's reach.
unsigned SurfaceFeaturesOf(const Material& material, bool shadowed);

class SurfacePrograms {
public:
  // `prepare` runs once on each new program while it is in use (texture units and constants).
  explicit SurfacePrograms(std::function<void(GlProgram&)> prepare);
  bool Ready() const { return base_ != nullptr; }
  // The variant for `features`; the plain lit program when that variant does not build (logged),
  // null when not even that one does.
  GlProgram* Get(unsigned features);
  std::size_t BuiltCount() const { return programs_.size(); }

private:
  GlProgram* Build(unsigned features);

  std::function<void(GlProgram&)> prepare_;
  std::unordered_map<unsigned, GlProgram> programs_;
  GlProgram* base_ = nullptr;
};

}  // namespace sky
