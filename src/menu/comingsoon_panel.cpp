#include "menu/comingsoon_panel.h"

#include "platform/anim/tween.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "platform/ui/ui_layer.h"

namespace sky {

float ComingsoonPanel::ScreenWidth() const {
  // The banner moves in reference units, so the screen's width is measured in them too: a window
  // of any size then starts and ends the slide just off screen.
  const EngineSettings& settings = GetRuntime().Settings();
  const glm::vec2 window(static_cast<float>(settings.screenWidth), static_cast<float>(settings.screenHeight));
  const UiLayer* canvas = nullptr;
  for (Entity* e = imageTransform ? &imageTransform->GetEntity() : nullptr; e; e = e->Parent()) {
    if (auto* layer = e->GetComponent<UiLayer>()) canvas = layer;
  }
  const float scale = canvas ? canvas->ScaleFor(window) : 1.0f;
  return scale > 0.0f ? window.x / scale : window.x;
}

void ComingsoonPanel::OnEnable() {
  if (!imageTransform) return;
  Tween::KillAll(imageTransform->GetEntity());
  imageTransform->anchoredPosition = {targetPosition.x - ScreenWidth(), targetPosition.y};
  Tween::AnchorPos(*imageTransform, targetPosition, animationDuration, Ease::OutQuad).SetIgnoreTimeScale();
  StartTask(RestThenLeave());
}

Task ComingsoonPanel::RestThenLeave() {
  co_await RealSeconds(2.0);
  AnimateEndImage();
  co_await RealSeconds(0.5);
  GetEntity().SetActive(false);
}

void ComingsoonPanel::AnimateEndImage() {
  if (!imageTransform) return;
  Tween::AnchorPos(*imageTransform, {targetPosition.x + ScreenWidth(), targetPosition.y}, animationDuration,
                   Ease::OutQuad)
      .SetIgnoreTimeScale();
}

}  // namespace sky
