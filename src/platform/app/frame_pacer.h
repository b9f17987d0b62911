#pragma once
// The frame-rate cap: how long to wait after a frame so frames start at most `targetFps` times a
// second. A frame that overruns slightly is made up by the next wait; one that overruns by more
// than a whole frame restarts the schedule instead of rushing frames to catch up.

namespace sky {

class FramePacer {
public:
  // Seconds to wait at clock reading `now` (seconds) before the next frame; 0 when uncapped
  // (targetFps <= 0).
  double WaitBeforeNextFrame(double now, int targetFps);

private:
  double nextStart_ = -1.0;
  int fps_ = 0;
};

}  // namespace sky
