#pragma once
// Slides an interface element in from the left at start: it begins one screen width left of its
// target and eases out onto it.
#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace sky {

class ImageAnimation : public Component {
public:
  Ref<UiRect> imageTransform;
  glm::vec2 targetPosition{0.0f};  // anchored position to end at
  float animationDuration = 1.0f;  // seconds of game time, quadratic ease-out

  void OnStart() override;
};

}  // namespace sky
