#include "rewards/hourly_reward_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/game_constants.h"
#include "core/player_data.h"
#include "platform/time/time.h"

namespace sky {

float HourlyRewardManager::Now() const { return static_cast<float>(GetTime().GameTime()); }

void HourlyRewardManager::Store() {
  PlayerData().SetFloat(keys::kNextRewardTime, nextRewardTime);
  PlayerData().Flush();
}

void HourlyRewardManager::OnStart() {
  if (!PlayerData().HasKey(keys::kNextRewardTime)) {
    nextRewardTime = Now();
    Store();
    return;
  }
  // The stored time counts on the clock of the run that wrote it; this run's clock started again
  // from 0, so a time far ahead would otherwise make the player wait that run's length again.
  nextRewardTime = std::min(PlayerData().GetFloat(keys::kNextRewardTime), Now() + hourlyInterval);
}

void HourlyRewardManager::OnFrame() {
  const float now = Now();
  if (now < nextRewardTime) return;
  if (RewardButton) RewardButton->interactable = true;
  spdlog::error("Hourly reward given to the user!");
  nextRewardTime = now + hourlyInterval;
  Store();
}

void HourlyRewardManager::ClaimReward() {
  nextRewardTime = Now() + hourlyInterval;
  if (RewardButton) RewardButton->interactable = false;
  Store();
}

}  // namespace sky
