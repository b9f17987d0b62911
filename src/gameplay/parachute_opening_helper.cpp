#include "gameplay/parachute_opening_helper.h"

#include <algorithm>

#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

void ParachuteOpeningHelper::OnCreate() { startTime = static_cast<float>(GetTime().GameTime()); }

void ParachuteOpeningHelper::OnFrame() {
  if (open_) return;
  const float elapsed = static_cast<float>(GetTime().GameTime()) - startTime;
  if (elapsed < openDuration) {
    GetTransform().localScale = targetScale * std::clamp(elapsed / openDuration, 0.0f, 1.0f);
    return;
  }
  // The last frame before the end may fall well short of it; finish at exactly the target.
  GetTransform().localScale = targetScale;
  open_ = true;
}

}  // namespace sky
