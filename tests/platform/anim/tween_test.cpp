/*
 * Runs tweens on a test world and checks the values they write, when they complete and whether
 * they survive. Tweens made in code start by themselves and are removed once done, while tweens
 * placed in a scene stay and play only by autoPlay or Play. Frames advance both kinds, by game
 * time unless told to ignore the time scale, so the tests step slightly past each end before
 * comparing exactly.
 */
#include "platform/anim/tween.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_rect.h"
#include "support/test_world.h"

namespace sky {
namespace {

TEST(Tween, AnAnchoredPositionReachesItsEndValueWithTheEasingAndRemovesItself) {
  test::TestWorld world;
  Entity& banner = world.GetScene().CreateEntity("ComingSoon");
  UiRect& rect = banner.AddComponent<UiRect>();
  rect.anchoredPosition = {-1920.0f, 40.0f};  // placed a screen's width to the left
  int completed = 0;
  Tween& tween = Tween::AnchorPos(rect, {0.0f, 40.0f}, 1.0f, Ease::OutQuad).OnComplete([&] { ++completed; });
  // The reference must not be used once the tween has removed itself; a Ref can still be asked and
  // then reads as empty.
  const Ref<Tween> handle = &tween;
  world.StepFrames(30);  // half the time: a quadratic ease-out is three quarters there
  // Three quarters of the way is done, so a quarter is left: -480. A linear tween would stand at
  // -960.
  EXPECT_NEAR(rect.anchoredPosition.x, -1920.0f * 0.25f, 1.0f);
  EXPECT_EQ(rect.anchoredPosition.y, 40.0f);
  // One frame more than the 30 that remain, so that rounding in the summed frame times cannot
  // leave the tween just short.
  world.StepFrames(31);
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(0.0f, 40.0f));
  EXPECT_EQ(completed, 1);
  world.StepFrames(1);
  EXPECT_FALSE(handle) << "a code-made tween removes itself when done";
}

TEST(Tween, GameTimeTweensWaitWhilePausedAndRealTimeTweensDoNot) {
  test::TestWorld world;
  Entity& e = world.GetScene().CreateEntity("Panel");
  Component& owner = e.AddComponent<UiRect>();
  float game = 0.0f, real = 0.0f;
  Tween::Value(owner, 0.0f, 1.0f, 0.5f, [&](float v) { game = v; });
  Tween::Value(owner, 0.0f, 1.0f, 0.5f, [&](float v) { real = v; }).SetIgnoreTimeScale();
  world.GetTime().SetTimeScale(0.0f);
  world.StepRealSeconds(1.0);
  EXPECT_EQ(game, 0.0f);
  EXPECT_EQ(real, 1.0f);
  world.GetTime().SetTimeScale(2.0f);
  // 0.26 s at double speed is 0.52 s of game time, just over the tween's 0.5 s.
  world.StepRealSeconds(0.26);
  EXPECT_EQ(game, 1.0f) << "a doubled time scale halves the wait";
}

TEST(Tween, KillStopsWhereItIsOrJumpsToTheEnd) {
  test::TestWorld world;
  Entity& e = world.GetScene().CreateEntity("Prop");
  Tween& stopped = Tween::LocalMove(e, {10, 0, 0}, 1.0f, Ease::Linear);
  world.StepFrames(30);
  const float halfway = e.GetTransform().localPosition.x;
  // Kill without an argument leaves the value where it is; the 30 frames after it would otherwise
  // have carried x to 10.
  stopped.Kill();
  world.StepFrames(30);
  EXPECT_NEAR(e.GetTransform().localPosition.x, halfway, 1e-5f);
  EXPECT_NEAR(halfway, 5.0f, 0.2f);

  int completed = 0;
  Tween::LocalScale(e, {3, 3, 3}, 5.0f).OnComplete([&] { ++completed; });
  world.StepFrames(2);
  // Passing true writes the end value and calls OnComplete, although only two frames of the 5 s
  // have run. The count is 1 because the tween killed earlier is no longer among the entity's
  // tweens.
  EXPECT_EQ(Tween::KillAll(e, true), 1);
  EXPECT_EQ(e.GetTransform().localScale, glm::vec3(3.0f));
  EXPECT_EQ(completed, 1);
}

TEST(Tween, LoopsRestartOrComeBackAndDelaysHoldTheStart) {
  test::TestWorld world;
  Entity& e = world.GetScene().CreateEntity("Flag");
  // Each loop takes 0.5 s: out to 4, then back to 0. The second check comes at 1.05 s, after both.
  Tween::LocalMove(e, {4, 0, 0}, 0.5f, Ease::Linear).SetLoops(2, TweenLoop::Yoyo);
  world.StepGameSeconds(0.5);
  EXPECT_NEAR(e.GetTransform().localPosition.x, 4.0f, 0.15f);
  world.StepGameSeconds(0.55);
  EXPECT_EQ(e.GetTransform().localPosition.x, 0.0f) << "a yoyo of two loops ends where it began";

  Entity& late = world.GetScene().CreateEntity("Late");
  Tween::LocalMove(late, {1, 0, 0}, 0.1f).SetDelay(1.0f);
  // Still inside the delay of 1 s. The next step reaches 1.15 s, past delay and duration together
  // at 1.1 s.
  world.StepGameSeconds(0.9);
  EXPECT_EQ(late.GetTransform().localPosition.x, 0.0f);
  world.StepGameSeconds(0.25);
  EXPECT_EQ(late.GetTransform().localPosition.x, 1.0f);
}

TEST(Tween, ASceneTweenWithAutoPlayPlaysWhenItStartsAndOnlyThen) {
  test::TestWorld world([](Scene& scene) {
    // Both tweens are set up in the scene builder, before they start, because autoPlay is read at
    // that moment. The second leaves it off and serves as the comparison.
    auto& pulse = scene.CreateEntity("LevelNumber").AddComponent<Tween>();
    pulse.property = TweenProperty::LocalScale;
    pulse.to = {1.2f, 1.2f, 1.0f};
    pulse.settings.duration = 0.5f;
    pulse.autoPlay = true;  // switched on in the frame the tile is made
    auto& idle = scene.CreateEntity("Other").AddComponent<Tween>();
    idle.property = TweenProperty::LocalScale;
    idle.to = {2.0f, 2.0f, 2.0f};
  });
  world.StepGameSeconds(0.6);
  Entity* pulsed = world.GetScene().Find("LevelNumber");
  Entity* other = world.GetScene().Find("Other");
  EXPECT_NEAR(pulsed->GetTransform().localScale.x, 1.2f, 1e-5f);
  EXPECT_TRUE(pulsed->GetComponent<Tween>()) << "a scene tween stays for the next play";
  other->GetComponent<Tween>()->autoPlay = true;  // too late: it has started
  world.StepGameSeconds(0.6);
  EXPECT_EQ(other->GetTransform().localScale.x, 1.0f);
  // An explicit Play works at any time after the start, whatever became of autoPlay.
  other->GetComponent<Tween>()->Play();
  world.StepGameSeconds(1.1);
  EXPECT_EQ(other->GetTransform().localScale.x, 2.0f);
}

}  // namespace
}  // namespace sky
