/*
 * One generator is created on first use; reseeding makes later draws repeatable.
 */
#include "story/story_random.h"

namespace sky {

std::mt19937& StoryRandom() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void SeedStoryRandom(unsigned seed) { StoryRandom().seed(seed); }

}  // namespace sky
