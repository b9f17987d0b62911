#pragma once
// A simpler pilot input: the button layout's "Horizontal" and "Vertical" as a wanted attitude, the
// button "Fire1" as air brakes, and a throttle that follows full power (or none with air brakes).

#include "flight/aeroplane_controller.h"
#include "platform/scene/component.h"

namespace sky {

class AeroplaneUserControl2Axis : public Component {
public:
  float maxRollAngle = 80.0f;   // degrees
  float maxPitchAngle = 80.0f;  // degrees

  void OnCreate() override;
  void OnPhysicsStep() override;

private:
  Ref<AeroplaneController> m_Aeroplane;
  float roll = 0.0f;
  float pitch = 0.0f;
  float m_Yaw = 0.0f;
};

}  // namespace sky
