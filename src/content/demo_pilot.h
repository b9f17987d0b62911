#pragma once
// Flies the player's aircraft of a learner or career level without a player, for the demo, bots
// and tests, at the level's active checkpoint each frame. Two ways:
//   AutomaticPilot  the aircraft's automatic pilot steers (what the demo shows);
//   Stick           the on-screen stick is worked as a player would, through the pilot input
//                   (the joystick layout's axes: bank towards the checkpoint, nose at its height).
// Either way it lets the pilot input fly the take-off run and the start-in-air period first, and
// reaches a finish on a runway by the automatic landing, pressed as soon as its button shows. It
// lets go once the aircraft has finished or crashed. A dialogue it skips; a hint on screen it
// answers by working the control the hint points at, for a moment, as a player would.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace sky {

class AeroplaneAiControl;
class AeroplaneController;
class AeroplaneUserControl4Axis;
class WaypointCircuit;
class WaypointProgressTracker;

class DemoPilot : public Component {
public:
  enum class Mode { AutomaticPilot, Stick };

  Mode mode = Mode::AutomaticPilot;
  float speed = 1.0f;               // the "Speed" axis it flies at, 0..1
  bool pressedAutoLanding = false;  // the automatic landing has been asked for

  void OnFrame() override;

private:
  // Works the hinted control while a hint shows (true), and lets go of it once it has gone.
  bool AnswerHint();
  // Where the automatic pilot is sent: the checkpoint, raised or lowered by the height still to
  // make up. The automatic pilot climbs at about half the angle to its target, so aiming at twice
  // the height difference brings it to the checkpoint's height as it gets there.
  void AimAt(const glm::vec3& target, const Entity& aircraft);
  // The approach route that ends nearest a runway finish.
  WaypointCircuit* ApproachTo(const glm::vec3& finish) const;
  // The parts of `aircraft` it works, looked up again only once the aircraft or the scenes'
  // structure (a component added, destroyed, enabled or disabled) has changed.
  struct AircraftParts {
    ObjectHandle aircraft;
    std::uint64_t structure = 0;  // StructureStamp()
    Ref<AeroplaneAiControl> autopilot;
    Ref<WaypointProgressTracker> tracker;
    Ref<AeroplaneUserControl4Axis> pilot;
  };
  const AircraftParts& PartsOf(const Entity& aircraft);
  // Stick values towards `target`.
  void Steer(const glm::vec3& target, const Entity& aircraft, const AeroplaneController& plane);

  Ref<Entity> aim_;
  AircraftParts parts_;
  bool onFinalApproach_ = false;      // past the line-up point of a landing's approach
  bool alignedWithApproach_ = false;  // heading down the approach
  bool extending_ = false;            // flying away from a checkpoint it cannot turn onto
  int lastCheckpoint_ = -1;
  std::vector<std::pair<bool, std::string>> held_;  // axes set to answer a hint: joystick?, name
};

}  // namespace sky
