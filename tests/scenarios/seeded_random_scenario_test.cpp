// The test support seeds every random number stream of the game before each test, so a scenario
// whose outcome depends on chance comes out the same on every run and in any order.
#include <gtest/gtest.h>

#include <array>

#include "audio/audio_random.h"
#include "camera/camera_random.h"
#include "flight/flight_random.h"
#include "gameplay/gameplay_random.h"
#include "menu/menu_random.h"
#include "rewards/rewards_random.h"
#include "story/story_random.h"
#include "support/game_random.h"

namespace sky::test {
namespace {

// The next number of each stream.
std::array<std::mt19937::result_type, 7> Draws() {
  return {FlightRandom()(), GameplayRandom()(), CameraRandom()(), StoryRandom()(),
          AudioRandom()(),  RewardsRandom()(),  MenuRandom()()};
}

TEST(SeededRandomScenarioTest, EveryTestStartsEveryStreamFromTheTestSeed) {
  const auto atStart = Draws();
  SeedGameRandom(kTestSeed);
  EXPECT_EQ(Draws(), atStart);
}

TEST(SeededRandomScenarioTest, AnotherSeedGivesOtherNumbersInEveryStream) {
  SeedGameRandom(kTestSeed);
  const auto one = Draws();
  SeedGameRandom(kTestSeed + 1);
  const auto other = Draws();
  for (std::size_t i = 0; i < one.size(); ++i) EXPECT_NE(one[i], other[i]) << "stream " << i;
}

}  // namespace
}  // namespace sky::test
