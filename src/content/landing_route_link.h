#pragma once
// On a runway's automatic-landing region: the player's aircraft entering it takes this runway's
// approach route for its route tracker, so the automatic landing flies to the runway it is at.

#include "flight/waypoint_circuit.h"
#include "platform/scene/component.h"

namespace sky {

class LandingRouteLink : public Component {
public:
  Ref<WaypointCircuit> route;  // the runway's approach

  void OnTriggerEnter(Entity& other) override;
};

}  // namespace sky
