#pragma once
// The coming-soon banner: each time it is switched on it slides in from the left, rests for two
// seconds of real time, slides out to the right and switches itself off.

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace sky {

class ComingsoonPanel : public Component {
public:
  Ref<UiRect> imageTransform;      // the banner's rectangle
  glm::vec2 targetPosition{0.0f};  // anchored position at which the banner rests
  float animationDuration = 1.0f;  // seconds of each slide

  void OnEnable() override;

private:
  Task RestThenLeave();
  // Moves the banner out to the right.
  void AnimateEndImage();
  // The screen's width in the banner's reference units.
  float ScreenWidth() const;
};

}  // namespace sky
