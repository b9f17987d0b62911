#pragma once
// Draws every live ParticleEffect as camera-facing squares, effect by effect, after the
// transparent surfaces. Internal to the renderer.

#include <vector>

#include "platform/render/draw_timer.h"
#include "platform/render/dynamic_geometry.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_resources.h"
#include "platform/render/render_view.h"

namespace sky {

class Runtime;

class ParticlePass {
public:
  ParticlePass(GpuResources& resources, DrawTimer& drawTimer);
  bool Ready() const { return program_.Valid(); }
  // Returns the number of draw calls made.
  int Draw(Runtime& runtime, const RenderView& view);

private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    std::uint32_t color;
  };
  void EnsureIndices(std::size_t quads);

  GpuResources& resources_;
  DrawTimer& drawTimer_;
  GlProgram program_;
  DynamicGeometry geometry_;
  std::size_t indexedQuads_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace sky
