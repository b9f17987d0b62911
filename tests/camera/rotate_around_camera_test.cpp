// The hangar's orbit heading and distance, and the self-computed orbit with its slide panel.

#include "camera/rotate_around_camera.h"

#include <gtest/gtest.h>

#include "camera/rg_rotate_around.h"
#include "camera/slide_panel.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace sky {
namespace {

// Checks two ways of circling a target. RotateAroundCamera steers a FreeLookCamera through its
// heading axis and middle orbit radius, while RG_RotateAround works out its own angles and
// distance and moves its own transform. The fixtures build a world with the components in it, and
// the tests set an input axis or request a distance, step game time and read back the result.
// SlidePanel joins the second camera through its IsDrag flag, which switches between automatic
// turning and turning by the control. Each fixture declares the world before the input system,
// which is constructed from the world's runtime.
struct Orbit {
  Orbit() {
    Entity& rig = world.GetScene().CreateEntity("Rig");
    freeLook = &rig.AddComponent<FreeLookCamera>();
    freeLook->orbits[1].radius = 10.0f;
    orbit = &rig.AddComponent<RotateAroundCamera>();
  }
  test::TestWorld world;
  InputSystem input{world.GetRuntime()};
  FreeLookCamera* freeLook = nullptr;
  RotateAroundCamera* orbit = nullptr;
};

TEST(HangarOrbit, TheHeadingFollowsTheControlAndGlidesBackWhenReleased) {
  Orbit o;
  o.input.Buttons().SetAxis("Horizontal", 1.0f);
  // Ten seconds let the glide settle, and would also expose a heading that kept adding up while
  // the control is held.
  o.world.StepGameSeconds(10.0);
  EXPECT_NEAR(o.freeLook->xAxis.value, 0.5f * 2.0f, 1e-3)
      << "held: the rest heading times the sensitivity, not growing";
  o.input.Buttons().SetAxis("Horizontal", -1.0f);
  o.world.StepGameSeconds(10.0);
  EXPECT_NEAR(o.freeLook->xAxis.value, -1.0f, 1e-3);
  o.input.Buttons().SetAxis("Horizontal", 0.0f);
  o.world.StepGameSeconds(0.5);
  // A sample strictly between the held and the rest heading shows a glide rather than a jump.
  const float halfway = o.freeLook->xAxis.value;
  EXPECT_GT(halfway, -1.0f);
  EXPECT_LT(halfway, 0.5f);
  o.world.StepGameSeconds(10.0);
  EXPECT_NEAR(o.freeLook->xAxis.value, 0.5f, 1e-3);
}

TEST(HangarOrbit, TheDurationGrowsWithTheChangeUpToOneUnit) {
  Orbit o;
  o.orbit->minLerpDuration = 0.1f;
  o.orbit->maxLerpDuration = 0.5f;
  struct Case {
    float to;
    float duration;
  };
  // The radius starts at 10, so 10.5 is a change of 0.5 and takes 0.1 + 0.5 * (0.5 - 0.1) = 0.3 s.
  // Direction does not matter: 9.25 is a change of 0.75 and takes 0.4 s. From one unit on the
  // maximum applies.
  for (const Case& c :
       {Case{10.0f, 0.1f}, Case{10.5f, 0.3f}, Case{9.25f, 0.4f}, Case{11.0f, 0.5f}, Case{40.0f, 0.5f}}) {
    EXPECT_NEAR(o.orbit->TransitionDuration(c.to), c.duration, 1e-5) << c.to;
  }
}

TEST(HangarOrbit, TheRadiusGlidesAndEndsAtTheNewDistance) {
  Orbit o;
  // Equal limits fix the glide at one second whatever the size of the change.
  o.orbit->minLerpDuration = 1.0f;
  o.orbit->maxLerpDuration = 1.0f;
  o.orbit->SmoothDistanceTransition(30.0f);
  o.world.StepGameSeconds(0.5);
  const float midway = o.freeLook->orbits[1].radius;
  EXPECT_GT(midway, 10.0f);
  EXPECT_LT(midway, 30.0f);
  o.world.StepGameSeconds(0.7);
  // 1.2 s have passed by now, and the exact comparison requires the glide to land on the requested
  // radius, not just come near it.
  EXPECT_FLOAT_EQ(o.freeLook->orbits[1].radius, 30.0f);
}

TEST(HangarOrbit, TheNewestOfSeveralRequestsLands) {
  Orbit o;
  o.orbit->SmoothDistanceTransition(30.0f);
  // The first glide is still under way here; if it went on after the second request, it would pull
  // the radius back towards 30.
  o.world.StepFrames(2);
  o.orbit->SmoothDistanceTransition(12.0f);
  o.world.StepGameSeconds(1.0);
  EXPECT_FLOAT_EQ(o.freeLook->orbits[1].radius, 12.0f);
}

TEST(SelfComputedOrbit, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float angle, expected;
  };
  // A wrap happens only beyond a full turn: 370 becomes 10, but -350 stays as it is and clamps to
  // -20. One turn is removed at most, so 800 becomes 440 and clamps to 80.
  for (const Case& c : {Case{30.0f, 30.0f}, Case{100.0f, 80.0f}, Case{-30.0f, -20.0f}, Case{370.0f, 10.0f},
                        Case{-350.0f, -20.0f}, Case{-370.0f, -10.0f}, Case{800.0f, 80.0f}}) {
    EXPECT_FLOAT_EQ(RG_RotateAround::ClampAngle(c.angle, -20.0f, 80.0f), c.expected) << c.angle;
  }
}

