#pragma once
// A panel backdrop that fades in each time it is enabled and fades out when disabled, in real
// time so it also works over a paused game.
#include "platform/scene/component.h"
#include "platform/ui/ui_image.h"

namespace sky {

class FadePanel : public Component {
public:
  float fadeTime = 0.5f;    // seconds of real time per fade
  float maxAlpha = 1.0f;    // alpha when faded in
  Ref<UiImage> panelImage;  // the image on this object, taken when enabled

  void OnEnable() override;
  // Fades out; when the whole object was switched off the image is hidden anyway, so the alpha
  // goes to 0 at once.
  void OnDisable() override;

private:
  void CrossFade(float target);
  Task Fade(float target);
  TaskId fading_;
};

}  // namespace sky
