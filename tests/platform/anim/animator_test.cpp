/*
 * Drives a small state machine on a side bar and checks which state is current and where the
 * animated child stands. States change in two ways: directly by Play, or by transitions that are
 * judged when frames run, from parameters the test sets beforehand. The tests therefore set values
 * first, step the world and only then look.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sky {
namespace {

// A side bar that slides between two positions, and a wheel whose spin state runs on a trigger.
Animator& MakeSideBar(Scene& scene) {
  // The tracks name their target by its path below the animator's entity, so the child must be
  // called "Panel". Only the x curve is filled; opening runs from -300 to 0 in half a second and
  // closing runs back.
  Entity& bar = scene.CreateEntity("SideBar");
  scene.CreateEntity("Panel", &bar);
  auto& animator = bar.AddComponent<Animator>();
  AnimatorTrack slideOut{
      "Panel", AnimatorTrack::Property::LocalPosition, Curve::Linear(0, -300, 0.5f, 0), {}, {}};
  AnimatorTrack slideIn{
      "Panel", AnimatorTrack::Property::LocalPosition, Curve::Linear(0, 0, 0.5f, -300), {}, {}};
  animator.states = {{"Idle", 1.0f, true, 1.0f, {}},
                     {"SideBarOpen", 0.5f, false, 1.0f, {slideOut}},
                     {"SideBarClose", 0.5f, false, 1.0f, {slideIn}},
                     {"Spin", 1.0f, false, 1.0f, {}}};
  // An empty source name matches whatever state is current, so Spin can interrupt an open bar.
  // Spin returns to Idle without a condition, once its full length of 1 s has played. Opening from
  // Idle needs both of its conditions.
  animator.transitions = {
      {"", "Spin", {{"spin", AnimatorCondition::Mode::If, 0.0f}}, false, 1.0f},
      {"Spin", "Idle", {}, true, 1.0f},
      {"Idle",
       "SideBarOpen",
       {{"open", AnimatorCondition::Mode::If, 0.0f}, {"speed", AnimatorCondition::Mode::Greater, 2.0f}},
       false,
       1.0f},
  };
  return animator;
}

TEST(Animator, PlayingAStateRunsItsTracksOnTheNamedChild) {
  test::TestWorld world([](Scene& s) { MakeSideBar(s); });
  Animator& animator = *world.GetScene().Find("SideBar")->GetComponent<Animator>();
  Entity& panel = *world.GetScene().Find("SideBar/Panel");
  world.StepFrames(1);
  EXPECT_EQ(animator.CurrentState(), "Idle") << "the first state plays when it starts";
  animator.Play("SideBarOpen");
  // Play poses the child at the first key at once; no frame has run since the call.
  EXPECT_EQ(panel.GetTransform().localPosition.x, -300.0f);
  world.StepGameSeconds(0.25);
  EXPECT_NEAR(panel.GetTransform().localPosition.x, -150.0f, 6.0f);
  world.StepGameSeconds(0.5);
  EXPECT_EQ(panel.GetTransform().localPosition.x, 0.0f) << "a state that does not loop holds its last pose";
  animator.Play("NoSuchState");
  // An unknown name is ignored and the current state stays.
  EXPECT_EQ(animator.CurrentState(), "SideBarOpen");

  animator.Play("SideBarClose");
  // Closing starts at x = 0, where opening ended, so an unchanged 0 after a full second shows that
  // the disabled animator did not advance. Enabled again, it carries on to -300.
  animator.SetEnabled(false);
  world.StepGameSeconds(1.0);
  EXPECT_EQ(panel.GetTransform().localPosition.x, 0.0f) << "a disabled animator holds its pose";
  animator.SetEnabled(true);
  world.StepGameSeconds(1.0);
  EXPECT_EQ(panel.GetTransform().localPosition.x, -300.0f);
}

TEST(Animator, ParametersDriveTransitionsAndATriggerIsUsedOnce) {
  test::TestWorld world([](Scene& s) { MakeSideBar(s); });
  Animator& animator = *world.GetScene().Find("SideBar")->GetComponent<Animator>();
  world.StepFrames(1);
  EXPECT_EQ(animator.GetFloat("speed"), 0.0f);
  EXPECT_FALSE(animator.GetBool("open"));

  animator.SetBool("open", true);
  // Greater is strict: 2 > 2 fails, so the bar stays in Idle although "open" is set. 2.5 passes.
  animator.SetInteger("speed", 2);
  world.StepFrames(2);
  EXPECT_EQ(animator.CurrentState(), "Idle") << "every condition must hold";
  animator.SetFloat("speed", 2.5f);
  world.StepFrames(1);
  EXPECT_EQ(animator.CurrentState(), "SideBarOpen");
  // The integer and float calls share one stored value, and reading 2.5 as an integer rounds it up
  // to 3 rather than cutting it to 2.
  EXPECT_EQ(animator.GetInteger("speed"), 3);
  animator.SetBool("open", false);  // or Idle would open the bar again

  animator.SetTrigger("spin");
  world.StepFrames(1);
  EXPECT_EQ(animator.CurrentState(), "Spin");
  EXPECT_FALSE(animator.IsTriggerSet("spin")) << "the transition used the trigger";
  world.StepGameSeconds(0.5);
  EXPECT_EQ(animator.CurrentState(), "Spin") << "waits for its exit time";
  // 0.5 + 0.6 = 1.1 s in Spin, just past its exit time at 1 s.
  world.StepGameSeconds(0.6);
  EXPECT_EQ(animator.CurrentState(), "Idle");

  animator.SetTrigger("spin");
  // Withdrawn before a frame could judge the transitions, so Spin never starts.
  animator.ResetTrigger("spin");
  world.StepFrames(2);
  EXPECT_EQ(animator.CurrentState(), "Idle");
}

}  // namespace
}  // namespace sky
