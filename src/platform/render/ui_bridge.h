#pragma once
// The seam between the interface toolkit (platform/ui) and the renderer (platform/render).
// The toolkit owns the Dear ImGui context and its font atlas (built on the CPU, so headless runs
// can measure text) and fills one draw list per interface layer, in sort order. The renderer, when
// there is one, uploads the atlas, resolves textures and draws the lists after the 3D scene.

#include <imgui.h>

#include <glm/glm.hpp>
#include <string>

namespace sky {

// A texture the interface can draw. id is null in headless runs.
struct UiTexture {
  ImTextureID id = nullptr;
  int width = 0;
  int height = 0;
  bool placeholder = false;  // the asset was missing: a visible stand-in is drawn
};

// Implemented by the renderer; absent (null service) in headless runs.
class UiRenderTarget {
public:
  virtual ~UiRenderTarget() = default;
  // Drawable size in pixels.
  virtual glm::ivec2 PixelSize() const = 0;
  // Cached per path (relative to the assets folder); a missing file gives a placeholder and one log line.
  virtual UiTexture LoadTexture(const std::string& assetPath) = 0;
  // Uploads (or re-uploads) the font atlas texture and sets atlas.TexID.
  virtual void UploadFontAtlas(ImFontAtlas& atlas) = 0;
  // Draws the interface over the 3D frame; called once per frame from the toolkit's Render.
  virtual void DrawUi(ImDrawData& data) = 0;
};

}  // namespace sky
