/*
 * Carries a schedule of frame starts from call to call.
 */
#include "platform/app/frame_pacer.h"

#include <algorithm>

namespace sky {

double FramePacer::WaitBeforeNextFrame(double now, int targetFps) {
  if (targetFps <= 0) {
    nextStart_ = -1.0;
    return 0.0;
  }
  const double period = 1.0 / targetFps;
  if (nextStart_ < 0.0 || targetFps != fps_) {
    fps_ = targetFps;
    nextStart_ = now;  // nothing to pace against yet
  }
  const double wait = std::max(nextStart_ - now, 0.0);
  const double start = now + wait;
  // At 50 fps with a start due at 1.00, a call at 1.005 schedules 1.02, but one at 1.03 schedules
  // 1.05.
  nextStart_ = start - nextStart_ > period ? start + period : nextStart_ + period;
  return wait;
}

}  // namespace sky
