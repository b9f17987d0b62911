#include "camera/shake_effect.h"

#include "camera/camera_random.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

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
                    glm::vec3(offset(CameraRandom()), offset(CameraRandom()), offset(CameraRandom())));
    elapsed += GetTime().DeltaTime();
    co_await NextFrame();
  }
  isShaking = false;
}

}  // namespace sky
