/*
 * Scrolls by writing the content's anchoredPosition, which the next layout picks up. The drag
 * handlers place the content under the pointer, while OnLateFrame measures its speed during a drag
 * and afterwards plays a glide, a slowing flick or a plain bounds check, in that order of
 * priority. Boxes from the last layout can lag behind anchoredPosition, so the geometry adds the
 * distance moved since. Moves that change the position end in Notify, which hands listeners the
 * normalized position.
 */
#include "platform/ui/scroll_view.h"

#include <cmath>
#include <limits>

#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace sky {

bool ScrollView::ClipsOwnChildren() const {
  // With the viewport on another entity this is false, whatever clipContent says.
  return clipContent && (!viewport || &viewport->GetEntity() == &GetEntity());
}

UiRect* ScrollView::View() const { return viewport ? viewport.Get() : GetEntity().GetComponent<UiRect>(); }

UiBox ScrollView::ContentBoxAt(glm::vec2 position) const {
  const UiRect* view = View();
  if (!view || !content || !content->HasLayout() || !view->HasLayout()) return {};
  const UiBox local = content->LocalRect();
  // Starts inside out, so the first corner sets both bounds.
  UiBox box{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
  // All four corners are needed: if the content is rotated against the view, two opposite ones do
  // not span its box.
  for (glm::vec2 corner :
       {local.min, local.max, glm::vec2(local.min.x, local.max.y), glm::vec2(local.max.x, local.min.y)}) {
    const glm::vec2 p = view->LocalPointOf(*content, corner);
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  // The layout saw the content at its laid-out position; it has moved by this much since.
  const glm::vec2 moved = position - content->LaidOutAnchoredPosition();
  return {box.min + moved, box.max + moved};
}

glm::vec2 ScrollView::ClampOffset(glm::vec2 position) const {
  const UiRect* view = View();
  if (movement != Movement::Clamped || !view || !content) return glm::vec2(0.0f);
  // Content made this frame has no size yet: clamping it against nothing would throw it away.
  if (!view->HasLayout() || !content->HasLayout()) return glm::vec2(0.0f);
  const UiBox c = ContentBoxAt(position);
  const UiBox v = view->LocalRect();
  glm::vec2 offset{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    // An axis that does not scroll gets no correction, even when the content lies out of bounds
    // there.
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    const float contentSize = c.max[axis] - c.min[axis];
    const float viewSize = v.max[axis] - v.min[axis];
    if (contentSize <= viewSize) {
      // Content smaller than the view rests at the start: the left edge, or the top.
      offset[axis] = axis == 0 ? v.min[axis] - c.min[axis] : v.max[axis] - c.max[axis];
    } else if (c.min[axis] > v.min[axis]) {
      // A gap at the low edge: with the view from 0 to 100 and the content from 30 to 330, the
      // offset is -30.
      offset[axis] = v.min[axis] - c.min[axis];
    } else if (c.max[axis] < v.max[axis]) {
      // A gap at the high edge: content from -250 to 50 in the same view needs +50.
      offset[axis] = v.max[axis] - c.max[axis];
    }
  }
  return offset;
}

glm::vec2 ScrollView::NormalizedPosition() const {
  const UiRect* view = View();
  if (!view || !content) return glm::vec2(0.0f);
  const UiBox c = ContentBoxAt(content->anchoredPosition);
  const UiBox v = view->LocalRect();
  glm::vec2 n{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    const float range = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
    // With the view from 0 to 100 and the content from -50 to 250, the range is 200 and the result
    // 50 / 200 = 0.25. Content that fits keeps 0, which also avoids dividing by nothing.
    if (range > 1e-4f) n[axis] = (v.min[axis] - c.min[axis]) / range;
  }
  return n;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
  const UiRect* view = View();
  if (!view || !content) return;
  const UiBox c = ContentBoxAt(content->anchoredPosition);
  const UiBox v = view->LocalRect();
  glm::vec2 delta{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    const float range = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
    if (range <= 0.0f) continue;
    // The inverse of NormalizedPosition: 0.25 with a range of 200 puts the content's low edge 50
    // below the view's. Values outside 0..1 are not limited here.
    const float wantedMin = v.min[axis] - position[axis] * range;
    delta[axis] = wantedMin - c.min[axis];
  }
  content->anchoredPosition += delta * AxisMask();
  // A glide still running would overwrite the new position on the next frame.
  StopMovement();
  Notify();
}

void ScrollView::StopMovement() {
  velocity_ = glm::vec2(0.0f);
  snapping_ = false;
}

void ScrollView::SnapTo(const UiRect& child, glm::vec2 viewportPoint, bool animate) {
  if (!content) return;
  if (auto* ui = GetRuntime().Service<UiSystem>()) ui->ForceLayout();
  const UiRect* view = View();
  if (!view || !child.HasLayout()) return;
  const glm::vec2 moved = content->anchoredPosition - content->LaidOutAnchoredPosition();
  const glm::vec2 centre = view->LocalPointOf(child, child.LocalRect().Center()) + moved;
  const UiBox v = view->LocalRect();
  const glm::vec2 target = v.min + viewportPoint * v.Size();
  // Shifts the content by what the child lacks: with the target at 100 and the child's centre at
  // 160, it moves by -60.
  glm::vec2 destination = content->anchoredPosition + (target - centre) * AxisMask();
  // Clamped before the glide begins, so a child near either end of the content may stop short of
  // the chosen point.
  destination += ClampOffset(destination);
  velocity_ = glm::vec2(0.0f);
  if (animate && snapDuration > 0.0f) {
    snapping_ = true;
    snapFrom_ = content->anchoredPosition;
    snapTo_ = destination;
    snapProgress_ = 0.0f;
  } else {
    snapping_ = false;
    content->anchoredPosition = destination;
    Notify();
  }
}

void ScrollView::SnapToNearest(bool animate) {
  if (!content) return;
  if (auto* ui = GetRuntime().Service<UiSystem>()) ui->ForceLayout();
  const UiRect* view = View();
  if (!view) return;
  const UiBox v = view->LocalRect();
  const glm::vec2 target = v.min + snapPoint * v.Size();
  const glm::vec2 moved = content->anchoredPosition - content->LaidOutAnchoredPosition();
  const UiRect* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (Transform* t : content->GetEntity().GetTransform().Children()) {
    const Entity& e = t->GetEntity();
    if (!e.ActiveInTree()) continue;
    const UiRect* child = e.GetComponent<UiRect>();
    if (!child || !child->HasLayout()) continue;
    // The mask drops the axis that does not scroll, so only distance the view can make up decides.
    // Squared lengths are enough for comparing.
    const glm::vec2 d =
        (view->LocalPointOf(*child, child->LocalRect().Center()) + moved - target) * AxisMask();
    const float distance = glm::dot(d, d);
    if (distance < best) {
      best = distance;
      nearest = child;
    }
  }
  if (nearest) SnapTo(*nearest, snapPoint, animate);
}

void ScrollView::OnBeginDrag(const PointerEventData& event) {
  const UiRect* view = View();
  if (!content || !view) return;
  dragging_ = true;
  StopMovement();
  // From the press, not from where the drag threshold was passed: the content stays under the finger.
  pointerStart_ = view->ScreenToLocal(event.pressPosition);
  // OnDrag works from these two starting points instead of adding up deltas, so a finger that runs
  // past an edge and returns finds the content lined up with it again.
  contentStart_ = content->anchoredPosition;
}

void ScrollView::OnDrag(const PointerEventData& event) {
  const UiRect* view = View();
  if (!dragging_ || !content || !view) return;
  glm::vec2 position = contentStart_ + (view->ScreenToLocal(event.position) - pointerStart_) * AxisMask();
  position += ClampOffset(position);
  if (position != content->anchoredPosition) {
    content->anchoredPosition = position;
    Notify();
  }
}

void ScrollView::OnEndDrag(const PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  // Starting the snap zeroes the velocity, so the glide replaces the flick.
  if (snapOnRelease) SnapToNearest(true);
}

void ScrollView::OnLateFrame() {
  if (!content) return;
  const float dt = GetTime().UnscaledDeltaTime();
  glm::vec2 position = content->anchoredPosition;
  // Without this, the content's initial position would be measured as a sudden movement.
  if (!havePrevious_) {
    previous_ = position;
    havePrevious_ = true;
  }
  if (dragging_) {
    if (dt > 0.0f) {
      const glm::vec2 measured = (position - previous_) / dt;
      // Blends towards the measured speed to even out jitter: a frame of 0.02 s takes a fifth of
      // the difference, and one of 0.1 s or longer takes all of it.
      velocity_ += (measured - velocity_) * std::min(dt * 10.0f, 1.0f);
    }
  } else if (snapping_) {
    // A duration set to zero during a glide finishes it at once instead of dividing by zero.
    snapProgress_ = std::min(snapProgress_ + (snapDuration > 0.0f ? dt / snapDuration : 1.0f), 1.0f);
    // Fast at first, then slowing: halfway through the time, 1 - 0.5^3 = 0.875 of the way is done.
    const float eased = 1.0f - std::pow(1.0f - snapProgress_, 3.0f);
    position = snapFrom_ + (snapTo_ - snapFrom_) * eased;
    if (snapProgress_ >= 1.0f) snapping_ = false;
  } else if (inertia && velocity_ != glm::vec2(0.0f)) {
    // The power makes the slowdown independent of frame rate: two frames of 0.5 s leave the same
    // share as one of 1 s.
    velocity_ *= std::pow(decelerationRate, dt);
    // Decay alone would only creep towards zero, so slow movement is cut off.
    if (glm::length(velocity_) < 1.0f) velocity_ = glm::vec2(0.0f);
    position += velocity_ * dt * AxisMask();
    const glm::vec2 offset = ClampOffset(position);
    // Hitting an edge stops the flick on that axis.
    if (offset.x != 0.0f) velocity_.x = 0.0f;
    if (offset.y != 0.0f) velocity_.y = 0.0f;
    position += offset;
  } else {
    // The content may have changed size: keep it in bounds.
    position += ClampOffset(position);
  }
  // Speed is measured during a drag even with inertia off, and is dropped here once the drag has
  // ended.
  if (!inertia && !dragging_) velocity_ = glm::vec2(0.0f);
  if (position != content->anchoredPosition) {
    content->anchoredPosition = position;
    Notify();
  }
  previous_ = position;
}

void ScrollView::Notify() {
  if (onValueChanged.empty()) return;
  const glm::vec2 n = NormalizedPosition();
  // A copy, so a listener may change onValueChanged while the loop runs.
  const auto listeners = onValueChanged;
  for (const auto& listener : listeners) {
    if (listener) listener(n);
  }
}

}  // namespace sky
