#include "platform/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/runtime.h"

namespace sky {
namespace {
long long enableCounter = 0;
}

void Camera::OnEnable() { enabledOrder_ = ++enableCounter; }

Camera* Camera::Main(Runtime& runtime) {
  Camera* best = nullptr;
  runtime.ForEachActive<Camera>([&](Camera& camera) {
    if (!camera.IsActiveAndEnabled()) return;
    if (!best || camera.depth > best->depth ||
        (camera.depth == best->depth && camera.enabledOrder_ > best->enabledOrder_)) {
      best = &camera;
    }
  });
  return best;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& transform = GetTransform();
  const glm::mat4 pose =
      glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  const float nearPlane = std::max(nearClip, 1e-4f);
  const float farPlane = std::max(farClip, nearPlane * 1.001f);
  return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearPlane, farPlane);
}

}  // namespace sky
