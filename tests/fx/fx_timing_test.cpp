// Timed interface effects: which clock each one runs on and where it stops.
#include <gtest/gtest.h>

#include "fx/activate_deactivate.h"
#include "fx/confetti.h"
#include "fx/fade_out.h"
#include "fx/fade_panel.h"
#include "fx/fill_bar_controller.h"
#include "fx/image_animation.h"
#include "fx/invoke_event_after_delay.h"
#include "fx/scrollbar_controller.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

// Finds out which clock each timed effect follows. Pause stops game time while StepRealSeconds
// still runs frames, so an effect that moves during a pause is on real time and one that holds is
// on game time. Checks sit just before and just after the moment an effect should change, which
// pins its duration without needing an exact frame.
class Effects : public ::testing::Test {
protected:
  Entity& Make(const std::string& name) { return world.GetScene().CreateEntity(name); }
  void Pause() { world.GetTime().SetTimeScale(0.0f); }
  TestWorld world;
};

TEST_F(Effects, ConfettiShownTwiceHidesTwoSecondsAfterTheFirstShow) {
  Entity& image = Make("RawImage");
  Entity& particles = Make("ConfettiParticle");
  image.SetActive(false);
  particles.SetActive(false);
  Confetti& confetti = Make("Confetti").AddComponent<Confetti>();
  confetti.RawImage = image;
  confetti.ConfettiParticle = particles;
  Pause();  // real time: the burst also plays out over a paused game

  confetti.ShowConfetti();
  EXPECT_TRUE(image.ActiveSelf() && particles.ActiveSelf());
  world.StepRealSeconds(1.0);
  // A second show must not restart the timer. At 1.9 seconds the burst is still visible and at 2.1
  // it is gone; a restarted timer would have kept it until 3.0.
  confetti.ShowConfetti();
  world.StepRealSeconds(0.9);
  EXPECT_TRUE(image.ActiveSelf());
  world.StepRealSeconds(0.2);  // 2.1 s after the first show
  EXPECT_FALSE(image.ActiveSelf());
  EXPECT_FALSE(particles.ActiveSelf());
}

TEST_F(Effects, FadeOutOnAPausedGameStaysOpaqueUntilTheGameRuns) {
  Entity& overlay = Make("FadeOut");
  // Inactive while it is being built, so that the fade begins when the overlay is switched on,
  // with the game already paused.
  overlay.SetActive(false);
  UiImage& image = overlay.AddComponent<UiImage>();
  overlay.AddComponent<FadeOut>();
  Pause();
  overlay.SetActive(true);
  world.StepRealSeconds(3.0);
  EXPECT_EQ(image.color.a, 1.0f);
  EXPECT_TRUE(overlay.ActiveSelf());

  world.GetTime().SetTimeScale(1.0f);
  world.StepGameSeconds(0.5);
  EXPECT_NEAR(image.color.a, 0.5f, 0.05f);
  // 1.05 game seconds in all, just past the length of one second. The 3 seconds spent paused count
  // for nothing.
  world.StepGameSeconds(0.55);
  EXPECT_FALSE(overlay.ActiveSelf()) << "switches itself off at the end";
  EXPECT_NEAR(image.color.a, 0.0f, 1e-6);
}

TEST_F(Effects, FadePanelFadesInAndOutInRealTime) {
  Entity& panel = Make("Panel");
  panel.SetActive(false);
  UiImage& image = panel.AddComponent<UiImage>();
  FadePanel& fade = panel.AddComponent<FadePanel>();
  fade.maxAlpha = 0.8f;
  panel.SetActive(true);
  Pause();
  world.StepFrames(1);
  EXPECT_LT(image.color.a, 0.1f) << "starts transparent";
  world.StepRealSeconds(0.25);
  // Half of the 0.5 seconds has passed, so the alpha is half of maxAlpha: 0.5 * 0.8 = 0.4.
  EXPECT_NEAR(image.color.a, 0.4f, 0.05f);
  world.StepRealSeconds(0.3);
  EXPECT_NEAR(image.color.a, 0.8f, 1e-6);

  // Disabling the component starts the fade out, which therefore has to keep running while the
  // component is disabled.
  fade.SetEnabled(false);
  world.StepRealSeconds(0.25);
  EXPECT_NEAR(image.color.a, 0.4f, 0.05f);
  world.StepRealSeconds(0.3);
  EXPECT_NEAR(image.color.a, 0.0f, 1e-6);
}

