/*
 * Keeps the best time of each level in the player data, one float per mode and level index. Get
 * and Record both build their key through Key, whose empty result marks a level that can't have a
 * time.
 */
#include "records/best_times.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "core/player_data.h"

namespace sky::best_times {
namespace {

constexpr std::array<const char*, 6> kPrefixes = {"LearnerLevelBestTime", "PickAndDropBestTime",
                                                  "AirDropBestTime",      "RescueBestTime",
                                                  "RacingBestTime",       "BonusBestTime"};

}  // namespace

std::string Key(int mode, int index) {
  // Mode 1 with index 4 gives "PickAndDropBestTime4".
  if (mode < 0 || mode >= static_cast<int>(kPrefixes.size()) || index < 0) return {};
  return kPrefixes[mode] + std::to_string(index);
}

std::optional<float> Get(int mode, int index) {
  const std::string key = Key(mode, index);
  if (key.empty() || !PlayerData().HasKey(key)) return std::nullopt;
  return PlayerData().GetFloat(key);
}

bool Record(int mode, int index, float seconds) {
  const std::string key = Key(mode, index);
  if (key.empty() || !std::isfinite(seconds) || seconds < 0.0f) return false;
  // An equal time is not a new best, so it returns false and writes nothing.
  if (const auto best = Get(mode, index); best && *best <= seconds) return false;
  PlayerData().SetFloat(key, seconds);
  return true;
}

std::string Label(float seconds) {
  // Fractions are cut, not rounded: 83.9 becomes 83 and reads "best 1:23".
  const long long total = std::isfinite(seconds) && seconds > 0.0f ? static_cast<long long>(seconds) : 0;
  return fmt::format("best {}:{:02d}", total / 60, total % 60);
}

}  // namespace sky::best_times
