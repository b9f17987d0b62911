/*
 * Builds a small map with a complete aircraft in code and wraps it in a world that flight tests
 * can step, query and rearrange. The random seed is set first, the scene is built next, and
 * physics and input are attached last. Within the scene, parts are created before the components
 * that refer to them, and those references are then wired by hand. Tests reach the aircraft and
 * its parts by looking up entity names, so the names used while building must match those used in
 * the lookups. Helpers then put the aircraft straight into flight or hang it in the air under
 * fixed inputs.
 */
#include "support/flight/flight_test_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "audio/sound_controller.h"
#include "flight/button_controller.h"
#include "flight/destroyed_body_part.h"
#include "flight/flight_random.h"
#include "flight/landing_autopilot_setup.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/virtual_camera.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"

namespace sky::test {
namespace {

// 129 samples a side make 128 cells, each 4096 / 128 = 32 units wide.
constexpr int kTerrainSamples = 129;
constexpr float kTerrainSize = 4096.0f;

// Eases from 0 at edge0 to 1 at edge1, level at both ends, and holds those values outside them.
// For edges 0 and 300, x = 150 gives t = 0.5 and a result of 0.5. The edges must differ, since
// their difference is the divisor.
float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Flat around the runway, hills further out, a basin under the lake.
float GroundHeight(float x, float z) {
  // How far the point lies outside the flat rectangle of 200 by 1200 units either side of the
  // origin. Inside it both distances are 0, so the height is exactly 0.
  const float dx = std::max(0.0f, std::abs(x) - 200.0f);
  const float dz = std::max(0.0f, std::abs(z) - 1200.0f);
  // The sine and cosine product stays within -1 and 1, so the hills run from 0 to 50 and do not
  // dip below the runway's level. They reach full height 300 units out from the flat rectangle.
  const float hills = 25.0f * (1.0f + std::sin(x / 260.0f) * std::cos(z / 310.0f));
  float h = hills * Smoothstep(0.0f, 300.0f, std::sqrt(dx * dx + dz * dz));
  const float lake = std::hypot(x - 1200.0f, z - 1200.0f);
  // Within 250 units of the lake's centre the floor is -30, and by 450 it has risen back to the
  // hill height, so the rim has no step. Halfway, at 350, ground of height 20 becomes -30 + 50 *
  // 0.5 = -5.
  if (lake < 450.0f) h = -30.0f + (h + 30.0f) * Smoothstep(250.0f, 450.0f, lake);
  return h;
}

// Makes a box that reports entries without blocking anything. The entity is returned so that a
// caller can add behaviour to it, as the landing region does.
Entity& Volume(Scene& scene, const std::string& name, const std::string& tag, glm::vec3 center,
               glm::vec3 size, int layer = kIgnoreRaycastLayer) {
  Entity& e = scene.CreateEntity(name);
  e.SetTag(tag);
  e.SetLayer(layer);
  e.GetTransform().localPosition = center;
  e.AddComponent<BoxCollider>(BoxColliderDesc{.size = size, .isTrigger = true});
  return e;
}

// The position is relative to the parent. The layer is set on every child made here, because the
// colliders sit on the children and not on the root.
Entity& Child(Scene& scene, Entity& parent, const std::string& name, glm::vec3 position) {
  Entity& e = scene.CreateEntity(name, &parent);
  e.GetTransform().localPosition = position;
  e.SetLayer(kIgnoreRaycastLayer);
  return e;
}

}  // namespace

Entity& BuildTestAircraft(Scene& scene, const std::string& name) {
  Entity& root = scene.CreateEntity(name);
  root.SetTag("Player");
  root.SetLayer(kIgnoreRaycastLayer);
  root.GetTransform().localPosition = kRunwayStart;
  root.AddComponent<RigidBody>(RigidBodyDesc{.mass = 1.0f, .drag = 0.1f, .angularDrag = 0.05f});
  root.AddComponent<MeshRenderer>(primitives::Box({2, 2, 10}), std::make_shared<Material>("Paint"));

  Child(scene, root, "Fuselage", {0, 0, 0}).AddComponent<BoxCollider>(BoxColliderDesc{.size = {2, 2, 10}});
  Child(scene, root, "WingSpan", {0, 0, 0}).AddComponent<BoxCollider>(BoxColliderDesc{.size = {12, 0.4f, 3}});
  // Each wing box is 5 wide and centred 3.5 out, so it spans 1 to 6: from the fuselage's side to
  // the tip of the 12 wide WingSpan collider. The wings carry no collider of their own.
  for (const auto& [wingName, x] : {std::pair{"LeftWing", -3.5f}, std::pair{"RightWing", 3.5f}}) {
    Entity& wing = Child(scene, root, wingName, {x, 0, 0});
    wing.AddComponent<MeshRenderer>(primitives::Box({5, 0.4f, 3}), std::make_shared<Material>("Paint"));
    wing.AddComponent<DestroyedBodyPart>();
  }

  std::vector<Ref<Entity>> tires;
  // The mount 1 below the root, 0.6 of suspension and 0.4 of radius add up to 2, the height of
  // kRunwayStart. Changing one of them alters how the aircraft rests at the start.
  const WheelColliderDesc wheel{.radius = 0.4f, .suspensionDistance = 0.6f};
  for (const auto& [wheelName, position] :
       {std::pair{"NoseWheel", glm::vec3(0, -1, 3.5f)}, std::pair{"LeftWheel", glm::vec3(-2, -1, -1)},
        std::pair{"RightWheel", glm::vec3(2, -1, -1)}}) {
    Entity& e = Child(scene, root, wheelName, position);
    e.AddComponent<WheelCollider>(wheel);
    tires.emplace_back(&e);
  }

  Entity& chase = Child(scene, root, "ChaseCamera", {0, 4, -18});
  auto& chaseRig = chase.AddComponent<VirtualCamera>();
  chaseRig.follow = &root;
  chaseRig.lookAt = &root;
  Entity& cockpit = Child(scene, root, "CockpitCamera", {0, 0.8f, 2});
  cockpit.AddComponent<VirtualCamera>().follow = &root;
  cockpit.SetActive(false);

  Entity& flame = Child(scene, root, "BoostFlame", {0, 0, -5.5f});
  flame.SetActive(false);
  auto& smoke = Child(scene, root, "EngineSmoke", {0, 0, -5}).AddComponent<ParticleEffect>();
  smoke.playOnCreate = false;
  // The sound belongs to the rig and the visible burst to its child; neither plays on creation,
  // and the burst does not loop.
  Entity& rig = Child(scene, root, "ExplosionRig", {0, 0, 0});
  rig.AddComponent<AudioSource>().playOnCreate = false;
  rig.AddComponent<PlaySound>();
  auto& explosion = Child(scene, rig, "Explosion", {0, 0, 0}).AddComponent<ParticleEffect>();
  explosion.playOnCreate = false;
  explosion.looping = false;

  auto& plane = root.AddComponent<AeroplaneController>();
  // The chase camera comes first and is the active one; the cockpit camera, second, was switched
  // off above.
  plane.Cameras = {&chase, &cockpit};
  plane.m_BoostParticles = &flame;
  plane.engineSmoke = &smoke;
  plane.bodyExplosions = {&explosion};
  root.AddComponent<AeroplaneUserControl4Axis>();

  AddLandingAutopilot(scene, root, {.name = name});
  root.AddComponent<LandingGear>().LandTires = tires;
  return root;
}

void BuildFlightTestScene(Scene& scene) {
  TerrainDesc ground{
      .columns = kTerrainSamples, .rows = kTerrainSamples, .size = {kTerrainSize, kTerrainSize}};
  // Heights are stored row by row with x running fastest, so the z loop must stay outside. The
  // first sample is taken at (-2048, -2048).
  const float cell = kTerrainSize / (kTerrainSamples - 1);
  for (int z = 0; z < kTerrainSamples; ++z)
    for (int x = 0; x < kTerrainSamples; ++x)
      ground.heights.push_back(GroundHeight(-kTerrainSize / 2 + x * cell, -kTerrainSize / 2 + z * cell));
  Entity& terrain = scene.CreateEntity("Terrain");
  terrain.SetTag("Ground");
  // The terrain's origin is its corner, so it is moved back by half its size to put each sample at
  // the point for which its height was computed.
  terrain.GetTransform().localPosition = {-kTerrainSize / 2, 0, -kTerrainSize / 2};
  terrain.AddComponent<TerrainCollider>(ground);

  // Centred at -15 and 30 high, the water fills from the basin's floor at -30 up to 0. Layer 0
  // replaces the default so that rays can hit it.
  Volume(scene, "Lake", "Water", {1200, -15, 1200}, {700, 30, 700}, 0);
  // The walls stand inside the terrain's half size of 2048, so an aircraft meets one before the
  // ground runs out. They reach up to 1500; above that nothing marks the edge.
  Volume(scene, "EdgeEast", "EndOfTerrain", {1900, 0, 0}, {50, 3000, kTerrainSize});
  Volume(scene, "EdgeWest", "EndOfTerrain", {-1900, 0, 0}, {50, 3000, kTerrainSize});
  Volume(scene, "EdgeNorth", "EndOfTerrain", {0, 0, 1900}, {kTerrainSize, 3000, 50});
  Volume(scene, "EdgeSouth", "EndOfTerrain", {0, 0, -1900}, {kTerrainSize, 3000, 50});
  Volume(scene, "Finish", "Finish", {600, 150, 1000}, {200, 200, 200});
  Volume(scene, "LandingZone", "Landing", {0, 5, -550}, {80, 10, 400});

  Entity& route = scene.CreateEntity("ApproachRoute");
  auto& circuit = route.AddComponent<WaypointCircuit>();
  int index = 0;
  // Down to the runway, along it, and back round to the start (the route is a closed loop).
  for (glm::vec3 p :
       {glm::vec3(0, 120, -1500), glm::vec3(0, 90, -1250), glm::vec3(0, 45, -1050), glm::vec3(0, 14, -850),
        glm::vec3(0, 4, -650), glm::vec3(0, 3, -300), glm::vec3(0, 3, 500), glm::vec3(0, 120, -1700)}) {
    Entity& waypoint = scene.CreateEntity("Waypoint" + std::to_string(index++), &route);
    waypoint.GetTransform().localPosition = p;
    circuit.waypointList.emplace_back(&waypoint);
  }
  Entity& button = scene.CreateEntity("AutoLandingButton");
  // Spanning z from -1700 to -1200 and heights from 0 to 300, the region takes in the first two
  // approach points, at z = -1500 and -1250.
  Volume(scene, "LandingRegion", "Untagged", {0, 150, -1450}, {600, 300, 500})
      .AddComponent<AutoLandingRegion>()
      .AutoLandingButton = &button;

  Entity& aircraft = BuildTestAircraft(scene);
  // The circuit lives in the scene and not in the aircraft, so the link is made here, after both
  // exist.
  aircraft.GetComponent<WaypointProgressTracker>()->circuit = &circuit;
  scene.CreateEntity("FlightControls").AddComponent<ButtonController>().aeroplaneController =
      aircraft.GetComponent<AeroplaneController>();
  scene.CreateEntity("GameManager").AddComponent<TestGameManager>();
}

FlightTestWorld::Seeded::Seeded(unsigned seed) { SeedFlightRandom(seed); }

// The build callback runs while world_ is being constructed, when physics_ and input_ are still
// empty, so it must work through the scene it is given and not through this object.
FlightTestWorld::FlightTestWorld(std::function<void(Scene&)> build, unsigned seed)
    : seeded_(seed), world_(std::move(build)) {
  physics_ = std::make_unique<PhysicsWorld>(world_.GetRuntime());
  input_ = std::make_unique<InputSystem>(world_.GetRuntime());
}

// Throws with the missing path instead of returning null, so a misspelt name fails with a clear
// message. The cast is needed because the lookup goes through the world's non-const scene.
Entity& FlightTestWorld::Find(std::string_view path) const {
  Entity* e = const_cast<TestWorld&>(world_).GetScene().Find(path);
  if (!e) throw std::runtime_error("the flight test scene has no entity '" + std::string(path) + "'");
  return *e;
}

Entity& FlightTestWorld::Aircraft() const { return Find("Aircraft"); }
// Looked up again on each call, so nothing stale is kept. Find checks the entity but not the
// component: with a custom scene whose aircraft lacks it, this would dereference null.
AeroplaneController& FlightTestWorld::Plane() const {
  return *Aircraft().GetComponent<AeroplaneController>();
}
AeroplaneUserControl4Axis& FlightTestWorld::Pilot() const {
  return *Aircraft().GetComponent<AeroplaneUserControl4Axis>();
}
AeroplaneAiControl& FlightTestWorld::Autopilot() const {
  return *Aircraft().GetComponent<AeroplaneAiControl>();
}
WaypointProgressTracker& FlightTestWorld::Tracker() const {
  return *Aircraft().GetComponent<WaypointProgressTracker>();
}
RigidBody& FlightTestWorld::Body() const { return *Aircraft().GetComponent<RigidBody>(); }
TestGameManager& FlightTestWorld::Game() const {
  return *Find("GameManager").GetComponent<TestGameManager>();
}
TerrainCollider& FlightTestWorld::Terrain() const { return *Find("Terrain").GetComponent<TerrainCollider>(); }

// Only the start point is linked. The double's airPlane stays empty, so a test that needs it has
// to set it.
TestLevelManager& FlightTestWorld::AddLevelManager(const glm::vec3& point) {
  Entity& start = GetScene().CreateEntity("LevelStartPoint");
  start.GetTransform().localPosition = point;
  auto& manager = GetScene().CreateEntity("LevelManager").AddComponent<TestLevelManager>();
  manager.startPoint = &start;
  return manager;
}

TestFreeFlightManager& FlightTestWorld::AddFreeFlightManager(const glm::vec3& point) {
  Entity& spawn = GetScene().CreateEntity("FreeFlyingSpawnPoint");
  spawn.GetTransform().localPosition = point;
  auto& manager = GetScene().CreateEntity("FreeFlyingLevelManager").AddComponent<TestFreeFlightManager>();
  manager.spawnPoint = &spawn;
  return manager;
}

void FlightTestWorld::PlaceFlying(const glm::vec3& position, float headingDegrees, float speed) {
  Transform& t = Aircraft().GetTransform();
  t.SetPosition(position);
  t.SetRotation(Transform::FromEuler({0, headingDegrees, 0}));
  // Must follow the rotation, because Forward is read from the new pose. The spin is cleared next
  // so that none is carried over from earlier flight.
  Body().SetVelocity(t.Forward() * speed);
  Body().SetAngularVelocity(glm::vec3(0.0f));
  Buttons().SetAxis("Speed", 1.0f);
  Buttons().SetAxis("Throttle", 1.0f);
}

}  // namespace sky::test

namespace sky::test {

// Unlike PlaceFlying, the velocity is independent of the nose, so a test can set up sideways or
// backward flow. Gravity and the pilot stay off afterwards; nothing here turns them back on.
FlightDriver& FlightTestWorld::HoldForModelTest(const glm::vec3& position, const glm::vec3& velocity,
                                                const glm::vec3& eulerDegrees) {
  Pilot().SetEnabled(false);
  Transform& t = Aircraft().GetTransform();
  t.SetPosition(position);
  t.SetRotation(Transform::FromEuler(eulerDegrees));
  Body().SetUseGravity(false);
  Body().SetVelocity(velocity);
  Body().SetAngularVelocity(glm::vec3(0.0f));
  Buttons().SetAxis("Speed", 1.0f);
  FlightDriver* driver = Aircraft().GetComponent<FlightDriver>();
  // A driver from an earlier call is reused with the inputs it had. Adding a second one would call
  // Move twice in every physics step.
  return driver ? *driver : Aircraft().AddComponent<FlightDriver>();
}

}  // namespace sky::test
