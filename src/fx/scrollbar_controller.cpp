/*
 * A single endless task started in OnStart drives the bar, one value per frame.
 */
#include "fx/scrollbar_controller.h"

#include <algorithm>

#include "platform/scene/entity.h"
#include "platform/time/time.h"

namespace sky {

void ScrollbarController::OnStart() {
  if (!scrollbar) scrollbar = GetEntity().GetComponent<Slider>();
  StartTask(Loop());
}

Task ScrollbarController::Loop() {
  for (;;) {
    // Both ends are read once per run, so a change to them shows from the next run.
    const float start = startValue;
    const float end = endValue;
    double elapsed = 0.0;
    // A duration of 0 or less skips this loop, so the division inside never sees zero.
    while (elapsed < animationDuration) {
      const float progress = std::clamp(static_cast<float>(elapsed / animationDuration), 0.0f, 1.0f);
      if (scrollbar) scrollbar->SetValue(start + (end - start) * progress);
      elapsed += GetTime().UnscaledDeltaTime();
      co_await NextFrame();
    }
    if (scrollbar) scrollbar->SetValue(end);
    co_await NextFrame();  // one frame at the end, and never a loop that does not yield
  }
}

}  // namespace sky
