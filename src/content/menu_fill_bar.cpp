/*
 * Drives the bar with one task that works out the fill from elapsed real time; a restart stops the
 * earlier task first, so two never compete.
 */
#include "content/menu_fill_bar.h"

#include <algorithm>

namespace sky {

void MenuFillBar::StartAnimating() {
  if (!running_.IsNull()) StopTask(running_);
  running_ = StartTask(Fill());
}

Task MenuFillBar::Fill() {
  const double start = GetTime().RealTime();
  for (;;) {
    // After 1.5 of 3 seconds the fill is 0.5; a duration of zero or less fills the bar at once.
    const float progress = duration > 0.0f ? static_cast<float>((GetTime().RealTime() - start) / duration) : 1.0f;
    if (bar) bar->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
    if (progress >= 1.0f) co_return;
    co_await NextFrame();
  }
}

}  // namespace sky
