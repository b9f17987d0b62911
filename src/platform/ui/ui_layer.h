#pragma once
// Panels: a UiLayer draws the widget tree under its entity in one draw list, layers in ascending
// sortOrder (equal orders: the earlier-created layer first); a PointerReceiver on the same entity
// lets the layer's widgets receive pointer input. A panel is shown when its entity is active and
// both are enabled, and covered when both are disabled while the entity stays active (its widgets
// keep their state and keep running, but are neither drawn nor hit).
//
// A UiLayer at the top of a widget tree is a canvas: it fills the window and scales the
// reference space to it. A UiLayer inside another layer's tree only draws its subtree in its own
// sort order (a label in front of a wheel); it needs its own PointerReceiver to be hit.

#include <glm/glm.hpp>

#include "platform/ui/ui_component.h"

namespace sky {

class UiLayer final : public UiComponent {
public:
  int sortOrder = 0;
  // Canvas layers only: the reference space is scaled to the window by
  // exp(lerp(log(w / ref.x), log(h / ref.y), matchWidthOrHeight)): 0 keeps the reference width
  // across the window, 1 the reference height, 0.5 (default) a balance of the two.
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;
  // Canvas layers only: the scale shrinks below the matched one where the canvas would otherwise
  // be narrower or shorter than this (reference units; 0 = no floor). Set to the reference
  // resolution, a layout made for it fits any window shape: a narrow window gains height, a wide
  // one width, and nothing anchored to opposite edges is pushed together.
  glm::vec2 minimumCanvasSize{0.0f, 0.0f};

  UiKind Kind() const override { return UiKind::Layer; }
  void AddLayoutInputs(UiLayoutInputs& inputs) const override {
    struct Words {
      int sortOrder;
      glm::vec2 referenceResolution;
      float matchWidthOrHeight;
      glm::vec2 minimumCanvasSize;
    };
    inputs.Add(Words{sortOrder, referenceResolution, matchWidthOrHeight, minimumCanvasSize});
  }

  // Window pixels per reference unit for a window of this size.
  float ScaleFor(glm::vec2 windowSize) const;
};

class PointerReceiver : public UiComponent {
public:
  UiKind Kind() const override { return UiKind::Receiver; }
};

// Opacity and input switches for a subtree. Nested groups multiply alpha and combine the switches.
class UiGroup final : public UiComponent {
public:
  float alpha = 1.0f;         // 0..1, multiplies every widget drawn below
  bool interactable = true;   // false: buttons, sliders and inputs below ignore the pointer
  bool blocksPointer = true;  // false: widgets below are transparent to the pointer

  UiKind Kind() const override { return UiKind::Group; }
  void AddLayoutInputs(UiLayoutInputs& inputs) const override {
    struct Words {
      float alpha;
      std::uint32_t switches;
    };
    inputs.Add(Words{alpha, (interactable ? 1u : 0u) | (blocksPointer ? 2u : 0u)});
  }
};

// Makes one layer (and its PointerReceiver, when it has one) shown or covered.
void SetPanelShown(UiLayer& layer, bool shown);

}  // namespace sky
