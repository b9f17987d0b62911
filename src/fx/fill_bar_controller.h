#pragma once
// A bar that fills from empty to full over fillDuration seconds of game time once started (the
// main menu's fake loading screen), then stops there.
#include "platform/scene/component.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"

namespace sky {

class FillBarController : public Component {
public:
  Ref<Slider> slider;
  Ref<UiImage> fillImage;     // filled image shown the same way, for bars drawn without a slider
  float fillDuration = 3.0f;  // seconds of game time from empty to full
  float targetValue = 1.0f;
  float currentValue = 0.0f;
  float fillSpeed = 0.0f;  // value per second
  bool isFilling = false;

  // Empties the bar and fills it to 1.
  void StartAnimating();
  void StopFilling() { isFilling = false; }

  void OnFrame() override;

private:
  void Show(float value);
};

}  // namespace sky
