#pragma once
// What a widget's Draw sees: the layer's draw list, its rectangle as drawn and its opacity.
// Widgets draw upright: into Box(), the rectangle with its scale but without rotation, in window
// pixels (min top-left). When the rectangle is rotated the context turns the vertices the widget
// added about the pivot afterwards, so no widget has to handle rotation itself.

#include <imgui.h>

#include <glm/glm.hpp>
#include <string>

#include "platform/render/ui_bridge.h"
#include "platform/ui/ui_geometry.h"

namespace sky {

class UiFonts;
class UiRect;

// Colour (0..1 components) as a packed draw-list colour.
ImU32 UiDrawColor(const glm::vec4& color);

class UiDrawContext {
public:
  UiDrawContext(ImDrawList& list, UiFonts& fonts, UiRenderTarget* target, double realTime)
      : list_(list), fonts_(fonts), target_(target), realTime_(realTime) {}

  ImDrawList& List() { return list_; }
  UiFonts& Fonts() { return fonts_; }
  double RealTime() const { return realTime_; }
  // A texture by asset path; an empty id when there is no renderer (headless).
  UiTexture Texture(const std::string& assetPath);
  // The font atlas texture (solid shapes sample its white pixel).
  ImTextureID FontTexture() const;
  glm::vec2 WhitePixelUv() const;

  // --- The widget being drawn (set by the interface system) ---
  const UiRect& Rect() const { return *rect_; }
  float Alpha() const { return alpha_; }
  // Upright rectangle in window pixels.
  const UiBox& Box() const { return box_; }
  // Window pixels per reference unit along x and y (the canvas scale times the widget's scale).
  glm::vec2 PixelScale() const { return pixelScale_; }
  // A point of the rectangle's local space (reference units, y up) in the upright frame.
  glm::vec2 UprightPoint(glm::vec2 local) const;

  // Interface system only.
  void BeginWidget(const UiRect& rect, float alpha);
  void EndWidget();

private:
  ImDrawList& list_;
  UiFonts& fonts_;
  UiRenderTarget* target_;
  double realTime_;
  const UiRect* rect_ = nullptr;
  float alpha_ = 1.0f;
  UiBox box_;
  glm::vec2 pixelScale_{1.0f};
  glm::vec2 pivotScreen_{0.0f};
  bool rotated_ = false;
  int firstVertex_ = 0;
};

}  // namespace sky
