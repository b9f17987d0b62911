#pragma once
// Draws Dear ImGui draw data (the interface layers, the debug overlay) over the frame.
// Texture ids are GL texture names. Internal to the renderer.

#include <imgui.h>

#include "platform/render/draw_timer.h"
#include "platform/render/dynamic_geometry.h"
#include "platform/render/gl_program.h"

namespace sky {

class UiPass {
public:
  explicit UiPass(DrawTimer& drawTimer);
  bool Ready() const { return program_.Valid(); }
  // Returns the number of draw calls made. `framebufferSize` is the drawable in pixels.
  int Draw(const ImDrawData& data, const glm::ivec2& framebufferSize, GLuint fallbackTexture);

private:
  DrawTimer& drawTimer_;
  GlProgram program_;
  DynamicGeometry geometry_;
};

}  // namespace sky
