#pragma once
// Keeps a target's size on screen constant while the camera moves towards or away from it, by
// widening or narrowing the virtual camera's field of view (the dolly-zoom look).

#include "platform/camera/virtual_camera_base.h"
#include "platform/scene/component.h"

namespace sky {

class DollyZoom : public Component {
public:
  Ref<Entity> target;                 // what keeps its size
  Ref<VirtualCameraBase> camera;      // the virtual camera on this object, found when created
  float initialFrustumHeight = 0.0f;  // metres: the view's height at the target when created

  // Height of the view at `distance` metres with the camera's current field of view.
  float ComputeFrustumHeight(float distance) const;
  // Vertical field of view in degrees that shows `height` metres at `distance` metres; 180 at
  // distance 0 or less.
  static float ComputeFieldOfView(float height, float distance);

  void OnCreate() override;
  void OnFrame() override;

private:
  float DistanceToTarget() const;
};

}  // namespace sky
