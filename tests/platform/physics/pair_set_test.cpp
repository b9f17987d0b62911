// The contact pass's set of pairs: growing past its room, clearing and swapping keep every answer.
#include "platform/physics/pair_set.h"

#include <gtest/gtest.h>

namespace sky::physics_internal {
namespace {

// Handles as the contact pass packs them: an index above, a generation below, mostly alike.
PairId Pair(std::uint64_t a, std::uint64_t b) { return {(a << 32) | 1, (b << 32) | 1}; }

TEST(PairSetTest, InsertsEachPairOnceThroughGrowthClearAndSwap) {
  PairSet set;
  EXPECT_FALSE(set.Contains(Pair(1, 2))) << "an empty set holds nothing";
  for (std::uint64_t i = 0; i < 1000; ++i) {
    ASSERT_TRUE(set.Insert(Pair(i, i + 1)));
    ASSERT_FALSE(set.Insert(Pair(i, i + 1))) << "a second insert finds the first";
  }
  for (std::uint64_t i = 0; i < 1000; ++i) {
    ASSERT_TRUE(set.Contains(Pair(i, i + 1)));
    ASSERT_FALSE(set.Contains(Pair(i + 1, i))) << "the order within a pair counts";
  }

  PairSet other;
  other.Insert(Pair(7, 7));
  set.Swap(other);
  EXPECT_TRUE(set.Contains(Pair(7, 7)));
  EXPECT_FALSE(set.Contains(Pair(3, 4)));
  EXPECT_TRUE(other.Contains(Pair(3, 4)));

  other.Clear();
  for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_FALSE(other.Contains(Pair(i, i + 1)));
  EXPECT_TRUE(other.Insert(Pair(3, 4))) << "a cleared set takes pairs again";
  EXPECT_TRUE(other.Contains(Pair(3, 4)));
}

}  // namespace
}  // namespace sky::physics_internal
