#include "camera/shake_effect.h"

#include <random>

#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {

std::minstd_rand& ShakeRandom() {
  static std::minstd_rand random{std::random_device{}()};
  return random;
}

}  // namespace

void ShakeEffect::StartShake() {
  // A shake cut short by switching the object off leaves the flag set: that one no longer runs.
  if (isShaking && IsTaskRunning(shake_)) return;
  isShaking = true;
  shake_ = StartTask(Shake());
}

Task ShakeEffect::Shake() {
  std::uniform_real_distribution<float> offset(-shakeMagnitude, shakeMagnitude);
  float elapsed = 0.0f;
  while (elapsed < shakeDuration) {
    Transform& own = GetTransform();
    own.SetPosition(own.Position() +
                    glm::vec3(offset(ShakeRandom()), offset(ShakeRandom()), offset(ShakeRandom())));
    elapsed += GetTime().DeltaTime();
    co_await NextFrame();
  }
  isShaking = false;
}

}  // namespace sky
