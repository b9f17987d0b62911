#pragma once
// On the player's aircraft: when it starts, hands the flight interface's buttons this aircraft
// (its flight model for the automatic landing, its cameras for the damping style), since the
// aircraft is spawned by the level after the interface is built.

#include "platform/scene/component.h"

namespace sky {

class AircraftHudLink : public Component {
public:
  void OnStart() override;
};

}  // namespace sky
