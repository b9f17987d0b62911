/*
 * Keeps one generator, built on first use, which reseeding restarts in place.
 */
#include "rewards/rewards_random.h"

namespace sky {

std::mt19937& RewardsRandom() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void SeedRewardsRandom(unsigned seed) { RewardsRandom().seed(seed); }

}  // namespace sky
