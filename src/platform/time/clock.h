#pragma once
// Where the frame loop reads "now" from. Playing uses the steady clock; tests and headless runs use
// a virtual clock that the driver advances by a fixed frame length, as fast as the CPU allows.

#include <chrono>

namespace sky {

class ClockSource {
public:
  virtual ~ClockSource() = default;
  // Seconds since an arbitrary fixed origin; never decreases.
  virtual double NowSeconds() = 0;
};

class SteadyClock final : public ClockSource {
public:
  double NowSeconds() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
  }

private:
  std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

class VirtualClock final : public ClockSource {
public:
  double NowSeconds() override { return now_; }
  void Advance(double seconds) { now_ += seconds > 0.0 ? seconds : 0.0; }

private:
  double now_ = 0.0;
};

}  // namespace sky
