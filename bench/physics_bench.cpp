// One physics step of N flying aircraft, N = 1, 10, 100, 1000: the runtime (frame loop, flight
// model, input axes, physics world with its syncing, drag and contact pass) against raw Bullet
// doing the same physics work for the same N bodies (the same force and torque calls, the same
// velocity and rotation writes, the drag rule and one downward ray test per body per step). The
// ratio is the runtime's own overhead. Both use the same shapes, the same swept-sphere continuous
// collision and the same collision filtering. Each round runs both in turn (alternating which goes first)
// so drift in the machine's speed lands on both, from fresh worlds each round so that every round
// flies the same stretch over the terrain. The runtime runs frames of five physics steps,
// so the frame loop's own work outside the physics step is spread thin; the cost with one step per
// frame is printed beside it.
//
// Baselines: raw Bullet doing the same work (physics_ratio_N, per round), the runtime itself at
// N = 10 (physics_per_aircraft_spread: the per-aircraft cost must not grow with N), and raw
// Bullet bodies only hovering, with no rays and no flight model (printed beside
// aircraft_step_us_1000, the cost of one whole aircraft step at N = 1000 against a budget).
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_report.h"
#include "flight/aeroplane_controller.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/runtime.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;
constexpr int kTerrainSamples = 65;
constexpr float kTerrainSize = 8192.0f;
constexpr int kWarmSteps = 20;

float TerrainHeight(int x, int z) { return 20.0f * std::sin(x * 0.3f) * std::cos(z * 0.2f); }

// Aircraft on a grid, 40 units apart, high over the terrain and flying north.
glm::vec3 Slot(int i, int n) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  return {(i % side) * 40.0f - side * 20.0f, 400.0f + (i % 7) * 5.0f, (i / side) * 40.0f - side * 20.0f};
}

// ---- the runtime ----

class RuntimeWorld {
public:
  explicit RuntimeWorld(int n) {
    runtime_ = std::make_unique<sky::Runtime>(clock_);
    runtime_->Scenes().Register("Bench", [n](sky::Scene& scene) {
      sky::TerrainDesc ground{
          .columns = kTerrainSamples, .rows = kTerrainSamples, .size = {kTerrainSize, kTerrainSize}};
      for (int z = 0; z < kTerrainSamples; ++z)
        for (int x = 0; x < kTerrainSamples; ++x) ground.heights.push_back(TerrainHeight(x, z));
      sky::Entity& terrain = scene.CreateEntity("Terrain");
      terrain.GetTransform().localPosition = {-kTerrainSize / 2, 0, -kTerrainSize / 2};
      terrain.AddComponent<sky::TerrainCollider>(ground);
      for (int i = 0; i < n; ++i) {
        sky::Entity& root = scene.CreateEntity("Aircraft");
        root.SetLayer(sky::kIgnoreRaycastLayer);
        root.GetTransform().localPosition = Slot(i, n);
        root.AddComponent<sky::BoxCollider>(sky::BoxColliderDesc{.size = {12, 2, 10}});
        root.AddComponent<sky::RigidBody>(
                sky::RigidBodyDesc{.mass = 1.0f, .drag = 0.1f, .angularDrag = 0.05f})
            .SetVelocity({0, 0, 120});
        sky::Entity& camera = scene.CreateEntity("Camera", &root);
        auto& plane = root.AddComponent<sky::AeroplaneController>();
        plane.Cameras = {&camera};
        plane.justThrottle = true;  // flies itself: one Move per step
      }
    });
    runtime_->Scenes().LoadNow("Bench");
    physics_ = std::make_unique<sky::PhysicsWorld>(*runtime_);
    input_ = std::make_unique<sky::InputSystem>(*runtime_);
    input_->Buttons().SetAxis("Speed", 1.0f);
  }
  ~RuntimeWorld() {
    input_.reset();
    physics_.reset();
    runtime_.reset();
  }
  // Physics steps in frames of kStepsPerFrame steps; Step() is one step's share of a frame.
  void Step() {
    if (++stepInFrame_ < stepsPerFrame_) return;
    stepInFrame_ = 0;
    clock_.Advance(kStep * stepsPerFrame_);
    runtime_->RunFrame();
  }
  void SetStepsPerFrame(int steps) {
    stepsPerFrame_ = steps;
    stepInFrame_ = 0;
  }

private:
  int stepsPerFrame_ = 1;
  int stepInFrame_ = 0;
  sky::VirtualClock clock_;
  std::unique_ptr<sky::Runtime> runtime_;
  std::unique_ptr<sky::PhysicsWorld> physics_;
  std::unique_ptr<sky::InputSystem> input_;
};

// ---- raw Bullet ----

