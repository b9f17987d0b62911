// The aircraft's third camera view and its broken wings, on the real gameplay scene.
#include <glm/gtc/quaternion.hpp>

#include "camera/dolly_zoom.h"
#include "camera/follow_camera.h"
#include "camera/shake_effect.h"
#include "content/world_builder.h"
#include "flight/damaged_wing.h"
#include "gameplay_world.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera_base.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"

namespace sky::test {
namespace {

Entity* Descendant(Entity& root, const std::string& name) {
  for (Entity* child : root.Children()) {
    if (child->Name() == name) return child;
    if (Entity* found = Descendant(*child, name)) return found;
  }
  return nullptr;
}

// The aircraft of the first learner level, flying on the chase camera since play started.
Entity& FiveSecondsIntoTheFirstLevel(GameplayWorld& w) {
  w.Fly(0, 1);
  w.ContinueObjective();
  w.RealSeconds(5.0);
  return w.Plane()->GetEntity();
}

TEST(AircraftViewsScenarioTest, TheThirdCameraFollowsBehindAndAboveAndHoldsTheAircraftsSizeOnScreen) {
  GameplayWorld w;
  Entity& aircraft = FiveSecondsIntoTheFirstLevel(w);
  Entity* follow = aircraft.FindChild("FollowCamera");
  ASSERT_NE(follow, nullptr);
  EXPECT_FALSE(follow->ActiveSelf()) << "a flight starts on the chase camera";
  w.Press("HUD/Controls/Buttons/Camera");
  w.Press("HUD/Controls/Buttons/Camera");
  w.RealSeconds(3.0);
  auto* brain = w.GetRuntime().FindFirst<CameraBrain>();
  ASSERT_NE(brain, nullptr);
  ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_EQ(&brain->ActiveVirtualCamera()->GetEntity(), follow) << "CAMERA twice: the follow view";

  const FollowCamera& rig = *follow->GetComponent<FollowCamera>();
  const glm::vec3 plane = aircraft.GetTransform().Position();
  const glm::vec3 camera = follow->GetTransform().Position();
  const glm::vec3 nose = aircraft.GetTransform().Forward();
  EXPECT_GT(glm::dot(plane - camera, nose), 0.5f * rig.viewDistance) << "behind the aircraft";
  EXPECT_NEAR(camera.y - plane.y, rig.viewHeightPos, 0.5f * rig.viewHeightPos) << "above it, along world up";
  EXPECT_GT(glm::dot(follow->GetTransform().Forward(), glm::normalize(plane - camera)), 0.99f)
      << "looking at it";
  const DollyZoom& zoom = *follow->GetComponent<DollyZoom>();
  EXPECT_NEAR(zoom.ComputeFrustumHeight(glm::distance(camera, plane)), zoom.initialFrustumHeight,
              0.02f * zoom.initialFrustumHeight)
      << "the view's height at the aircraft stays what it was when the view first came on";

  w.Press("HUD/Controls/Buttons/Camera");
  w.Frames(2);
  EXPECT_FALSE(follow->ActiveSelf()) << "and round to the chase camera again";
}

TEST(AircraftViewsScenarioTest, ACameraSwitchedOnOrRankedHigherMidFlightIsLiveInTheNextFrame) {
  GameplayWorld w;
  Entity& aircraft = FiveSecondsIntoTheFirstLevel(w);
  auto* brain = w.GetRuntime().FindFirst<CameraBrain>();
  ASSERT_NE(brain, nullptr);
  const auto liveObject = [brain] {
    const VirtualCameraBase* live = brain->ActiveVirtualCamera();
    return live ? &live->GetEntity() : nullptr;
  };
  for (const char* view : {"CockpitCamera", "FollowCamera", "ChaseCamera"}) {
    w.Press("HUD/Controls/Buttons/Camera");  // its last frame is the one the click lands in
    EXPECT_EQ(liveObject(), aircraft.FindChild(view)) << view;
  }

  // The overview of the airfield stays on below the aircraft's cameras all flight.
  Entity* overview = w.Find("OverviewCamera");
  ASSERT_NE(overview, nullptr);
  auto* rig = overview->GetComponent<VirtualCameraBase>();
  rig->priority = 50;
  w.Frames(1);
  EXPECT_EQ(liveObject(), overview) << "ranked above the chase camera";
  rig->priority = 0;
  w.Frames(1);
  EXPECT_EQ(liveObject(), aircraft.FindChild("ChaseCamera")) << "ranked below it again";
}

TEST(AircraftViewsScenarioTest, ADestroyedAircraftShakesItsCameraAndItsWingsBreakOffSmokingAndSpinning) {
  GameplayWorld w;
  Entity& aircraft = FiveSecondsIntoTheFirstLevel(w);
  Entity* left = Descendant(aircraft, "wing_left");
  Entity* right = Descendant(aircraft, "wing_right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  for (Entity* wing : {left, right}) {
    EXPECT_FALSE(wing->GetComponent<DamagedWing>()->Enabled()) << "whole wings do nothing";
    EXPECT_FALSE(wing->FindChild("DamageSmoke")->GetComponent<ParticleEffect>()->IsEmitting());
  }
  // Straight down onto land from 40 m at 100 m/s.
  w.DiveAt(-1500.0f, -550.0f);
  Entity* chase = aircraft.FindChild("ChaseCamera");
  ASSERT_TRUE(w.RunUntil([&] { return w.Plane()->isAirplaneDestroyed; }, 10.0));
  // The chase camera, left behind where it was, shakes with the blast and then holds still.
  w.Frames(1);
  auto* shake = chase->GetComponent<ShakeEffect>();
  EXPECT_TRUE(shake->isShaking);
  const glm::vec3 atCrash = chase->GetTransform().Position();
  // The push goes on every frame while a wing tumbles: it spins about the world's up axis. A
  // broken wing also tumbles from the blast, so one frame's spin says little: the spin about up,
  // averaged over the second half second, must go the way the wing is pushed (left one way, right
  // the other) and be well clear of what the tumble alone gives.
  w.RealSeconds(0.5);
  glm::vec2 spin{0.0f};
  int frames = 0;
  for (const double end = w.RealTime() + 0.5 - 1e-9; w.RealTime() < end; ++frames) {
    w.Frames(1);
    spin += glm::vec2(left->GetComponent<RigidBody>()->AngularVelocity().y,
                      right->GetComponent<RigidBody>()->AngularVelocity().y);
  }
  spin /= float(frames);
  const float pushed = 0.5f * left->GetComponent<RigidBody>()->MaxAngularVelocity();
  EXPECT_LT(spin.x, -pushed) << "the left wing spins one way";
  EXPECT_GT(spin.y, pushed) << "and the right wing the other";
  for (Entity* wing : {left, right}) {
    SCOPED_TRACE(wing->Name());
    EXPECT_EQ(wing->Parent(), nullptr) << "broken off";
    EXPECT_TRUE(wing->GetComponent<DamagedWing>()->Enabled());
    EXPECT_TRUE(wing->FindChild("DamageSmoke")->GetComponent<ParticleEffect>()->IsEmitting());
  }
  w.RealSeconds(0.5);
  EXPECT_FALSE(shake->isShaking);
  const glm::vec3 shaken = chase->GetTransform().Position();
  EXPECT_GT(glm::distance(shaken, atCrash), 0.01f) << "the shake moved it";
  // Once down, a wing is pushed no more and comes to rest, still smoking.
  w.RealSeconds(8.0);
  EXPECT_EQ(chase->GetTransform().Position(), shaken) << "the camera stays where the shake left it";
  for (Entity* wing : {left, right}) {
    SCOPED_TRACE(wing->Name());
    EXPECT_FALSE(wing->GetComponent<DamagedWing>()->isWingDamaged) << "landed";
    EXPECT_LT(glm::length(wing->GetComponent<RigidBody>()->AngularVelocity()), 0.5f);
    EXPECT_TRUE(wing->FindChild("DamageSmoke")->GetComponent<ParticleEffect>()->IsEmitting());
  }
}

}  // namespace
}  // namespace sky::test
