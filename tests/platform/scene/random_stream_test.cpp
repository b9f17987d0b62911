// Seeding all random streams at once: what a headless run relies on to draw the same numbers from
// the same start.
#include "platform/scene/random_stream.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// Streams of these tests' own, so that nothing else draws from them.
struct UsedBeforeTag;
struct FirstUsedAfterTag;

TEST(RandomStreamTest, SeedingStartsEveryStreamAgainAndStreamsFirstUsedLaterFromTheSameSeed) {
  std::mt19937& before = RandomStream<UsedBeforeTag>();
  before();
  SeedRandomStreams(5);
  const std::mt19937::result_type firstDraw = std::mt19937(5)();
  EXPECT_EQ(before(), firstDraw);
  EXPECT_EQ(RandomStream<FirstUsedAfterTag>()(), firstDraw);
  SeedRandomStreams(5);
  EXPECT_EQ(before(), firstDraw);
  EXPECT_EQ(RandomStream<FirstUsedAfterTag>()(), firstDraw);
}

}  // namespace
}  // namespace sky