TEST_F(Effects, FillBarReachesFullAfterItsDurationOfGameTimeAndStops) {
  Entity& bar = Make("FillBar");
  Slider& slider = bar.AddComponent<Slider>();
  slider.SetValue(0.6f);
  FillBarController& fill = bar.AddComponent<FillBarController>();
  fill.slider = slider;
  fill.StartAnimating();
  // Checked before any frame runs: StartAnimating itself clears the old 0.6.
  EXPECT_EQ(slider.Value(), 0.0f) << "starts from empty";

  world.StepGameSeconds(1.5);
  EXPECT_NEAR(slider.Value(), 0.5f, 0.02f);
  Pause();
  world.StepRealSeconds(2.0);
  EXPECT_NEAR(slider.Value(), 0.5f, 0.02f) << "game time: a paused game holds the bar";
  world.GetTime().SetTimeScale(1.0f);
  // 1.5 + 1.4 = 2.9 game seconds, just short of the duration of 3. The next 0.2 takes it past the
  // end, where the value must be exactly 1.
  world.StepGameSeconds(1.4);
  EXPECT_LT(slider.Value(), 1.0f);
  world.StepGameSeconds(0.2);
  EXPECT_EQ(slider.Value(), 1.0f);
  const float reached = fill.currentValue;
  world.StepGameSeconds(1.0);
  EXPECT_EQ(fill.currentValue, reached) << "no more updates once full";
}

TEST_F(Effects, FillBarWithAnImageOrNoDurationStillFills) {
  Entity& bar = Make("FillBar");
  UiImage& image = bar.AddComponent<UiImage>();
  FillBarController& fill = bar.AddComponent<FillBarController>();
  fill.fillImage = image;
  // With no duration, progress cannot be elapsed time divided by duration. The bar must still show
  // empty first and then be full within two frames.
  fill.fillDuration = 0.0f;
  fill.StartAnimating();
  EXPECT_EQ(image.FillAmount(), 0.0f);
  world.StepFrames(2);
  EXPECT_EQ(image.FillAmount(), 1.0f);
}

TEST_F(Effects, ScrollbarRunsFromStartToEndAndStartsOver) {
  Entity& bar = Make("Scrollbar");
  Slider& slider = bar.AddComponent<Slider>();
  ScrollbarController& scroll = bar.AddComponent<ScrollbarController>();
  scroll.startValue = 0.2f;
  scroll.endValue = 1.0f;
  Pause();  // real time
  world.StepRealSeconds(1.0);
  // Half of a 2 second run: 0.2 + 0.8 * 0.5 = 0.6. At 1.95 seconds it is at 0.98, and at 2.15 a
  // new run has only reached about 0.26.
  EXPECT_NEAR(slider.Value(), 0.6f, 0.02f);
  world.StepRealSeconds(0.95);
  EXPECT_GT(slider.Value(), 0.95f);
  world.StepRealSeconds(0.2);
  EXPECT_LT(slider.Value(), 0.4f) << "started over";
}

TEST_F(Effects, TimedSwitchAndDelayedEventRunOnRealTime) {
  Entity& a = Make("A");
  Entity& b = Make("B");
  a.SetActive(false);
  b.SetActive(false);
  auto& timed = Make("Timed").AddComponent<ActivateDeactivate>();
  timed.Objects = {a, b};
  // Both objects come on at 1 second and go off at 1 + 2 = 3; the event fires at 1.5. The checks
  // fall at 0.9, 1.1, 1.6 and 3.1 seconds.
  timed.startDelay = 1.0f;
  timed.delayBetween = 2.0f;
  int calls = 0;
  auto& delayed = Make("Delayed").AddComponent<InvokeEventAfterDelay>();
  delayed.Delay = 1.5f;
  delayed.m_OnStartEvent.push_back([&] { ++calls; });
  Pause();

  world.StepRealSeconds(0.9);
  EXPECT_FALSE(a.ActiveSelf());
  world.StepRealSeconds(0.2);
  EXPECT_TRUE(a.ActiveSelf() && b.ActiveSelf());
  EXPECT_EQ(calls, 0);
  world.StepRealSeconds(0.5);
  EXPECT_EQ(calls, 1);
  world.StepRealSeconds(1.5);
  EXPECT_FALSE(a.ActiveSelf() || b.ActiveSelf());
  world.StepRealSeconds(5.0);
  EXPECT_EQ(calls, 1) << "once";

  // Starts the sequence again after it has ended, with the same delay of one second before the
  // objects come on.
  timed.startByCall();
  world.StepRealSeconds(1.1);
  EXPECT_TRUE(a.ActiveSelf());
}

TEST_F(Effects, ImageSlidesInFromOneScreenWidthLeft) {
  Entity& banner = Make("Banner");
  UiRect& rect = banner.AddComponent<UiRect>();
  auto& slide = banner.AddComponent<ImageAnimation>();
  slide.imageTransform = rect;
  slide.targetPosition = {100.0f, 50.0f};
  const float width = static_cast<float>(world.GetRuntime().Settings().screenWidth);
  world.StepFrames(1);
  // The slide starts at 100 minus one screen width, and the first frame may already have moved it
  // a little. Only x is animated; y is at its target from the start.
  EXPECT_LT(rect.anchoredPosition.x, 100.0f - 0.9f * width);
  EXPECT_EQ(rect.anchoredPosition.y, 50.0f);
  world.StepGameSeconds(0.5);
  // Quadratic ease-out: three quarters of the way at half time.
  EXPECT_NEAR(rect.anchoredPosition.x, 100.0f - 0.25f * width, 0.03f * width);
  world.StepGameSeconds(0.6);
  // Past the end of the one second slide the position must equal the target exactly, with no
  // remainder from the easing.
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(100.0f, 50.0f));
}

}  // namespace
}  // namespace sky::test
