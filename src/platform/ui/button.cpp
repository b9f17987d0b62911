/*
 * Presses show while the pointer is down; a click runs a copy of the listener list, so listeners
 * may change the list meanwhile.
 */
#include "platform/ui/button.h"

namespace sky {

void Button::Invoke() {
  const auto listeners = onClick_;
  for (const Listener& listener : listeners) {
    if (listener) listener();
  }
}

void Button::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) SetPressed(true);
}

void Button::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) Invoke();
}

}  // namespace sky
