#pragma once
// A flight handed from a replay to the player: where the replayed aircraft was at that moment.
// The replay sets it and loads free flight; the next free flight starts there instead of at its
// spawn point, and clears it.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace sky {

struct TakeOverStart {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocity{0.0f};  // m/s, world
};

// The pending start, kept across the scene load (nothing of the game lives across loads).
std::optional<TakeOverStart>& PendingTakeOver();

}  // namespace sky
