#pragma once
// Dear ImGui draw lists without a Dear ImGui context: a font atlas of our own and any number of
// layers, turned into draw data the renderer draws. The debug overlay uses one; tests use one to
// draw interface pictures without the interface toolkit. CPU only; no GL needed.

#include <imgui.h>
#include <imgui_internal.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace sky {

struct CanvasFontDesc {
  // A .ttf file, assets-relative or absolute; empty: the game's sans font (assets/fonts/
  // DejaVuSans.ttf, else the system's DejaVu Sans, else Dear ImGui's built-in pixel font).
  std::string fontFile;
  std::vector<float> sizes{16.0f};  // pixel heights, one font each
};

class DrawCanvas {
public:
  explicit DrawCanvas(const CanvasFontDesc& desc = {});
  ~DrawCanvas();
  DrawCanvas(const DrawCanvas&) = delete;
  DrawCanvas& operator=(const DrawCanvas&) = delete;

  // The atlas, built on construction; hand it to UiRenderTarget::UploadFontAtlas before drawing.
  ImFontAtlas& Atlas() { return atlas_; }
  // Font `index` of the sizes asked for (clamped).
  ImFont* Font(int index = 0) const;
  // Which file the fonts came from ("built-in" when none was found).
  const std::string& FontSource() const { return fontSource_; }

  // Starts new layers over a display of `displaySize` pixels; drops the previous frame's.
  void Begin(const glm::vec2& displaySize, int layerCount = 1);
  ImDrawList& Layer(int index);
  // Draw data over every layer in order; valid until the next Begin.
  ImDrawData& Finish();

private:
  ImFontAtlas atlas_;
  ImDrawListSharedData shared_;
  std::vector<std::unique_ptr<ImDrawList>> layers_;
  std::vector<ImDrawList*> listPointers_;
  ImDrawData data_;
  std::vector<ImFont*> fonts_;
  std::string fontSource_;
  glm::vec2 displaySize_{0.0f};
};

// The game's default sans font file, or empty when none is installed.
std::string FindSansFontFile();

}  // namespace sky