class RawBulletWorld {
public:
  // hover: each body only holds itself up against gravity (no rays, no flight-model calls).
  explicit RawBulletWorld(int n, bool hover = false)
      : hover_(hover), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    for (int z = 0; z < kTerrainSamples; ++z)
      for (int x = 0; x < kTerrainSamples; ++x) heights_.push_back(TerrainHeight(x, z));
    const auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    terrainShape_ = std::make_unique<btHeightfieldTerrainShape>(
        kTerrainSamples, kTerrainSamples, heights_.data(), 1.0f, *lo, *hi, 1, PHY_FLOAT, false);
    const float cell = kTerrainSize / (kTerrainSamples - 1);
    terrainShape_->setLocalScaling(btVector3(cell, 1, cell));
    terrain_.setCollisionShape(terrainShape_.get());
    terrain_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f * (*lo + *hi), 0)));
    world_.addCollisionObject(&terrain_, 2, 1);

    box_ = std::make_unique<btBoxShape>(btVector3(6, 1, 5));
    compound_ = std::make_unique<btCompoundShape>(false, 1);
    compound_->addChildShape(btTransform::getIdentity(), box_.get());
    btVector3 inertia;
    compound_->calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < n; ++i) {
      const glm::vec3 p = Slot(i, n);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound_.get(), inertia);
      info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
      auto body = std::make_unique<btRigidBody>(info);
      body->setDamping(0, 0);
      body->forceActivationState(DISABLE_DEACTIVATION);
      // The same swept-sphere continuous collision the runtime gives a body of this size.
      body->setCcdMotionThreshold(1.0f);
      body->setCcdSweptSphereRadius(0.8f);
      body->setLinearVelocity(btVector3(0, 0, 120));
      world_.addRigidBody(body.get(), 1, 3);
      bodies_.push_back(std::move(body));
    }
  }
  ~RawBulletWorld() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
    world_.removeCollisionObject(&terrain_);
  }

  // The same calls the flight model makes on each body, then the step and the drag rule.
  void Step() {
    if (hover_) {
      for (auto& body : bodies_) body->applyCentralForce(btVector3(0, 9.81f, 0));
      world_.stepSimulation(kStep, 0, kStep);
      return;
    }
    for (auto& body : bodies_) {
      btTransform pose = body->getWorldTransform();
      const btVector3 forward = pose.getBasis().getColumn(2);
      const btVector3 up = pose.getBasis().getColumn(1);
      const btVector3 right = pose.getBasis().getColumn(0);
      const btVector3 velocity = body->getLinearVelocity();
      const float forwardSpeed = std::max(0.0f, velocity.dot(forward));
      body->setLinearVelocity(velocity.lerp(forward * forwardSpeed, 0.01f));
      pose.setRotation(pose.getRotation().slerp(pose.getRotation(), 0.0004f));
      body->setWorldTransform(pose);
      // About the weight in lift, and a torque that holds the attitude, so the bodies fly on level.
      const btVector3 lift = velocity.cross(right).normalized() * 9.81f;
      body->applyCentralForce(forward * 40.0f + lift);
      body->applyTorque(-body->getAngularVelocity() * 0.5f + up * 0.0f);
      const btVector3 from = pose.getOrigin() + btVector3(0, 1, 0);
      const btVector3 to = from - btVector3(0, 5000, 0);
      btCollisionWorld::ClosestRayResultCallback ray(from, to);
      ray.m_collisionFilterGroup = 1;  // the ground only, as the altitude ray skips the aircraft
      ray.m_collisionFilterMask = 2;
      world_.rayTest(from, to, ray);
      benchmark::DoNotOptimize(ray.m_closestHitFraction);
    }
    world_.stepSimulation(kStep, 0, kStep);
    for (auto& body : bodies_) {
      body->setLinearVelocity(body->getLinearVelocity() / (1.0f + 0.22f * kStep));
      body->setAngularVelocity(body->getAngularVelocity() / (1.0f + 6.0f * kStep));
    }
  }

private:
  bool hover_ = false;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<float> heights_;
  std::unique_ptr<btHeightfieldTerrainShape> terrainShape_;
  btCollisionObject terrain_;
  std::unique_ptr<btBoxShape> box_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

template <class World>
double MicrosecondsPerStep(World& world, int steps) {
  const auto start = Clock::now();
  for (int i = 0; i < steps; ++i) world.Step();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / steps;
}

struct Figure {
  int n;
  double runtimeUs;  // per step, in frames of kStepsPerFrame steps (median round)
  double rawUs;
  double oneStepFrameUs;              // per step, one step per frame (the frame loop's own cost included)
  double hoverUs;                     // raw Bullet bodies only hovering
  std::vector<double> ratios;         // runtime / raw, per round
  std::vector<double> oneStepRatios;  // one step per frame / raw, per round
};

// Frames of this many steps spread the frame loop's own work (which is not part of a physics
// step) thin, so the figure is the physics step's.
constexpr int kStepsPerFrame = 5;

// Each round builds both worlds afresh and times kRoundSteps steps of each (alternating which goes
// first), so the aircraft stay over the terrain and every round measures the same flight.
constexpr int kRoundSteps = 400;

