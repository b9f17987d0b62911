#pragma once
// On the player's aircraft: when it starts, hands the flight interface's buttons this aircraft
// (its flight model for the automatic landing, its cameras for the damping style), since the
// aircraft is spawned by the level after the interface is built. It also knows the speed the
// aircraft's automatic landing is flown at, and why it was lost, for the result panel.

#include <string>

#include "platform/scene/component.h"

namespace sky {

class AircraftHudLink : public Component {
public:
  float approachPower = 18.0f;  // engine force of the automatic landing's approach (the model's tuning)

  // The "Speed" axis that gives approachPower with this aircraft's engine, 0..1.
  float ApproachSpeedAxis() const;

  // Why the aircraft was destroyed, in the result panel's words ("You hit the ground", ...);
  // empty while it is whole. Heard after the flight model has reacted to the same contact.
  const std::string& LossReason() const { return lossReason_; }

  void OnStart() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Entity& other) override;

private:
  void NoteLoss(const std::string& tag);
  std::string lossReason_;
};

}  // namespace sky
