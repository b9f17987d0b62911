/*
 * Works out the alpha afresh each frame from the time since the last enable, so enabling the
 * object again restarts the fade.
 */
#include "fx/fade_out.h"

#include <algorithm>

#include "platform/scene/entity.h"
#include "platform/time/time.h"

namespace sky {

void FadeOut::OnEnable() {
  if (!image) image = GetEntity().GetComponent<UiImage>();
  fadeStartTime = GetTime().GameTime();
  if (image) image->SetEnabled(true);
}

void FadeOut::OnFrame() {
  const double elapsed = GetTime().GameTime() - fadeStartTime;
  const float progress =
      fadeDuration > 0.0f ? std::clamp(static_cast<float>(elapsed / fadeDuration), 0.0f, 1.0f) : 1.0f;
  // With targetAlpha 0.2, halfway through gives 1 + (0.2 - 1) * 0.5 = 0.6.
  if (image) image->color.a = 1.0f + (targetAlpha - 1.0f) * progress;
  if (progress >= 1.0f) GetEntity().SetActive(false);
}

}  // namespace sky
