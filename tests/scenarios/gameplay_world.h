#pragma once
// The real gameplay scene on a headless runtime, driven the way a player drives it: clicks at the
// centre of a button found by its entity path, keys and axes. Every scene of the game is
// registered with the game's systems (physics, input, camera rig, interface), as in the app.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "content/data/world_data.h"
#include "content/demo_pilot.h"
#include "content/level_builder.h"
#include "content/scenes.h"
#include "core/game_constants.h"
#include "flight/aeroplane_controller.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_manager.h"
#include "gameplay/scoring_manager.h"
#include "platform/app/app_options.h"
#include "platform/input/device_input.h"
#include "platform/input/virtual_axes.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"
#include "support/game_random.h"
#include "support/test_world.h"

namespace sky::test {

class GameplayWorld {
public:
  GameplayWorld() {
    Runtime& runtime = world_.GetRuntime();
    runtime.SetService<DeviceInput>(&device_);
    RegisterScenes(runtime, AppOptions{});
  }

  TestWorld& World() { return world_; }
  Runtime& GetRuntime() { return world_.GetRuntime(); }
  PlayerStore& Store() { return world_.Store(); }
  DeviceInput& Device() { return device_; }
  VirtualAxes& Buttons() { return *GetRuntime().Service<VirtualAxes>(); }
  Scene& ActiveScene() { return *GetRuntime().Scenes().ActiveScene(); }
  const std::string& SceneName() { return GetRuntime().Scenes().ActiveName(); }
  double RealTime() { return world_.GetTime().RealTime(); }
  float TimeScale() { return world_.GetTime().TimeScale(); }

  // Stores the choice the menu would and loads the gameplay scene.
  void Fly(int mode, int level) {
    GameConstants::SetModeSelected(mode);
    if (mode == 0) GameConstants::SetLevelSelected(level);
    GetRuntime().Scenes().LoadNow("GamePlay");
    Frames(2);
  }

