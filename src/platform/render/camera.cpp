#include "platform/render/camera.h"

#include "platform/scene/runtime.h"

namespace sky {
namespace {
long long enableCounter = 0;
}

void Camera::OnEnable() { enabledOrder_ = ++enableCounter; }

Camera* Camera::Main(Runtime& runtime) {
  Camera* best = nullptr;
  for (Camera* camera : runtime.FindAll<Camera>()) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (!best || camera->depth > best->depth ||
        (camera->depth == best->depth && camera->enabledOrder_ > best->enabledOrder_)) {
      best = camera;
    }
  }
  return best;
}

}  // namespace sky
