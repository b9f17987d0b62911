#include "platform/render/dynamic_resolution.h"

#include <algorithm>
#include <cmath>

namespace sky {
namespace {

constexpr double kSmoothing = 0.25;  // weight of the newest frame
constexpr float kClimbStep = 0.05f;  // scale gained per step with room to spare

}  // namespace

DynamicResolution::DynamicResolution(DynamicResolutionDesc desc) : desc_(desc) {
  desc_.minScale = std::clamp(desc_.minScale, 0.1f, 1.0f);
  desc_.maxScale = std::clamp(desc_.maxScale, desc_.minScale, 1.0f);
  Reset();
}

void DynamicResolution::Reset() {
  scale_ = desc_.maxScale;
  smoothed_ = 0.0;
  sinceChange_ = 0;
}

float DynamicResolution::Update(double workSeconds) {
  if (!(workSeconds >= 0.0)) return scale_;  // NaN or negative: a clock hiccup, ignored
  smoothed_ = sinceChange_ == 0 ? workSeconds : smoothed_ + (workSeconds - smoothed_) * kSmoothing;
  ++sinceChange_;
  if (sinceChange_ < desc_.settleFrames) return scale_;
  const double budget = desc_.budgetSeconds;
  float next = scale_;
  if (smoothed_ > budget) {
    // The pixel work goes with the scale squared: aim a little under the budget, but never drop
    // by more than a quarter at once (part of a frame's cost does not shrink with the pixels).
    const double wanted = scale_ * std::sqrt(budget * 0.9 / smoothed_);
    next = static_cast<float>(std::max(wanted, scale_ * 0.75));
  } else if (smoothed_ < budget * desc_.headroom) {
    next = scale_ + kClimbStep;
  }
  next = std::clamp(next, desc_.minScale, desc_.maxScale);
  if (std::abs(next - scale_) > 1e-4f) {
    scale_ = next;
    sinceChange_ = 0;
  }
  return scale_;
}

}  // namespace sky