  // Frames of 1/60 s; pointer and key events queued since the last frame are seen in the next.
  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) world_.StepFrames(1);
  }
  void RealSeconds(double seconds) {
    const double end = RealTime() + seconds - 1e-9;
    while (RealTime() < end) Frames(1);
  }
  bool RunUntil(const std::function<bool()>& done, double maxRealSeconds) {
    return world_.RunUntil(done, maxRealSeconds);
  }

  Entity* Find(const std::string& path) { return ActiveScene().Find(path); }

  // A click where the player would click: press and release at the button's centre, one frame
  // each. Fails the test when the button is missing, hidden or covered by something else.
  void Press(const std::string& path) {
    Entity* entity = Find(path);
    ASSERT_NE(entity, nullptr) << "no entity " << path;
    ASSERT_TRUE(entity->ActiveInTree()) << path << " is not on screen";
    auto* rect = entity->GetComponent<UiRect>();
    ASSERT_NE(rect, nullptr) << path << " has no rectangle";
    ASSERT_TRUE(rect->HasLayout()) << path << " was never laid out";
    const glm::vec2 centre = rect->ScreenBounds().Center();
    Pointer(PointerEvent::Kind::Down, centre);
    Pointer(PointerEvent::Kind::Up, centre);
  }
  void Key(sky::Key key) {
    device_.BeginFrame();
    device_.SetKey(key, true);
    world_.StepFrames(1);
    device_.BeginFrame();
    device_.SetKey(key, false);
    world_.StepFrames(1);
  }

  GameManager& Game() {
    auto gm = GameManager::GetInstance();
    EXPECT_TRUE(gm) << "no game manager in " << SceneName();
    return *gm;
  }
  LevelManager* Level() { return LevelManager::GetInstance().Get(); }
  ScoringManager& Scoring() { return *ScoringManager::GetInstance(); }
  AeroplaneController* Plane() {
    LevelManager* level = Level();
    return level ? level->aeroplaneController.Get() : nullptr;
  }

  // Continue past the objective panel once it shows, skipping the level's dialogue on the way.
  void ContinueObjective() {
    ASSERT_TRUE(RunUntil(
        [&] {
          if (Entity* skip = Find("DialogueBox/Card/Skip"); skip && skip->ActiveInTree()) {
            skip->GetComponent<Button>()->Invoke();
          }
          return Find("ObjectivePanel") && Find("ObjectivePanel")->ActiveSelf();
        },
        10.0));
    Frames(1);
    Press("ObjectivePanel/Card/Continue");
  }
  // Lines `aircraft` up on the runway's approach: 700 m out from its first point, at its height,
  // at approach speed, throttle at 0.8 — where the automatic landing is offered.
  void LineUpOnApproach(Entity& aircraft, const data::RunwayData& runway) {
    const glm::vec3 first = runway.approach[0], second = runway.approach[1];
    glm::vec3 along = second - first;
    along.y = 0.0f;
    along = glm::normalize(along);
    aircraft.GetTransform().SetPosition(first - along * 700.0f);
    aircraft.GetTransform().SetRotation(Transform::LookRotation(along));
    auto* body = aircraft.GetComponent<RigidBody>();
    body->SetVelocity(along * 95.0f);
    body->SetAngularVelocity(glm::vec3(0.0f));
    Buttons().SetAxis("Speed", 0.8f);
  }
  // Puts the flying aircraft 40 m above (x, z), diving steeply at 100 m/s: too late to pull out.
  void DiveAt(float x, float z) {
    Entity& aircraft = Plane()->GetEntity();
    const glm::vec3 at{x, SurfaceHeightAt(x, z) + 40.0f, z};
    const glm::vec3 down = glm::normalize(glm::vec3(0.0f, -1.0f, 0.3f));
    aircraft.GetTransform().SetPosition(at);
    aircraft.GetTransform().SetRotation(glm::quatLookAtLH(down, glm::vec3(0, 0, 1)));
    auto* body = aircraft.GetComponent<RigidBody>();
    body->SetPosition(at);
    body->SetVelocity(down * 100.0f);
  }
  // The automatic pilot takes over the level's aircraft.
  DemoPilot& Autopilot(DemoPilot::Mode mode = DemoPilot::Mode::AutomaticPilot) {
    auto& pilot = ActiveScene().CreateEntity("DemoPilot").AddComponent<DemoPilot>();
    pilot.mode = mode;
    return pilot;
  }

private:
  void Pointer(PointerEvent::Kind kind, glm::vec2 at) {
    device_.BeginFrame();
    device_.PushPointer({kind, 0, at});
    world_.StepFrames(1);
    device_.BeginFrame();
  }

  // Before the world: each scenario draws the same numbers whatever ran before it in the process.
  struct Seeded {
    Seeded() { SeedGameRandom(kTestSeed); }
  } seeded_;
  TestWorld world_;
  DeviceInput device_;
};

// Learner level 2 past its start-in-air period, the aircraft put in level flight north at its
// cruise speed `heightAboveGround` metres over the ground, then left two seconds to settle.
inline Entity& LevelFlight(GameplayWorld& w, float heightAboveGround) {
  w.Fly(0, 1);
  w.ContinueObjective();
  w.RealSeconds(5.0);
  AeroplaneController& plane = *w.Plane();
  const float cruise = plane.ForwardSpeed();
  Entity& aircraft = plane.GetEntity();
  const glm::vec3 north{0.0f, 0.0f, 1.0f};
  const glm::vec3 at{0.0f, SurfaceHeightAt(0.0f, -2500.0f) + heightAboveGround, -2500.0f};
  aircraft.GetTransform().SetPosition(at);
  aircraft.GetTransform().SetRotation(glm::quatLookAtLH(north, glm::vec3(0, 1, 0)));
  auto* body = aircraft.GetComponent<RigidBody>();
  body->SetPosition(at);
  body->SetVelocity(north * cruise);
  body->SetAngularVelocity(glm::vec3(0.0f));
  w.RealSeconds(2.0);
  return aircraft;
}

}  // namespace sky::test
