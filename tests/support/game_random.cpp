#include "support/game_random.h"

#include <gtest/gtest.h>

#include "platform/scene/random_stream.h"

namespace sky::test {

void SeedGameRandom(unsigned seed) { SeedRandomStreams(seed); }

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
