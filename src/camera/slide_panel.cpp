/*
 * Turns drag events into the IsDrag flag, testing each pointer position against the area.
 */
#include "camera/slide_panel.h"

#include <spdlog/spdlog.h>

namespace sky {

void SlidePanel::OnDrag(const PointerEventData& event) {
  const UiRect* area = slidePanel ? slidePanel.Get() : GetEntity().GetComponent<UiRect>();
  if (area && area->ContainsScreenPoint(event.position)) {
    IsDrag = true;
    spdlog::debug("IsDrage");
    if (HideCanvas && HideCanvas->ActiveSelf()) HideCanvas->SetActive(false);
  } else {
    // Leaving the area clears the flag, but the canvas stays hidden until DragEnd.
    IsDrag = false;
    spdlog::debug("IsDFalse");
  }
}

void SlidePanel::DragEnd() {
  if (HideCanvas) HideCanvas->SetActive(true);
  IsDrag = false;
}

}  // namespace sky
