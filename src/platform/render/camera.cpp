#include "platform/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {
long long enableCounter = 0;
}

void Camera::OnEnable() { enabledOrder_ = ++enableCounter; }

Camera* Camera::Main(Runtime& runtime) {
  // Asked several times a frame (renderer, audio listener, HUD, effects) while cameras come and
  // go rarely: the answer stands until a camera is enabled (enableCounter moves) or one of those
  // it was chosen among stops being live or reads another depth.
  struct Candidate {
    Ref<Camera> camera;
    int depth = 0;
  };
  static struct {
    const Runtime* runtime = nullptr;
    long long enables = 0;
    std::vector<Candidate> candidates;
    Ref<Camera> best;
  } chosen;
  const auto stands = [&runtime] {
    if (chosen.runtime != &runtime || chosen.enables != enableCounter) return false;
    for (const Candidate& c : chosen.candidates) {
      const Camera* camera = c.camera.Get();
      if (!camera || !camera->IsActiveAndEnabled() || camera->GetEntity().IsDestroyed() ||
          camera->depth != c.depth) {
        return false;
      }
    }
    return true;
  };
  if (stands()) return chosen.best.Get();

  Camera* best = nullptr;
  chosen.candidates.clear();
  runtime.ForEachActive<Camera>([&](Camera& camera) {
    if (!camera.IsActiveAndEnabled()) return;
    chosen.candidates.push_back({&camera, camera.depth});
    if (!best || camera.depth > best->depth ||
        (camera.depth == best->depth && camera.enabledOrder_ > best->enabledOrder_)) {
      best = &camera;
    }
  });
  chosen.runtime = &runtime;
  chosen.enables = enableCounter;
  chosen.best = best;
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
