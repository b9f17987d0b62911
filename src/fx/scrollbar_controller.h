#pragma once
// A looping progress bar: runs its bar from startValue to endValue over animationDuration seconds
// of real time, then starts over, for as long as its object is on.
#include "platform/scene/component.h"
#include "platform/ui/slider.h"

namespace sky {

class ScrollbarController : public Component {
public:
  Ref<Slider> scrollbar;           // found on this object when not set
  float animationDuration = 2.0f;  // seconds of real time per run; 0 or less holds endValue
  float startValue = 0.0f;
  float endValue = 1.0f;

  void OnStart() override;

private:
  Task Loop();
};

}  // namespace sky
