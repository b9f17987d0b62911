#pragma once
// Draws the scene's surfaces: sky, shadow map, opaque meshes batched by mesh and material into
// instanced draws, then transparent ones back to front. Internal to the renderer.

#include <vector>

#include "platform/render/draw_timer.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_resources.h"
#include "platform/render/material.h"
#include "platform/render/render_view.h"
#include "platform/render/sky_material.h"
#include "platform/render/surface_programs.h"

namespace sky {

class MeshRenderer;
class Runtime;

struct SceneCounts {
  int renderers = 0;  // enabled renderers with a mesh
  int visible = 0;    // inside the camera's view
  int batches = 0;
  int drawCalls = 0;
  long long triangles = 0;
};

class ScenePass {
public:
  ScenePass(GpuResources& resources, DrawTimer& drawTimer);
  ~ScenePass();
  bool Ready() const;

  // Gathers this frame's renderers against the view (and the light's view when shadows are on).
  void Collect(Runtime& runtime, const RenderView& view);
  // Renders the shadow map (view.shadowStrength > 0); fills lightViewProjection and shadowTexture.
  void DrawShadows(RenderView& view, int mapSize);
  void DrawSky(const RenderView& view, const SkyMaterial& sky, float hazeStrength);
  void DrawOpaque(const RenderView& view);
  void DrawTransparent(const RenderView& view);

  const SceneCounts& Counts() const { return counts_; }
  void ResetCounts() { counts_ = {}; }

  // The light's view-projection covering a square of `radius` metres around the camera's focus.
  static glm::mat4 LightViewProjection(const RenderView& view, float radius, int mapSize);

private:
  struct Item {
    const GpuMesh* mesh;
    const Material* material;
    GpuInstance instance;
    float distance;  // to the camera, metres
    bool inView;
    bool castsShadow;
    bool receivesShadow;  // inside the shadow map's reach: only these pay for sampling it
  };
  struct Batch {
    const GpuMesh* mesh;
    const Material* material;
    std::size_t firstInstance;
    int count;
    bool receivesShadow = false;
  };
  void UploadInstances();
  // The variant a batch draws with (null when no program builds).
  GlProgram* ProgramFor(const Batch& batch, const RenderView& view);
  void SetFrameUniforms(GlProgram& program, const RenderView& view);
  void SetMaterialUniforms(GlProgram& program, const Material& material, const RenderView& view);
  void ApplyBlend(const Material& material);
  void DrawBatches(const std::vector<Batch>& batches, const RenderView& view);

  GpuResources& resources_;
  DrawTimer& drawTimer_;
  SurfacePrograms surfaces_;
  GlProgram shadow_, sky_;
  GLuint skyVao_ = 0;
  GLuint shadowFbo_ = 0, shadowDepth_ = 0;
  int shadowSize_ = 0;
  Material defaultMaterial_{"Default"};

  std::vector<Item> items_;
  std::vector<GpuInstance> instances_;
  std::vector<Batch> opaque_, transparent_, shadowCasters_;
  SceneCounts counts_;
};

}  // namespace sky
