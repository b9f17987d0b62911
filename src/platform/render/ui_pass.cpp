/*
 * Turns ImGui draw lists into OpenGL draw calls over whatever the framebuffer already holds. The
 * constructor describes the ImDrawVert layout and fixes the texture unit; Draw then sets the GL
 * state once, streams each list's vertices and indices into the shared geometry, and issues one
 * timed call per visible command. On return scissoring and blending are off and depth writes are
 * on, while depth testing and face culling stay disabled.
 */
#include "platform/render/ui_pass.h"

#include <cstddef>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/shader_sources.h"

namespace sky {

UiPass::UiPass(DrawTimer& drawTimer)
    : drawTimer_(drawTimer),
      program_("interface", shaders::kUiVertex, shaders::kUiFragment),
      geometry_(sizeof(ImDrawVert), {{.location = 0, .components = 2, .offset = offsetof(ImDrawVert, pos)},
                                     {.location = 1, .components = 2, .offset = offsetof(ImDrawVert, uv)},
                                     {.location = 2,
                                      .components = 4,
                                      .type = GL_UNSIGNED_BYTE,
                                      .normalized = true,
                                      .offset = offsetof(ImDrawVert, col)}}) {
  program_.Use();
  // A uniform is set on the program in use, hence the Use before it; Draw binds its textures to
  // this same unit 0.
  program_.Set("uTexture", 0);
  glUseProgram(0);
}

int UiPass::Draw(const ImDrawData& data, const glm::ivec2& framebufferSize, GLuint fallbackTexture) {
  if (data.CmdListsCount <= 0 || framebufferSize.x <= 0 || framebufferSize.y <= 0) return 0;
  // Logical display size maps onto the drawable; the scale covers high-density screens.
  const ImVec2 displaySize =
      data.DisplaySize.x > 0 && data.DisplaySize.y > 0
          ? data.DisplaySize
          : ImVec2(static_cast<float>(framebufferSize.x), static_cast<float>(framebufferSize.y));
  const ImVec2 origin = data.DisplayPos;
  // Framebuffer pixels per logical unit: a 1280x720 display on a 2560x1440 drawable gives 2, so a
  // clip edge at 100 lands on pixel 200.
  const ImVec2 scale(static_cast<float>(framebufferSize.x) / displaySize.x,
                     static_cast<float>(framebufferSize.y) / displaySize.y);

  glViewport(0, 0, framebufferSize.x, framebufferSize.y);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_SCISSOR_TEST);
  program_.Use();
  // Screen space with y down, as the draw lists are laid out.
  program_.Set("uProjection", glm::ortho(origin.x, origin.x + displaySize.x, origin.y + displaySize.y,
                                         origin.y, -1.0f, 1.0f));
  glActiveTexture(GL_TEXTURE0);
  geometry_.Bind();

  // ImDrawIdx can be configured as 16 or 32 bits, so the GL type follows its size.
  constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  int drawCalls = 0;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    if (!list) continue;
    // Both uploads replace the contents of the bound buffers, so each list must be drawn before
    // the next one is uploaded.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (int c = 0; c < list->CmdBuffer.Size; ++c) {
      const ImDrawCmd& cmd = list->CmdBuffer[c];
      if (cmd.UserCallback) {
        // The only callback the toolkit may use is the reset marker; its state is ours already.
        continue;
      }
      const float x0 = (cmd.ClipRect.x - origin.x) * scale.x, y0 = (cmd.ClipRect.y - origin.y) * scale.y;
      const float x1 = (cmd.ClipRect.z - origin.x) * scale.x, y1 = (cmd.ClipRect.w - origin.y) * scale.y;
      // Besides saving work, this keeps negative sizes from glScissor, which rejects them.
      if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
      // GL counts scissor rows from the bottom, ImGui from the top: in a 1080-pixel-high
      // framebuffer, a clip from y 100 to 300 starts at 780 with height 200.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(framebufferSize.y) - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      const auto texture = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.TextureId));
      glBindTexture(GL_TEXTURE_2D, texture ? texture : fallbackTexture);
      drawTimer_.Time([&] {
        glDrawElementsBaseVertex(
            GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)),
            static_cast<GLint>(cmd.VtxOffset));
      });
      ++drawCalls;
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  // Depth clears obey the depth mask too, so leaving it off would stop a later clear from working.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return drawCalls;
}

}  // namespace sky
