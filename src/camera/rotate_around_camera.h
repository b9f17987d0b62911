#pragma once
// Drives the hangar's free-look orbit camera: the heading follows the horizontal control (and
// glides back to its rest value when released), and the middle orbit's radius moves to a new
// distance when the shown aircraft changes. Needs a FreeLookCamera on the same entity.

#include "platform/camera/free_look_camera.h"
#include "platform/scene/component.h"

namespace sky {

class RotateAroundCamera : public Component {
public:
  Ref<FreeLookCamera> freeLookCamera;  // on the same entity, found when created
  float targetXAxisValue = 0.5f;       // heading at rest
  float lerpSpeed = 1.0f;              // share of the gap closed per second
  float currentXAxisValue = 0.0f;      // taken from the rig's heading when created
  float RotateSensitivity = 2.0f;
  float distancenew = 0.0f;      // the radius being moved to
  float minLerpDuration = 0.1f;  // seconds of a radius change of 0 ...
  float maxLerpDuration = 0.1f;  // ... and of 1 unit or more

  // Starts moving the middle orbit's radius to `distance` (the hangar, on each aircraft shown).
  void SmoothDistanceTransition(float distance);
  // The duration of a change from the current radius to `distance`, seconds.
  float TransitionDuration(float distance) const;

  void OnCreate() override;
  void OnFrame() override;

private:
  Task MoveRadius(float target);
};

}  // namespace sky
