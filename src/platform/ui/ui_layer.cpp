/*
 * Works out a canvas's pixels per reference unit and switches a panel's drawing and pointer input
 * together.
 */
#include "platform/ui/ui_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/entity.h"

namespace sky {

float UiLayer::ScaleFor(glm::vec2 windowSize) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || windowSize.x <= 0.0f ||
      windowSize.y <= 0.0f) {
    return 1.0f;
  }
  const float logW = std::log2(windowSize.x / referenceResolution.x);
  const float logH = std::log2(windowSize.y / referenceResolution.y);
  const float match = matchWidthOrHeight < 0.0f   ? 0.0f
                      : matchWidthOrHeight > 1.0f ? 1.0f
                                                  : matchWidthOrHeight;
  // Blending logarithms lets opposite ratios cancel: double width and half height at match 0.5
  // give 1, not the 1.25 of a plain average.
  float scale = std::exp2(logW + (logH - logW) * match);
  // A smaller scale fits more units: 960 pixels with a minimum of 1920 cap it at 0.5.
  if (minimumCanvasSize.x > 0.0f) scale = std::min(scale, windowSize.x / minimumCanvasSize.x);
  if (minimumCanvasSize.y > 0.0f) scale = std::min(scale, windowSize.y / minimumCanvasSize.y);
  return scale;
}

void SetPanelShown(UiLayer& layer, bool shown) {
  layer.SetEnabled(shown);
  if (auto* receiver = layer.GetEntity().GetComponent<PointerReceiver>()) receiver->SetEnabled(shown);
}

}  // namespace sky
