#pragma once
// The drag area of a self-computed orbit camera: while the player drags inside it, it reports
// IsDrag and hides an interface canvas so the view is clear.

#include "platform/scene/entity.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_component.h"
#include "platform/ui/ui_rect.h"

namespace sky {

class SlidePanel : public UiComponent, public PointerHandler {
public:
  Ref<UiRect> slidePanel;  // the drag rectangle (this entity's own when empty)
  bool IsDrag = false;
  Ref<Entity> HideCanvas;  // hidden while dragging

  // Bound to the end of a drag: shows the canvas again and clears IsDrag.
  void DragEnd();

  bool CatchesPointer() const override { return true; }
  unsigned HandledPointerEvents() const override { return kPointerDown | kPointerDrag; }
  void OnPointerDown(const PointerEventData& event) override {}
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override { DragEnd(); }
};

}  // namespace sky
