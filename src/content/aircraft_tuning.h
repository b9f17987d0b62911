#pragma once
// How each aircraft model flies: its body, the flight model's tuning and the pilot input's attitude
// limits, read from assets/data/flight_tuning.json ("default" holds every value, "models" maps a
// model id to the values it changes). A bad file is a DataError naming the file and JSON path.

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "platform/physics/rigid_body.h"

namespace sky {

struct AircraftTuning {
  // Body.
  float mass = 1.0f;
  float drag = 0.1f;          // linear drag per second
  float angularDrag = 0.05f;  // angular drag per second
  // Moments of inertia about the body's x, y and z axes. Set, not derived from the colliders: a big
  // airliner's box would otherwise roll six times slower than a trainer's, whatever its tuning.
  glm::vec3 inertia{9.0f, 14.0f, 8.0f};
  // Wheels: metres of suspension travel, enough to take an automatic landing's touchdown.
  float suspensionTravel = 0.5f;
  // AeroplaneController.
  float maxEnginePower = 40.0f;
  float maxEngineBoostPower = 140.0f;
  float lift = 0.002f;
  float zeroLiftSpeed = 300.0f;
  float rollEffect = 1.0f;
  float pitchEffect = 1.0f;
  float yawEffect = 0.2f;
  float bankedTurnEffect = 0.5f;
  float aerodynamicEffect = 0.02f;
  float autoTurnPitch = 0.5f;
  float autoRollLevel = 0.2f;
  float autoPitchLevel = 0.2f;
  float airBrakesEffect = 3.0f;
  float throttleChangeSpeed = 0.3f;
  float dragIncreaseFactor = 0.001f;
  // Engine force the automatic landing's approach is flown with (the "Speed" axis is set to it):
  // about 90 m/s for most aircraft, a little less for the jets, which float.
  float approachPower = 18.0f;
  // AeroplaneUserControl4Axis, degrees.
  float maxRollAngle = 80.0f;
  float maxPitchAngle = 80.0f;
  float maxPitchAngleInAir = 40.0f;

  RigidBodyDesc Body() const {
    return {.mass = mass, .drag = drag, .angularDrag = angularDrag, .inertiaTensor = inertia};
  }
  void ApplyTo(AeroplaneController& plane) const;
  void ApplyTo(AeroplaneUserControl4Axis& pilot) const;
};

class AircraftTuningSet {
public:
  // Reads and checks the file; DataError on any fault.
  static AircraftTuningSet Load(const std::filesystem::path& file);
  static AircraftTuningSet Parse(std::string_view jsonText, const std::string& fileName);
  // The shared set of assets/data/flight_tuning.json, read once.
  static const AircraftTuningSet& Shared();

  // The tuning of a model id; the default for ids the file does not list.
  const AircraftTuning& For(std::string_view modelId) const;
  const AircraftTuning& Default() const { return default_; }

  // Loaders only.
  static AircraftTuningSet FromParts(AircraftTuning base,
                                     std::map<std::string, AircraftTuning, std::less<>> models);

private:
  AircraftTuning default_;
  std::map<std::string, AircraftTuning, std::less<>> models_;
};

}  // namespace sky
