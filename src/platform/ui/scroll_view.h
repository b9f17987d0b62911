#pragma once
// A viewport onto a larger content rectangle that the player drags. The content keeps moving
// after a flick and slows down (inertia), stays inside the viewport (clamped), and can be snapped
// so that one of its children sits at a chosen point of the viewport, at once or gliding. Runs on
// real time, so menus scroll while the game is paused.
//
// The content must be a child of the viewport (the viewport is this entity unless set); when the
// viewport is this entity, the content is clipped to it.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_component.h"
#include "platform/ui/ui_geometry.h"

namespace sky {

class UiRect;

class ScrollView : public UiComponent, public PointerHandler {
public:
  enum class Movement { Clamped, Unrestricted };

  Ref<UiRect> content;
  Ref<UiRect> viewport;  // empty: this entity's rectangle
  bool horizontal = false;
  bool vertical = true;
  Movement movement = Movement::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity left after one second
  bool clipContent = true;          // only when the viewport is this entity
  bool snapOnRelease = false;       // after a drag, glide the nearest child of the content to snapPoint
  glm::vec2 snapPoint{0.5f, 0.5f};  // fractions of the viewport
  float snapDuration = 0.25f;       // seconds of real time
  // Called with the normalized position whenever the content moves.
  std::vector<std::function<void(glm::vec2)>> onValueChanged;

  UiKind Kind() const override { return UiKind::ScrollView; }
  bool ClipsOwnChildren() const;
  void AddLayoutInputs(UiLayoutInputs& inputs) const override { inputs.Add(ClipsOwnChildren()); }

  // 0..1 per axis: x 0 shows the content's left edge, y 1 its top edge (0 when it fits).
  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  // Reference units per second, in the viewport's space.
  glm::vec2 Velocity() const { return velocity_; }
  void StopMovement();
  bool IsDragging() const { return dragging_; }
  bool IsSnapping() const { return snapping_; }

  // Moves the content so that the centre of `child` (a widget inside the content) lies at
  // `viewportPoint` (fractions of the viewport), as far as the clamp allows. Lays the interface
  // out first, so children created this frame can be snapped to.
  void SnapTo(const UiRect& child, glm::vec2 viewportPoint = {0.5f, 0.5f}, bool animate = false);
  // Snaps the content child whose centre is nearest to snapPoint.
  void SnapToNearest(bool animate = true);

  unsigned HandledPointerEvents() const override { return kPointerDrag; }
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  void OnLateFrame() override;

private:
  UiRect* View() const;
  // The content's box in the viewport's local space, were its anchored position `position`.
  UiBox ContentBoxAt(glm::vec2 position) const;
  // How far the content must move from `position` to be inside the viewport (0 when unrestricted).
  glm::vec2 ClampOffset(glm::vec2 position) const;
  glm::vec2 AxisMask() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
  void Notify();

  bool dragging_ = false;
  bool snapping_ = false;
  glm::vec2 velocity_{0.0f};
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 previous_{0.0f};
  bool havePrevious_ = false;
  glm::vec2 snapFrom_{0.0f}, snapTo_{0.0f};
  float snapProgress_ = 0.0f;
};

}  // namespace sky
