/*
 * Enabling and disabling both go through CrossFade, which keeps a single fade task in charge of
 * the image's alpha.
 */
#include "fx/fade_panel.h"

#include <algorithm>
#include <glm/common.hpp>

#include "platform/scene/entity.h"
#include "platform/time/time.h"

namespace sky {

void FadePanel::OnEnable() {
  panelImage = GetEntity().GetComponent<UiImage>();
  if (!panelImage) return;
  panelImage->color.a = 0.0f;
  CrossFade(maxAlpha);
}

void FadePanel::OnDisable() {
  if (!panelImage) return;
  if (GetEntity().ActiveInTree()) {
    CrossFade(0.0f);
  } else {
    // Tasks of an inactive object do not run.
    if (!fading_.IsNull()) StopTask(fading_);
    panelImage->color.a = 0.0f;
  }
}

void FadePanel::CrossFade(float target) {
  // An older fade left running would write its own alpha each frame against the new one.
  if (!fading_.IsNull()) StopTask(fading_);
  fading_ = StartTask(Fade(target));
}

Task FadePanel::Fade(float target) {
  // Starting from the current alpha lets a fade that interrupts another carry on without a jump.
  const float from = panelImage ? panelImage->color.a : 0.0f;
  double elapsed = 0.0;
  for (;;) {
    const float progress =
        fadeTime > 0.0f ? std::clamp(static_cast<float>(elapsed / fadeTime), 0.0f, 1.0f) : 1.0f;
    // Checked on every pass, as the image may go away while the task waits.
    if (!panelImage) co_return;
    panelImage->color.a = glm::mix(from, target, progress);
    if (progress >= 1.0f) co_return;
    co_await NextFrame();
    elapsed += GetTime().UnscaledDeltaTime();
  }
}

}  // namespace sky