// Leaves the orbit's target unset, so that each test either assigns the stand or exercises the
// search for a player. The stand is off the origin, which tells circling the target from circling
// the world's centre.
struct SelfOrbit {
  SelfOrbit() {
    Scene& scene = world.GetScene();
    target = &scene.CreateEntity("Stand");
    target->GetTransform().SetPosition({5.0f, 1.0f, 2.0f});
    Entity& panel = scene.CreateEntity("Slide");
    panel.AddComponent<UiRect>();
    slide = &panel.AddComponent<SlidePanel>();
    Entity& camera = scene.CreateEntity("Camera");
    orbit = &camera.AddComponent<RG_RotateAround>();
    orbit->slidePanel = *slide;
  }
  test::TestWorld world;
  InputSystem input{world.GetRuntime()};
  Entity* target = nullptr;
  SlidePanel* slide = nullptr;
  RG_RotateAround* orbit = nullptr;
};

TEST(SelfComputedOrbit, ItCirclesTheTargetAtItsDistance) {
  SelfOrbit o;
  o.orbit->target = o.target;
  o.orbit->rotationSpeed = 1.0f;
  // A 1/60 s frame turns about 0.083 degrees, so the 0.1 tolerance below forgives one frame more
  // or less.
  o.world.StepGameSeconds(1.0);
  // 1 s at 1 × 250 × 0.02 degrees a second.
  EXPECT_NEAR(o.orbit->x, 5.0f, 0.1f);
  const glm::vec3 offset = o.orbit->GetTransform().Position() - o.target->GetTransform().Position();
  EXPECT_NEAR(glm::length(offset), 10.0f, 1e-3);
  const glm::vec3 towardsTarget = -glm::normalize(offset);
  EXPECT_NEAR(glm::dot(o.orbit->GetTransform().Forward(), towardsTarget), 1.0f, 1e-4)
      << "it looks at the target";
}

TEST(SelfComputedOrbit, DraggingTurnsWithTheControlAndLeavesTheElevation) {
  SelfOrbit o;
  o.orbit->target = o.target;
  // The orbit takes its starting angles from the transform on its first frame, so y can only be
  // set by hand after it.
  o.world.StepFrames(1);
  o.orbit->y = 100.0f;
  o.slide->IsDrag = true;
  o.input.Buttons().SetAxis("Horizontal", 0.5f);
  const float before = o.orbit->x;
  o.world.StepFrames(4);
  // Dragging turns by a fixed step per frame, not per second: 2.5 degrees here, 10 over the four
  // frames.
  EXPECT_NEAR(o.orbit->x - before, 4 * 0.5f * 250.0f * 0.02f, 1e-3);
  EXPECT_FLOAT_EQ(o.orbit->y, 100.0f);
  o.slide->IsDrag = false;
  o.world.StepFrames(1);
  EXPECT_FLOAT_EQ(o.orbit->y, 80.0f) << "without a drag the elevation is held in its limits";
}

