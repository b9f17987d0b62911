// Best times: only a faster finish replaces the stored one, per level and mode, across a restart.
#include "records/best_times.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sky {
namespace {

TEST(BestTimes, OnlyAFasterFinishReplacesTheBestAndItSurvivesARestart) {
  test::TestWorld w;
  EXPECT_FALSE(best_times::Get(4, 1));
  EXPECT_TRUE(best_times::Record(4, 1, 52.5f));
  EXPECT_FALSE(best_times::Record(4, 1, 60.0f));
  EXPECT_FALSE(best_times::Record(4, 1, 52.5f));
  EXPECT_TRUE(best_times::Record(4, 1, 41.2f));
  // Another level and another mode keep their own.
  EXPECT_FALSE(best_times::Get(4, 0));
  EXPECT_FALSE(best_times::Get(0, 1));
  // Nothing outside the six modes, and no broken time.
  EXPECT_FALSE(best_times::Record(-1, 0, 10.0f));
  EXPECT_FALSE(best_times::Record(6, 0, 10.0f));
  EXPECT_FALSE(best_times::Record(0, 0, -3.0f));
  EXPECT_FALSE(best_times::Record(0, 0, std::numeric_limits<float>::quiet_NaN()));
  w.ReopenStore();
  ASSERT_TRUE(best_times::Get(4, 1));
  EXPECT_FLOAT_EQ(*best_times::Get(4, 1), 41.2f);
  EXPECT_EQ(best_times::Key(4, 1), "RacingBestTime1");
  EXPECT_EQ(best_times::Key(0, 3), "LearnerLevelBestTime3");
}

TEST(BestTimes, TheLabelShowsMinutesAndWholeSeconds) {
  const std::pair<float, const char*> cases[] = {{41.9f, "best 0:41"},
                                                 {60.0f, "best 1:00"},
                                                 {725.4f, "best 12:05"},
                                                 {0.0f, "best 0:00"},
                                                 {-5.0f, "best 0:00"}};
  for (const auto& [seconds, label] : cases) EXPECT_EQ(best_times::Label(seconds), label) << seconds;
}

}  // namespace
}  // namespace sky
