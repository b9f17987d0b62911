/*
 * Answers pointer events from lists of callbacks, claiming a kind only while a list for it holds
 * an entry, and runs a fired list in order.
 */
#include "platform/ui/pointer_events.h"

namespace sky {

unsigned PointerEvents::HandledPointerEvents() const {
  unsigned mask = 0;
  if (!onPointerDown.empty()) mask |= kPointerDown;
  if (!onPointerUp.empty()) mask |= kPointerUp;
  if (!onClick.empty()) mask |= kPointerClick;
  // One drag list with an entry is enough to claim the whole gesture.
  if (!onBeginDrag.empty() || !onDrag.empty() || !onEndDrag.empty()) mask |= kPointerDrag;
  return mask;
}

void PointerEvents::Fire(const std::vector<Listener>& listeners, const PointerEventData& event) {
  // Copy: a listener may add or remove listeners.
  const auto copy = listeners;
  for (const Listener& listener : copy) {
    if (listener) listener(event);
  }
}

}  // namespace sky
