#include "fx/fill_bar_controller.h"

#include <algorithm>

#include "platform/time/time.h"

namespace sky {

void FillBarController::StartAnimating() {
  Show(0.0f);
  targetValue = 1.0f;
  currentValue = slider ? slider->Value() : 0.0f;
  // A zero duration fills the bar in the next frame instead of dividing by zero.
  fillSpeed = fillDuration > 0.0f ? (targetValue - currentValue) / fillDuration : 1e9f;
  isFilling = true;
}

void FillBarController::OnFrame() {
  if (!isFilling || currentValue >= targetValue) return;
  currentValue += fillSpeed * GetTime().DeltaTime();
  Show(currentValue);
}

void FillBarController::Show(float value) {
  if (slider) slider->SetValue(value);
  if (fillImage) fillImage->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace sky
