#pragma once
// On the player's aircraft: when it starts, hands the flight interface's buttons this aircraft
// (its flight model for the automatic landing, its cameras for the damping style), since the
// aircraft is spawned by the level after the interface is built. It also knows the speed the
// aircraft's automatic landing is flown at.

#include "platform/scene/component.h"

namespace sky {

class AircraftHudLink : public Component {
public:
  float approachPower = 18.0f;  // engine force of the automatic landing's approach (the model's tuning)

  // The "Speed" axis that gives approachPower with this aircraft's engine, 0..1.
  float ApproachSpeedAxis() const;

  void OnStart() override;
};

}  // namespace sky
