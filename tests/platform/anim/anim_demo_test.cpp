/*
 * Builds the demo scene and follows its banner in real time through one round: off to the left at
 * first, centred at 1.5 s, off to the right by 4.5 s and left of centre again by 5.5 s.
 */
#include "platform/anim/anim_demo.h"

#include <gtest/gtest.h>

#include "platform/anim/waypoint_path.h"
#include "platform/ui/ui_rect.h"
#include "support/test_world.h"

namespace sky {
namespace {

TEST(AnimDemo, TheBannerSlidesInAndOutAndTheFlyerLoopsItsPath) {
  test::TestWorld world(BuildAnimDemo);
  UiRect& banner = *world.GetScene().Find("AnimCanvas/ComingSoon")->GetComponent<UiRect>();
  world.StepFrames(1);
  EXPECT_LT(banner.anchoredPosition.x, -1900.0f) << "starts off the screen to the left";
  world.StepRealSeconds(1.5);
  EXPECT_EQ(banner.anchoredPosition.x, 0.0f);
  world.StepRealSeconds(3.0);
  EXPECT_GT(banner.anchoredPosition.x, 1900.0f) << "leaves to the right";
  world.StepRealSeconds(1.0);
  EXPECT_LT(banner.anchoredPosition.x, 0.0f) << "and comes round again";

  const SplineFollower& flyer = *world.GetScene().Find("Flyer")->GetComponent<SplineFollower>();
  // Checked after 5.5 s of running, not just at the start.
  EXPECT_TRUE(flyer.IsMoving()) << "a looped path never ends";
}

}  // namespace
}  // namespace sky
