#include "support/game_random.h"

#include <gtest/gtest.h>

#include "audio/audio_random.h"
#include "camera/camera_random.h"
#include "flight/flight_random.h"
#include "gameplay/gameplay_random.h"
#include "menu/menu_random.h"
#include "rewards/rewards_random.h"
#include "story/story_random.h"

namespace sky::test {

void SeedGameRandom(unsigned seed) {
  SeedFlightRandom(seed);
  SeedGameplayRandom(seed);
  SeedCameraRandom(seed);
  SeedStoryRandom(seed);
  SeedAudioRandom(seed);
  SeedRewardsRandom(seed);
  SeedMenuRandom(seed);
}

namespace {

class SeedBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { SeedGameRandom(kTestSeed); }
};

// Installed when the executable starts (this library is linked as objects, so this is kept).
const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new SeedBeforeEachTest);
  return true;
}();

}  // namespace
}  // namespace sky::test
