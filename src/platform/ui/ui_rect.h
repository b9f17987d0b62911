#pragma once
// The layout rectangle of an interface widget. Positions are in a reference space (1920 x 1080 by
// default, see UiLayer) with y up: anchors are fractions of the parent rectangle ((0, 0) its
// bottom-left corner, (1, 1) its top-right), the pivot a fraction of this rectangle, and the
// anchored position the pivot's offset from the anchor reference point. With both anchors at one
// point, sizeDelta is the size; with spread anchors, it is added to the anchors' span.
//
// The entity's Transform contributes rotation about z (counter-clockwise on screen for a positive
// angle) and scale in x and y about the pivot; its position is ignored.
//
// Geometry getters report the last layout pass (the interface system runs one before routing
// pointer input and one each Render; UiSystem::ForceLayout runs one at once).

#include <array>
#include <glm/glm.hpp>

#include "platform/ui/ui_component.h"
#include "platform/ui/ui_geometry.h"

namespace sky {

class UiRect final : public UiComponent {
public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};  // reference units
  glm::vec2 sizeDelta{100.0f, 100.0f};     // reference units

  UiKind Kind() const override { return UiKind::Rect; }
  // The fields above, in one piece (no padding: compared byte for byte).
  struct Fields {
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  };
  static_assert(sizeof(Fields) == 10 * sizeof(float));
  Fields LayoutFields() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
  // The fields. The laid-out size is no input of this rectangle's own layout; a layout group,
  // which sizes its children by it, adds it with AddArrangedInputs.
  void AddLayoutInputs(UiLayoutInputs& inputs) const override { inputs.Add(LayoutFields()); }
  // The fields, the laid-out size and whether there is one: what a layout group reads of a child.
  void AddArrangedInputs(UiLayoutInputs& inputs) const { inputs.Add(LayoutFields(), size_, laidOut_); }

  // Both anchors at one point of the parent, with this size.
  void SetAnchor(glm::vec2 anchor, glm::vec2 size);
  // Anchors at the parent's corners, inset by left, bottom, right and top (reference units).
  void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

  // This rectangle inside a parent rectangle given in the parent's local space (ignores rotation
  // and scale): what the layout pass computes for an axis-aligned child.
  UiBox RectInParent(const UiBox& parentLocalRect) const;

  // --- Results of the last layout pass ---
  bool HasLayout() const { return laidOut_; }
  // Size in reference units.
  glm::vec2 Size() const { return size_; }
  // This rectangle in its own local space: the pivot is the origin.
  UiBox LocalRect() const { return {-pivot * size_, (glm::vec2(1.0f) - pivot) * size_}; }
  // Window pixels per reference unit of the layer this rectangle is drawn in.
  float CanvasScale() const { return canvasScale_; }
  const UiAffine& CanvasFromLocal() const { return canvasFromLocal_; }
  const UiAffine& ScreenFromLocal() const { return screenFromLocal_; }
  // Corners in window pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec2, 4> ScreenCorners() const;
  // Smallest window-pixel box holding the corners (min is the top-left).
  UiBox ScreenBounds() const;
  // True when a window-pixel point lies inside this rectangle (rotation included).
  bool ContainsScreenPoint(glm::vec2 windowPixels) const;
  glm::vec2 ScreenToLocal(glm::vec2 windowPixels) const;
  glm::vec2 LocalToScreen(glm::vec2 local) const { return screenFromLocal_.Apply(local); }
  // A point of another laid-out rectangle's local space, in this one's.
  glm::vec2 LocalPointOf(const UiRect& other, glm::vec2 otherLocal) const;
  // The anchored position the last layout pass saw (to tell how far it moved since).
  glm::vec2 LaidOutAnchoredPosition() const { return laidOutAnchoredPosition_; }

  // Layout pass only.
  void StoreLayout(glm::vec2 size, const UiAffine& canvasFromLocal, const UiAffine& screenFromCanvas,
                   float canvasScale);

private:
  bool laidOut_ = false;
  glm::vec2 size_{0.0f};
  UiAffine canvasFromLocal_;
  UiAffine screenFromLocal_;
  float canvasScale_ = 1.0f;
  glm::vec2 laidOutAnchoredPosition_{0.0f};
};

}  // namespace sky
