#pragma once
// Time spent inside the GL calls that do the GPU's work: draws, clears and switching to a
// framebuffer whose contents are needed. A software rasterizer shades and bins vertices inside a
// draw call on the calling thread, and waits for its threads to finish a render target before it
// is read; that is GPU work done on the CPU, so the frame statistics keep it apart from the
// renderer's own CPU time. Internal to the renderer.

#include <chrono>

namespace sky {

class DrawTimer {
public:
  template <typename Draw>
  void Time(Draw&& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Milliseconds since the last call.
  double TakeMs() {
    const double ms = seconds_ * 1000.0;
    seconds_ = 0.0;
    return ms;
  }

private:
  double seconds_ = 0.0;
};

}  // namespace sky