Figure Measure(int n) {
  const int rounds = std::clamp(4000 / n, 7, 101);
  std::vector<double> runtimeRounds, rawRounds, oneStepRounds, hoverRounds;
  Figure figure{.n = n};
  for (int round = 0; round < rounds; ++round) {
    RuntimeWorld runtime(n);
    RawBulletWorld raw(n);
    RawBulletWorld hover(n, true);
    for (int i = 0; i < kWarmSteps; ++i) {
      runtime.Step();
      raw.Step();
      hover.Step();
    }
    runtime.SetStepsPerFrame(kStepsPerFrame);
    double runtimeUs = 0.0, rawUs = 0.0, hoverUs = 0.0, oneStepUs = 0.0;
    const auto timeRuntime = [&] {
      runtimeUs = MicrosecondsPerStep(runtime, kRoundSteps);
      runtime.SetStepsPerFrame(1);
      oneStepUs = MicrosecondsPerStep(runtime, kRoundSteps / 4);
      runtime.SetStepsPerFrame(kStepsPerFrame);
    };
    const auto timeRaw = [&] {
      rawUs = MicrosecondsPerStep(raw, kRoundSteps);
      hoverUs = MicrosecondsPerStep(hover, kRoundSteps);
    };
    if (round % 2 == 0) {
      timeRuntime();
      timeRaw();
    } else {
      timeRaw();
      timeRuntime();
    }
    runtimeRounds.push_back(runtimeUs);
    rawRounds.push_back(rawUs);
    hoverRounds.push_back(hoverUs);
    oneStepRounds.push_back(oneStepUs);
    figure.ratios.push_back(runtimeUs / rawUs);
    figure.oneStepRatios.push_back(oneStepUs / rawUs);
  }
  // The median round of each, so disturbed rounds do not decide.
  figure.runtimeUs = sky::bench::Median(runtimeRounds);
  figure.rawUs = sky::bench::Median(rawRounds);
  figure.oneStepFrameUs = sky::bench::Median(oneStepRounds);
  figure.hoverUs = sky::bench::Median(hoverRounds);
  return figure;
}

// The runtime's cost per aircraft at N = 1000 over that at N = 10, the two timed in turn in each
// round.
std::vector<double> PerAircraftSpread(int rounds) {
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    RuntimeWorld small(10), large(1000);
    for (int i = 0; i < kWarmSteps; ++i) small.Step(), large.Step();
    small.SetStepsPerFrame(kStepsPerFrame);
    large.SetStepsPerFrame(kStepsPerFrame);
    double smallUs = 0.0, largeUs = 0.0;
    if (round % 2 == 0) {
      smallUs = MicrosecondsPerStep(small, kRoundSteps);
      largeUs = MicrosecondsPerStep(large, kRoundSteps);
    } else {
      largeUs = MicrosecondsPerStep(large, kRoundSteps);
      smallUs = MicrosecondsPerStep(small, kRoundSteps);
    }
    ratios.push_back((largeUs / 1000.0) / (smallUs / 10.0));
  }
  return ratios;
}

}  // namespace

int main(int argc, char** argv) {
  // "physics_bench profile N": only the runtime side, for a profiler.
  if (argc == 3 && std::string(argv[1]) == "profile") {
    RuntimeWorld runtime(std::atoi(argv[2]));
    runtime.SetStepsPerFrame(kStepsPerFrame);
    for (int i = 0; i < 200000 / std::atoi(argv[2]); ++i) runtime.Step();
    return 0;
  }
  if (argc == 3 && std::string(argv[1]) == "profile-raw") {
    RawBulletWorld raw(std::atoi(argv[2]));
    for (int i = 0; i < 2000; ++i) raw.Step();
    return 0;
  }
  std::vector<Figure> figures;
  for (int n : {1, 10, 100, 1000}) {
    figures.push_back(Measure(n));
    const Figure& f = figures.back();
    std::printf(
        "N = %4d: runtime %9.2f us/step (%6.3f us/aircraft), raw Bullet %9.2f us/step, hovering raw "
        "Bullet %9.2f us/step; one step per frame %9.2f us\n",
        f.n, f.runtimeUs, f.runtimeUs / f.n, f.rawUs, f.hoverUs, f.oneStepFrameUs);
    sky::bench::PrintSpread("physics_ratio_" + std::to_string(f.n) + " rounds", f.ratios, 1.0, 3);
    sky::bench::PrintSpread("physics_one_step_ratio_" + std::to_string(f.n) + " rounds", f.oneStepRatios, 1.0,
                            3);
  }
  const std::vector<double> spread = PerAircraftSpread(7);
  sky::bench::PrintSpread("physics_per_aircraft_spread rounds", spread, 1.0, 3);
  const Figure& large = figures[3];
  std::printf("aircraft step at N = 1000: %.3f us, raw Bullet hovering body %.3f us\n",
              large.runtimeUs / 1000.0, large.hoverUs / 1000.0);
  for (const Figure& f : figures) {
    sky::bench::Target("physics_ratio_" + std::to_string(f.n), sky::bench::Median(f.ratios), 3, "<= 1.5");
  }
  // With one step per frame the frame loop's own work is all on the step: still bounded.
  sky::bench::Target("physics_one_step_ratio_100", sky::bench::Median(figures[2].oneStepRatios), 3, "<= 2");
  sky::bench::Target("physics_per_aircraft_spread", sky::bench::Median(spread), 3, "<= 2");
  sky::bench::Target("aircraft_step_us_1000", large.runtimeUs / 1000.0, 3, "<= 1.0");
  return 0;
}
