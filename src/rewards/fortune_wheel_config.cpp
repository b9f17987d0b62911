/*
 * Caches the scene lookup in a static reference and searches again whenever that reference is
 * empty.
 */
#include "rewards/fortune_wheel_config.h"

#include "platform/scene/find.h"
#include "platform/scene/runtime.h"

namespace sky {

Ref<FortuneWheelConfig> FortuneWheelConfig::Instance() {
  static Ref<FortuneWheelConfig> instance;
  if (!instance) {
    instance = Find<FortuneWheelConfig>();
  }
  return instance;
}

}  // namespace sky
