#include "rewards/fortune_wheel_config.h"

#include "platform/scene/runtime.h"

namespace sky {

Ref<FortuneWheelConfig> FortuneWheelConfig::Instance() {
  static Ref<FortuneWheelConfig> instance;
  if (!instance) {
    if (Runtime* runtime = Runtime::Current()) instance = runtime->FindFirst<FortuneWheelConfig>();
  }
  return instance;
}

}  // namespace sky
