/*
 * Moves the element to its starting place before the tween begins: with a 1920 wide screen and
 * target x 100, it starts at -1820.
 */
#include "fx/image_animation.h"

#include "platform/anim/tween.h"
#include "platform/scene/runtime.h"

namespace sky {

void ImageAnimation::OnStart() {
  if (!imageTransform) return;
  const float screenWidth = static_cast<float>(GetRuntime().Settings().screenWidth);
  imageTransform->anchoredPosition = targetPosition - glm::vec2(screenWidth, 0.0f);
  Tween::AnchorPos(*imageTransform, targetPosition, animationDuration, Ease::OutQuad);
}

}  // namespace sky
