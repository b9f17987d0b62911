#include "fx/invoke_event_after_delay.h"

namespace sky {

void InvokeEventAfterDelay::OnStart() { StartTask(InvokeLater()); }

Task InvokeEventAfterDelay::InvokeLater() {
  co_await RealSeconds(Delay);
  // A copy: a listener may change the list.
  const auto listeners = m_OnStartEvent;
  for (const auto& listener : listeners) {
    if (listener) listener();
  }
}

}  // namespace sky
