/*
 * Checks which virtual camera a brain chooses and how it carries the output camera there, by
 * stepping a small world and reading the brain and the output's transform. The cameras stand still
 * at different x positions, so the shown x tells which one is live, or how far a blend has come.
 * Tests about the choice use a cut, which lets the position settle in a single update, while tests
 * about timing blend and pick the clock. After a change the world has to be stepped before the
 * result is read, and a small probe component makes changes inside a physics step.
 */
#include "platform/camera/camera_brain.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/camera/camera_rig_system.h"
#include "platform/camera/virtual_camera.h"
#include "platform/render/camera.h"
#include "support/test_world.h"

namespace sky {
namespace {

// An output camera with a brain, and virtual cameras standing still at given points.
struct RigFixture {
  // The world must come before the rig system, which takes its runtime on construction and is then
  // destroyed ahead of it. The brain and output pointers belong to the scene.
  test::TestWorld world;
  CameraRigSystem rig{world.GetRuntime()};
  CameraBrain* brain = nullptr;
  Camera* output = nullptr;

  RigFixture() {
    Entity& e = world.GetScene().CreateEntity("Main Camera");
    output = &e.AddComponent<Camera>();
    brain = &e.AddComponent<CameraBrain>();
  }
  // A camera added as disabled is switched off before the world is next stepped, so the brain does
  // not get to choose it. The reference stays valid until the camera's entity is destroyed.
  VirtualCamera& Add(const std::string& name, glm::vec3 position, float fov, int priority = 10,
                     bool enabled = true) {
    Entity& e = world.GetScene().CreateEntity(name);
    e.GetTransform().localPosition = position;
    auto& camera = e.AddComponent<VirtualCamera>();
    camera.lens.fieldOfView = fov;
    camera.priority = priority;
    camera.SetEnabled(enabled);
    return camera;
  }
  // Reads the output camera and not a virtual one, so it includes the effect of the blend.
  glm::vec3 Shown() const { return output->GetTransform().Position(); }
};

TEST(CameraBrain, BlendsToANewlyLiveCameraOverTheBlendDurationOnTheChosenClock) {
  struct Case {
    const char* name;
    CameraUpdateMethod method;
    std::function<void(test::TestWorld&, double seconds)> advance;
  };
  const std::vector<Case> cases = {
      {"physics step", CameraUpdateMethod::PhysicsStep,
       [](test::TestWorld& w, double s) {
         // Rounding matters because a duration divided by the step can land just under a whole
         // number, and truncation would then lose a step.
         w.StepPhysicsSteps(static_cast<int>(std::lround(s / Time::kPhysicsStep)));
       }},
      {"after the frame", CameraUpdateMethod::AfterFrame,
       [](test::TestWorld& w, double s) { w.StepFrames(static_cast<int>(std::lround(s * 60.0))); }},
  };
  for (const Case& c : cases) {
    RigFixture f;
    // Two settings pick the clocks, one for placing the camera and one for advancing the blend;
    // each case puts both on the clock it steps.
    f.brain->updateMethod = c.method;
    f.brain->blendUpdateMethod = c.method;
    f.brain->defaultBlend = {CameraBlendDefinition::Style::EaseInOut, 1.0f};
    f.Add("A", {0, 0, 0}, 40.0f);
    VirtualCamera& b = f.Add("B", {100, 0, 0}, 80.0f, 10, false);
    // Makes A live first, so that enabling B starts a blend between two cameras. The first camera
    // is shown in place and is not blended to.
    c.advance(f.world, 0.2);
    EXPECT_NEAR(f.Shown().x, 0.0f, 1e-3f) << c.name;
    EXPECT_NEAR(f.output->fieldOfView, 40.0f, 1e-3f) << c.name;

    b.SetEnabled(true);  // same priority, more recent: B goes live
    c.advance(f.world, 0.5);
    EXPECT_TRUE(f.brain->IsBlending()) << c.name;
    // During a blend the incoming camera already counts as the active one, although the output is
    // still on its way.
    EXPECT_EQ(f.brain->ActiveVirtualCamera(), &b) << c.name;
    EXPECT_NEAR(f.brain->BlendProgress(), 0.5f, 0.03f) << c.name;
    // The curve is symmetric, so half the time gives half the way: x = 50 between 0 and 100, and a
    // field of view of 60 between 40 and 80.
    EXPECT_NEAR(f.Shown().x, 50.0f, 4.0f) << c.name << ": halfway through an ease-in-out is halfway there";
    EXPECT_NEAR(f.output->fieldOfView, 60.0f, 2.0f) << c.name;

    // Together with the 0.5 s above this makes 1.05 s, just past the one-second blend.
    c.advance(f.world, 0.55);
    EXPECT_FALSE(f.brain->IsBlending()) << c.name;
    EXPECT_NEAR(f.Shown().x, 100.0f, 1e-3f) << c.name;
    EXPECT_NEAR(f.output->fieldOfView, 80.0f, 1e-3f) << c.name;
  }
}

TEST(CameraBrain, AFixedStepBlendStandsStillWhileNoPhysicsStepRuns) {
  RigFixture f;
  f.brain->updateMethod = CameraUpdateMethod::PhysicsStep;
  f.brain->blendUpdateMethod = CameraUpdateMethod::PhysicsStep;
  f.Add("A", {0, 0, 0}, 60.0f);
  VirtualCamera& b = f.Add("B", {10, 0, 0}, 60.0f, 10, false);
  // A has to be live before B is enabled, or B would be the first choice and there would be no
  // blend to watch.
  f.world.StepPhysicsSteps(2);
  b.SetEnabled(true);
  f.world.StepPhysicsSteps(10);
  const float progress = f.brain->BlendProgress();
  f.world.GetTime().SetTimeScale(0.0f);  // paused: frames go on, physics steps do not
  f.world.StepFrames(30);
  // Exact equality, because not one of the 30 frames may advance the blend, even slightly.
  EXPECT_EQ(f.brain->BlendProgress(), progress);
  f.world.GetTime().SetTimeScale(1.0f);
  // The blend goes on from where it stood. It must last longer than the 20 physics steps run in
  // all, or the progress could have reached its end before the pause.
  f.world.StepPhysicsSteps(10);
  EXPECT_GT(f.brain->BlendProgress(), progress);
}

TEST(CameraBrain, TheLiveCameraIsTheHighestPriorityThenTheMostRecentlyEnabled) {
  struct Case {
    const char* name;
    std::vector<int> priorities;   // cameras 0.. in creation order
    std::vector<int> enableOrder;  // indices, enabled one after the other
    int expectedLive;
  };
  // In the third case all are equal and the order is 2, 0, 1, so camera 1 wins as the last
  // enabled. In the fourth, 0 is enabled, then 1, then 0 again, which puts 0 back in front.
  const std::vector<Case> cases = {
      {"higher priority wins", {10, 20, 15}, {0, 1, 2}, 1},
      {"higher priority wins even when enabled first", {30, 10, 10}, {0, 1, 2}, 0},
      {"among equals the last enabled wins", {10, 10, 10}, {2, 0, 1}, 1},
      {"re-enabling makes a camera the most recent", {10, 10}, {0, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    RigFixture f;
    f.brain->defaultBlend.style = CameraBlendDefinition::Style::Cut;
    std::vector<VirtualCamera*> cameras;
    // The cameras are created disabled, so the enable order alone decides which is most recent.
    // Each stands at x equal to its index, which lets the shown position name the camera.
    for (std::size_t i = 0; i < c.priorities.size(); ++i) {
      cameras.push_back(
          &f.Add(std::to_string(i), {static_cast<float>(i), 0, 0}, 60.0f, c.priorities[i], false));
    }
    for (int index : c.enableOrder) {
      // Switching off first gives a camera that is already on a real off-to-on change, which the
      // re-enabling case depends on.
      cameras[static_cast<std::size_t>(index)]->SetEnabled(false);
      cameras[static_cast<std::size_t>(index)]->SetEnabled(true);
      f.world.StepFrames(1);
    }
    EXPECT_EQ(f.brain->ActiveVirtualCamera(), cameras[static_cast<std::size_t>(c.expectedLive)]) << c.name;
    EXPECT_NEAR(f.Shown().x, static_cast<float>(c.expectedLive), 1e-4f)
        << c.name << ": a cut shows it at once";
  }
}

TEST(CameraBrain, DisablingTheLiveCameraFallsBackToTheNextAndNoCameraLeavesTheOutputAlone) {
  RigFixture f;
  f.brain->defaultBlend.style = CameraBlendDefinition::Style::Cut;
  VirtualCamera& low = f.Add("Low", {1, 0, 0}, 60.0f, 5);
  VirtualCamera& high = f.Add("High", {2, 0, 0}, 60.0f, 50);
  f.world.StepFrames(1);
  EXPECT_EQ(f.brain->ActiveVirtualCamera(), &high);
  // Switching off the whole entity must take a camera out of the choice just as disabling the
  // component does; the second camera below uses the other way.
  high.GetEntity().SetActive(false);
  f.world.StepFrames(1);
  EXPECT_EQ(f.brain->ActiveVirtualCamera(), &low);
  low.SetEnabled(false);
  f.world.StepFrames(1);
  EXPECT_EQ(f.brain->ActiveVirtualCamera(), nullptr);
  // With no live camera the output keeps the last position it was given, x = 1 from the low
  // camera, and does not return to the origin.
  EXPECT_NEAR(f.Shown().x, 1.0f, 1e-4f);
}

// Makes a change inside a physics step, before the rig's update of that step, and notes what the
// brain shows when the step is over.
class ChangeInStep : public Component {
public:
  // Runs once: it is cleared after the call, so later steps leave the cameras alone.
  std::function<void()> change;
  Ref<CameraBrain> brain;
  std::string liveAfterStep;  // the live camera's object, "" for none
  // No camera in the test stands at x = -1, so a reading that was never taken cannot pass for a
  // real position.
  float shownAfterStep = -1.0f;

  void OnPhysicsStep() override {
    if (!change) return;
    change();
    change = nullptr;
    noted_ = false;
  }
  // Takes one reading, in the first frame callback after the change. If the brain caught up only
  // in a later step, this would still hold the old camera.
  void OnFrame() override {
    if (noted_) return;
    const VirtualCameraBase* live = brain->ActiveVirtualCamera();
    liveAfterStep = live ? live->GetEntity().Name() : "";
    shownAfterStep = brain->GetTransform().Position().x;
    noted_ = true;
  }

private:
  // Starts as true so that nothing is recorded until a change has been made.
  bool noted_ = true;
};

TEST(CameraBrain, AChangeToTheCamerasTakesEffectInTheStepItHappensIn) {
  // A (priority 20) is live over B (10); C (10) is off. Each x is the camera's position.
  struct Cameras {
    VirtualCamera *a, *b, *c;
  };
  struct Case {
    const char* name;
    std::function<void(Cameras&, RigFixture&)> change;
    std::string expected;  // the object of the camera live after the step
  };
  // Raising B to 20 ties it with A, and B wins because it was enabled later. Lowering A to 5 puts
  // it below B's 10. C at 99 changes nothing while it is off, so priority counts only among
  // enabled cameras.
  const std::vector<Case> cases = {
      {"another raised above the live one", [](Cameras& c, RigFixture&) { c.b->priority = 30; }, "B"},
      {"another raised to a tie (the more recently enabled wins)",
       [](Cameras& c, RigFixture&) { c.b->priority = 20; }, "B"},
      {"the live one lowered", [](Cameras& c, RigFixture&) { c.a->priority = 5; }, "B"},
      {"a camera that is off raised: it stays off", [](Cameras& c, RigFixture&) { c.c->priority = 99; }, "A"},
      {"a camera enabled with a higher priority",
       [](Cameras& c, RigFixture&) {
         c.c->priority = 30;
         c.c->SetEnabled(true);
       },
       "C"},
      {"a camera added",
       [](Cameras&, RigFixture& f) {
         f.Add("N", {30, 0, 0}, 60.0f, 40);
       },
       "N"},
      {"the live one disabled", [](Cameras& c, RigFixture&) { c.a->SetEnabled(false); }, "B"},
      {"the live one's object switched off",
       [](Cameras& c, RigFixture&) { c.a->GetEntity().SetActive(false); }, "B"},
      {"the live one destroyed",
       [](Cameras& c, RigFixture& f) { f.world.GetRuntime().Destroy(c.a->GetEntity()); }, "B"},
  };
  for (const Case& c : cases) {
    RigFixture f;
    f.brain->updateMethod = CameraUpdateMethod::PhysicsStep;
    f.brain->blendUpdateMethod = CameraUpdateMethod::PhysicsStep;
    f.brain->defaultBlend.style = CameraBlendDefinition::Style::Cut;
    Cameras cameras{&f.Add("A", {0, 0, 0}, 60.0f, 20), &f.Add("B", {10, 0, 0}, 60.0f, 10),
                    &f.Add("C", {20, 0, 0}, 60.0f, 10, false)};
    auto& probe = f.world.GetScene().CreateEntity("Director").AddComponent<ChangeInStep>();
    probe.brain = f.brain;
    f.world.StepPhysicsSteps(3);  // the choice has been made and kept a few times
    // The cases are only meaningful if A is live beforehand, so the test stops here when it is
    // not.
    ASSERT_EQ(f.brain->ActiveVirtualCamera(), cameras.a) << c.name;

    // The lambda captures by reference and runs inside the next step, while the case, the cameras
    // and the fixture are all still in scope.
    probe.change = [&] { c.change(cameras, f); };
    f.world.StepPhysicsSteps(1);
    EXPECT_EQ(probe.liveAfterStep, c.expected) << c.name;
    // Maps each camera's object name to its x, so the check covers what the output shows as well
    // as which camera the brain reports.
    const std::map<std::string, float> positions{{"A", 0.0f}, {"B", 10.0f}, {"C", 20.0f}, {"N", 30.0f}};
    EXPECT_NEAR(probe.shownAfterStep, positions.at(c.expected), 1e-4f)
        << c.name << ": a cut shows it at once";
  }
}

}  // namespace
}  // namespace sky
