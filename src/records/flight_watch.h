#pragma once
// On the aircraft the player flies: tells the achievements when it takes off (climbs clear of the
// ground after rolling on it) and when an automatic landing brings it into a runway's landing
// zone ("LandingZone <runway>"). The flight records put it on the aircraft when the flight starts.

#include "platform/scene/component.h"

namespace sky {

class FlightWatch : public Component {
public:
  // Heights of the aircraft's origin above the ground: standing on its wheels it reads 2 to 3 m.
  float groundedBelow = 5.0f;   // counts as on the ground
  float airborneAbove = 20.0f;  // counts as flying

  void OnPhysicsStep() override;
  void OnTriggerEnter(Entity& other) override;

private:
  bool grounded_ = false;
  bool tookOff_ = false;
};

}  // namespace sky
