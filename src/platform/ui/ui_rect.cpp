/*
 * Places a rectangle inside its parent and converts points between local, canvas and window space.
 * The setters and RectInParent use the public fields alone, while the screen queries read what
 * StoreLayout last wrote, so a changed field shows there only after the next layout pass.
 */
#include "platform/ui/ui_rect.h"

namespace sky {

void UiRect::SetAnchor(glm::vec2 anchor, glm::vec2 size) {
  anchorMin = anchor;
  anchorMax = anchor;
  sizeDelta = size;
}

void UiRect::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  // With pivot p the rectangle spans [-p*s, (1-p)*s]; solve for the position and size that put
  // its edges at the insets.
  sizeDelta = {-(left + right), -(bottom + top)};
  // In a parent 100 wide with pivot 0.5, insets of 20 left and 10 right give size delta -30 and
  // position 5, so the rectangle spans 20 to 90.
  anchoredPosition = {left * (1.0f - pivot.x) - right * pivot.x, bottom * (1.0f - pivot.y) - top * pivot.y};
}

UiBox UiRect::RectInParent(const UiBox& parent) const {
  const glm::vec2 parentSize = parent.Size();
  const glm::vec2 refMin = parent.min + anchorMin * parentSize;
  const glm::vec2 refMax = parent.min + anchorMax * parentSize;
  const glm::vec2 size = (refMax - refMin) + sizeDelta;
  // The pivot counts twice: it picks the reference point within the anchors' span and the point of
  // this rectangle that is placed there.
  const glm::vec2 pivotPos = refMin + (refMax - refMin) * pivot + anchoredPosition;
  return {pivotPos - pivot * size, pivotPos + (glm::vec2(1.0f) - pivot) * size};
}

void UiRect::StoreLayout(glm::vec2 size, const UiAffine& canvasFromLocal, const UiAffine& screenFromCanvas,
                         float canvasScale) {
  laidOut_ = true;
  size_ = size;
  canvasFromLocal_ = canvasFromLocal;
  // The right-hand map applies first: local to canvas, then canvas to window.
  screenFromLocal_ = screenFromCanvas * canvasFromLocal;
  canvasScale_ = canvasScale;
  laidOutAnchoredPosition_ = anchoredPosition;
}

std::array<glm::vec2, 4> UiRect::ScreenCorners() const {
  const UiBox r = LocalRect();
  return {LocalToScreen({r.min.x, r.min.y}), LocalToScreen({r.min.x, r.max.y}),
          LocalToScreen({r.max.x, r.max.y}), LocalToScreen({r.max.x, r.min.y})};
}

UiBox UiRect::ScreenBounds() const {
  const auto corners = ScreenCorners();
  UiBox box{corners[0], corners[0]};
  for (const glm::vec2& c : corners) {
    box.min = glm::min(box.min, c);
    box.max = glm::max(box.max, c);
  }
  return box;
}

glm::vec2 UiRect::ScreenToLocal(glm::vec2 windowPixels) const {
  return screenFromLocal_.Inverse().Apply(windowPixels);
}

bool UiRect::ContainsScreenPoint(glm::vec2 windowPixels) const {
  // Without a layout this is a zero-size box at the window's origin, and the inclusive edge test
  // would report a hit at (0, 0).
  if (!laidOut_) return false;
  return LocalRect().Contains(ScreenToLocal(windowPixels));
}

glm::vec2 UiRect::LocalPointOf(const UiRect& other, glm::vec2 otherLocal) const {
  return canvasFromLocal_.Inverse().Apply(other.canvasFromLocal_.Apply(otherLocal));
}

}  // namespace sky
