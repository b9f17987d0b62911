#pragma once
// A scene camera: the renderer draws from the enabled camera with the highest depth (ties: the most
// recently enabled); the camera rig moves camera entities, the audio listener follows the same one.

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace sky {

class Camera : public Component {
public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 5000.0f;
  int depth = 0;
  glm::vec4 backgroundColor{0.5f, 0.7f, 0.9f, 1.0f};

  // The camera the frame is drawn from, or null.
  static Camera* Main(Runtime& runtime);

  // World to view space (x right, y up, z forward); the entity's scale is ignored.
  glm::mat4 ViewMatrix() const;
  // Left-handed perspective for `aspect` (width / height): view-space +z maps into the screen.
  glm::mat4 ProjectionMatrix(float aspect) const;

  // Subclasses that override it call it: it numbers the enabling.
  void OnEnable() override;

private:
  long long enabledOrder_ = 0;
};

}  // namespace sky
