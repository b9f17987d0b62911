/*
 * Turns distance into an amount of fog and finds the render settings that apply to the running
 * scene.
 */
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/runtime.h"

namespace sky {

float FogSettings::AmountAt(float distance) const {
  if (!enabled) return 0.0f;
  if (mode == FogMode::Exponential)
    return 1.0f - std::exp(-std::max(density, 0.0f) * std::max(distance, 0.0f));
  // An empty or reversed range gives a hard edge at `end` and keeps the next line from dividing by
  // zero.
  if (end <= start) return distance >= end ? 1.0f : 0.0f;
  return std::clamp((distance - start) / (end - start), 0.0f, 1.0f);
}

RenderSettings* RenderSettings::Active(Runtime& runtime) {
  RenderSettings* active = nullptr;
  runtime.ForEachActive<RenderSettings>([&](RenderSettings& settings) {
    if (!active && settings.IsActiveAndEnabled()) active = &settings;
  });
  return active;
}

}  // namespace sky
