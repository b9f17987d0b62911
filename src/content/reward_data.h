#pragma once
// assets/data/rewards.json, every prize of the game as a reward bundle:
//   { "level_complete_prizes": [bundle, ...],   at least one; one is paid per watched level-end offer
//     "daily_mission_reward": bundle,
//     "daily_calendar": [bundle x 7],            day 1 to day 7
//     "wheel": { "duration": 5,                  whole seconds of a spin, 0..60
//                "speed_multiplier": 5,          whole extra turns, 0..50
//                "tick_sound": "sounds/....ogg", the pins' tick
//                "ease": [[t, value, slope], ...] the spin's easing curve, t and value 0..1, 2 keys or more
//                "prizes": [bundle, ...] },      2..12 segments, in order round the disc
//     "rank_track": [ { "number": 0, "xp": 10, "reward": bundle }, ... ],   xp within a rank 0..99
//     "hourly_reward": { "gold": 100, "interval": 180 } }                   gold and game-clock seconds
// where a bundle is { "name": "250 Gold", "Gold": 0, "Diamonds": 0, "Xp": 0, "Spinner": 0,
// "AirplaneCards": ["Cessna", ...] } (amounts optional, 0 by default, each 0..1000000).
// Any other member, a wrong type or a value out of range is a DataError naming the file and path.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/curve.h"
#include "rewards/spinner_rewards.h"

namespace sky {

class Entity;

struct BundleRecord {
  std::string name{};
  int gold = 0, diamonds = 0, xp = 0, spinner = 0;
  std::vector<SpinnerRewards::AirplaneCard> cards{};
};

struct RankTileRecord {
  int number = 0;
  int xp = 0;
  BundleRecord reward{};
};

struct RewardData {
  std::vector<BundleRecord> levelCompletePrizes{};
  BundleRecord dailyMissionReward{};
  std::vector<BundleRecord> dailyCalendar{};
  int wheelDuration = 5;
  int wheelTurns = 5;
  std::string tickSound{};
  Curve wheelEase{};
  std::vector<BundleRecord> wheelPrizes{};
  std::vector<RankTileRecord> rankTrack{};
  int hourlyGold = 100;
  float hourlyInterval = 180.0f;
};

RewardData ParseRewardData(std::string_view jsonText, const std::string& fileName);
RewardData LoadRewardData(const std::filesystem::path& file);
// The game's rewards.json, or empty lists (logged) when it cannot be read.
const RewardData& GameRewardData();

// An inactive-safe child of `parent` named for the bundle, carrying it.
SpinnerRewards& AddBundle(Entity& parent, const BundleRecord& record);

}  // namespace sky
