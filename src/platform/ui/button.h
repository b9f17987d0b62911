#pragma once
// A pressable widget: a click (press and release over it) calls its listeners in order, unless
// it is not interactable (then clicks are ignored but still stop at it).

#include <functional>
#include <vector>

#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"

namespace sky {

class Button : public Selectable, public PointerHandler {
public:
  using Listener = std::function<void()>;

  // Listeners run in the order added; a listener may add or remove listeners.
  void AddListener(Listener listener) { onClick_.push_back(std::move(listener)); }
  void RemoveAllListeners() { onClick_.clear(); }
  std::size_t ListenerCount() const { return onClick_.size(); }
  // Calls the listeners as a click would (content and tests; ignores interactable).
  void Invoke();

  unsigned HandledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;

private:
  std::vector<Listener> onClick_;
};

}  // namespace sky
