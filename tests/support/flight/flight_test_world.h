#pragma once
// The flight test world: a headless runtime with physics and input, and a small map built in code.
//
//   terrain   4096 x 4096 height field centred on the origin, tagged "Ground": flat at height 0
//             around the runway, rolling hills further out, a lake basin in the north-east
//   runway    the flat strip x in [-30, 30], z in [-800, 800], heading +z
//   water     trigger "Water" over the lake basin, top at height 0, centred (1200, -10, 1200)
//   edge      trigger walls "EndOfTerrain" 1900 units from the centre on every side
//   finish    trigger "Finish", 200 x 200 x 200 centred at (600, 150, 1000), off the take-off path
//   landing   an approach route from (0, 120, -1500) down to the runway's south end, a landing
//             region (AutoLandingRegion) over z = -1700 to -1200, and the "Landing" trigger on the
//             runway from z = -750 to -350, up to height 10
//   aircraft  "Aircraft" (tag "Player") at rest on the runway at kRunwayStart, past the landing
//             zone, heading +z: default tuning, a rigid
//             body of mass 1, drag 0.1, angular drag 0.05, fuselage and wing colliders, three
//             wheels, two wings that break off, a chase and a cockpit virtual camera (the cockpit
//             one off), boost flame, engine smoke and an explosion with its sound; the pilot input,
//             an automatic pilot and route tracker (both off) and the landing gear
//   managers  a TestGameManager (button layout, boost allowed); level and free-flight managers
//             are added by the tests that want them
// Trigger volumes other than the water sit on the ignore-ray-cast layer, as do the aircraft's
// colliders, so the altitude ray sees the ground and the water.

#include <functional>
#include <memory>

#include "flight/aeroplane_ai_control.h"
#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "flight/auto_landing_region.h"
#include "flight/landing_gear.h"
#include "flight/waypoint_circuit.h"
#include "flight/waypoint_progress_tracker.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"
#include "support/flight/flight_doubles.h"
#include "support/test_world.h"

namespace sky::test {

// Where the aircraft rests on the runway (its root's height above the runway at rest is about 2).
inline constexpr glm::vec3 kRunwayStart{0.0f, 2.0f, -250.0f};

// Builds the aircraft prefab (see above) into `scene`; returns its root.
Entity& BuildTestAircraft(Scene& scene, const std::string& name = "Aircraft");
// Builds the map and the aircraft.
void BuildFlightTestScene(Scene& scene);

// Calls Move with fixed inputs every physics step, standing in for a pilot.
class FlightDriver : public Component {
public:
  float roll = 0.0f, pitch = 0.0f, yaw = 0.0f, throttle = 0.0f, boost = 0.0f;
  bool airBrakes = false;
  void OnPhysicsStep() override {
    if (auto* plane = GetEntity().GetComponent<AeroplaneController>())
      plane->Move(roll, pitch, yaw, throttle, airBrakes, boost);
  }
};

class FlightTestWorld {
public:
  // Seeds the flight's random numbers, builds the scene, then adds physics and input.
  explicit FlightTestWorld(std::function<void(Scene&)> build = BuildFlightTestScene, unsigned seed = 1);

  TestWorld& World() { return world_; }
  Runtime& GetRuntime() { return world_.GetRuntime(); }
  Time& GetTime() { return world_.GetTime(); }
  Scene& GetScene() { return world_.GetScene(); }
  PhysicsWorld& Physics() { return *physics_; }
  VirtualAxes& Buttons() { return input_->Buttons(); }
  JoystickAxes& Joystick() { return input_->Joystick(); }

  // The aircraft and its parts (valid with the default scene).
  Entity& Aircraft() const;
  AeroplaneController& Plane() const;
  AeroplaneUserControl4Axis& Pilot() const;
  AeroplaneAiControl& Autopilot() const;
  WaypointProgressTracker& Tracker() const;
  RigidBody& Body() const;
  TestGameManager& Game() const;
  TerrainCollider& Terrain() const;
  Entity& Find(std::string_view path) const;

  // Adds a level or free-flight manager double (with a start or spawn point at `point`).
  TestLevelManager& AddLevelManager(const glm::vec3& point = {0, 100, 0});
  TestFreeFlightManager& AddFreeFlightManager(const glm::vec3& point = {0, 100, 0});

  // Puts the aircraft at a pose with a velocity along its nose, "Speed" and "Throttle" at 1.
  void PlaceFlying(const glm::vec3& position, float headingDegrees, float speed);
  // For tests of the flight model alone: the aircraft hangs at `position` without gravity, moving
  // at `velocity`, its pilot input off and a FlightDriver (returned) calling Move instead.
  FlightDriver& HoldForModelTest(const glm::vec3& position, const glm::vec3& velocity = {0, 0, 0},
                                 const glm::vec3& eulerDegrees = {0, 0, 0});

  void StepPhysicsSteps(int count) { world_.StepPhysicsSteps(count); }
  void StepGameSeconds(double seconds) { world_.StepGameSeconds(seconds); }
  void StepRealSeconds(double seconds) { world_.StepRealSeconds(seconds); }
  void StepFrames(int count, double frameSeconds = TestWorld::kFrameSeconds) {
    world_.StepFrames(count, frameSeconds);
  }

private:
  struct Seeded {
    explicit Seeded(unsigned seed);
  } seeded_;  // before the world: the scene's automatic pilots draw their seeds as they are made
  TestWorld world_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<InputSystem> input_;
};

}  // namespace sky::test