TEST(SelfComputedOrbit, WithoutATargetItFindsThePlayerOrStaysPut) {
  SelfOrbit o;
  o.orbit->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  o.world.StepFrames(3);
  EXPECT_EQ(o.orbit->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
  Entity& player = o.world.GetScene().CreateEntity("Aircraft");
  player.SetTag("Player");
  // The player appears after the orbit has already run without a target, so the search has to be
  // repeated on later frames. It goes by the tag; the entity's name is different.
  o.world.StepFrames(2);
  EXPECT_EQ(o.orbit->target.Get(), &player);
  EXPECT_NEAR(glm::length(o.orbit->GetTransform().Position() - player.GetTransform().Position()), 10.0f,
              1e-3);
}

TEST(SelfComputedOrbit, ACameraTiltedUpStartsTiltedUp) {
  SelfOrbit o;
  o.orbit->GetTransform().SetEulerAngles({-10.0f, 30.0f, 0.0f});
  o.orbit->target = o.target;
  o.world.StepFrames(1);
  // Read as the equivalent 350 degrees, the tilt would not be wrapped by ClampAngle and would end
  // at the upper limit.
  EXPECT_NEAR(o.orbit->y, -10.0f, 1e-3);
  EXPECT_NEAR(o.orbit->x, 30.0f, 1e-3);
}

TEST(SelfComputedOrbit, TheDistanceChangeArrives) {
  SelfOrbit o;
  o.orbit->target = o.target;
  o.orbit->maxLerpDuration = 2.0f;
  o.orbit->SmoothDistanceTransition(4.0f);
  o.world.StepGameSeconds(0.2);
  EXPECT_GT(o.orbit->distance, 4.0f);
  EXPECT_LT(o.orbit->distance, 10.0f);
  o.world.StepGameSeconds(0.5);
  EXPECT_FLOAT_EQ(o.orbit->distance, 4.0f);
}

TEST(SlidePanelDrag, ADragInsideHidesTheCanvasAndLeavingClearsIt) {
  test::TestWorld world;
  UiSystem ui(world.GetRuntime());
  Scene& scene = world.GetScene();
  Entity& canvas = scene.CreateEntity("Canvas");
  canvas.AddComponent<UiRect>().Stretch();
  canvas.AddComponent<UiLayer>();
  canvas.AddComponent<PointerReceiver>();
  Entity& area = scene.CreateEntity("Area", &canvas);
  UiRect& rect = area.AddComponent<UiRect>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {0.5f, 1.0f};  // the left half of the window
  rect.sizeDelta = {0.0f, 0.0f};
  SlidePanel& slide = area.AddComponent<SlidePanel>();
  Entity& hud = scene.CreateEntity("Hud");
  slide.HideCanvas = hud;
  // The panel needs its laid-out rectangle before a pointer position can be tested against it.
  ui.ForceLayout();
  const glm::vec2 window = ui.WindowSize();

  PointerEventData inside;
  inside.position = {window.x * 0.25f, window.y * 0.5f};
  slide.OnDrag(inside);
  EXPECT_TRUE(slide.IsDrag);
  EXPECT_FALSE(hud.ActiveSelf());
  PointerEventData outside;
  outside.position = {window.x * 0.75f, window.y * 0.5f};
  slide.OnDrag(outside);
  EXPECT_FALSE(slide.IsDrag) << "a drag that leaves the panel falls back to automatic turning";
  // Leaving the panel ends only the turning; the canvas stays hidden until the drag itself ends.
  EXPECT_FALSE(hud.ActiveSelf());
  slide.OnEndDrag(outside);
  EXPECT_TRUE(hud.ActiveSelf());
  EXPECT_FALSE(slide.IsDrag);
}

}  // namespace
}  // namespace sky
