#pragma once
// A camera on three stacked orbits around a target (top, middle, bottom; each a height above the
// target and a radius). The heading axis turns it around the target; the vertical axis picks a
// point between the orbits (0 the bottom orbit, 0.5 the middle, 1 the top). It looks at lookAt,
// or at the follow target when lookAt is empty.

#include <array>

#include "platform/camera/virtual_camera_base.h"

namespace sky {

struct CameraOrbit {
  float height = 0.0f;
  float radius = 0.0f;
};

// The heading around the target, in degrees (0: behind the target along world -z, looking +z).
// inputValue turns it continuously at inputValue × maxSpeed degrees a second.
struct HeadingAxis {
  float value = 0.0f;
  float inputValue = 0.0f;
  float maxSpeed = 60.0f;
};

class FreeLookCamera : public VirtualCameraBase {
public:
  std::array<CameraOrbit, 3> orbits{{{4.5f, 1.75f}, {2.5f, 3.0f}, {0.4f, 1.3f}}};  // top, middle, bottom
  HeadingAxis xAxis;
  float yAxisValue = 0.5f;
  bool headingFollowsTarget = false;  // heading 0 behind the target instead of along world -z

  // The height and radius at vertical axis value y (0..1).
  CameraOrbit OrbitAt(float y) const;

protected:
  bool Body(CameraState& state, float dt) override;
  bool Aim(CameraState& state, float dt) override;
};

}  // namespace sky
