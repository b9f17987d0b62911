/*
 * Draws level play's random indices and points from its one shared generator.
 */
#include "gameplay/gameplay_random.h"

#include <cassert>

namespace sky {

int RandomIndex(int count) {
  assert(count > 0 && "RandomIndex needs at least one choice");
  return std::uniform_int_distribution<int>(0, count - 1)(GameplayRandom());
}

glm::vec3 RandomInsideUnitBall() {
  std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
  for (;;) {
    const glm::vec3 p(coordinate(GameplayRandom()), coordinate(GameplayRandom()),
                      coordinate(GameplayRandom()));
    // Drawing again for points outside the ball keeps the density uniform; normalising them would
    // crowd the surface.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace sky
