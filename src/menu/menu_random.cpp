/*
 * Keeps one generator, seeded from the random device on first use.
 */
#include "menu/menu_random.h"

namespace sky {

std::mt19937& MenuRandom() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void SeedMenuRandom(unsigned seed) { MenuRandom().seed(seed); }

}  // namespace sky
