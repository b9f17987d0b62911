#pragma once
// On the aircraft the player flies: tells the achievements when it takes off (climbs clear of the
// ground after rolling on it) and when an automatic landing brings it into a runway's landing
// zone. The flight records put it on the aircraft when the flight starts.

#include "platform/scene/component.h"

namespace sky {

class FlightWatch : public Component {
public:
  float groundedBelow = 2.0f;  // metres above the ground that count as on the ground
  float airborneAbove = 15.0f;  // metres above the ground that count as flying

  void OnPhysicsStep() override;
  void OnTriggerEnter(Entity& other) override;

private:
  bool grounded_ = false;
  bool tookOff_ = false;
};

}  // namespace sky
