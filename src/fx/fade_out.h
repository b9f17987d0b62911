#pragma once
// The level-start fade overlay: each time it is switched on it starts opaque and fades to
// targetAlpha over fadeDuration seconds of game time, then switches its object off. A paused game
// holds it opaque.
#include "platform/scene/component.h"
#include "platform/ui/ui_image.h"

namespace sky {

class FadeOut : public Component {
public:
  Ref<UiImage> image;         // found on this object when not set
  float fadeDuration = 1.0f;  // seconds of game time; 0 or less ends at once
  float targetAlpha = 0.0f;
  double fadeStartTime = 0.0;  // game time of the last enable

  void OnEnable() override;
  void OnFrame() override;
};

}  // namespace sky
