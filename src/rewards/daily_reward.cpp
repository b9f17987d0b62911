/*
 * Runs the calendar from a repeating check that compares today's day of the month with the stored
 * one. When they differ, the next tile is marked and a timed task opens the panel and claims. The
 * claim pays the tile, moves the stored tile counter on and stores today's day. Three flags keep
 * this to one pass per visit: runOnce for the check, isRewardActive for a reward being due,
 * onceClicked for the claim.
 */
#include "rewards/daily_reward.h"

#include <spdlog/spdlog.h>

#include "ads/ad_service.h"
#include "core/game_constants.h"
#include "core/player_data.h"
#include "menu/main_menu_manager.h"
#include "platform/scene/find.h"

namespace sky {

// An index outside the list gives an empty Ref, so callers test the result instead of the range.
Ref<DailyRewardTile> dailyReward::TileAt(int index) const {
  if (index < 0 || index >= static_cast<int>(reward_backgrounds.size())) return {};
  return reward_backgrounds[static_cast<std::size_t>(index)];
}

void dailyReward::OnStart() {
  for (const Ref<DailyRewardTile>& tile : reward_backgrounds) {
    if (tile) tile->RewardLocked();
  }
  // The stored number counts the tiles claimed in this round and so is also the index of the next
  // one: 3 marks tiles 0 to 2 as obtained and leaves tile 3 to fall due.
  const int claimed = PlayerData().GetInt(keys::kRewardDay, 0);
  for (int i = 0; i < claimed; ++i) {
    if (Ref<DailyRewardTile> tile = TileAt(i)) {
      tile->RewardObtained();
      temp = tile;
    }
  }
  ScheduleRepeating("ApnaUpdateFunction", 0.0, 1.0, [this] { ApnaUpdateFunction(); });
}

// Also refreshes the clock fields as a side effect: 01:02:03 sets currentTime to 3723.
LocalDateTime dailyReward::ReadTime() {
  const LocalDateTime now = localTime ? localTime() : SystemLocalTime();
  DT_H = now.hour;
  DT_M = now.minute;
  DT_S = now.second;
  currentTime = static_cast<float>(DT_H * 3600 + DT_M * 60 + DT_S);
  return now;
}

void dailyReward::ApnaUpdateFunction() {
  if (!IsActiveAndEnabled()) return;
  const LocalDateTime now = ReadTime();
  // A fresh install has "LastLogIn" 0, which no day of the month equals.
  if (now.day != PlayerData().GetInt(keys::kLastLogIn, 0) && runOnce) {
    // The stored day changes only with the claim, seconds later, so without this flag the
    // following ticks would start the sequence again.
    runOnce = false;
    if (Ref<DailyRewardTile> due = TileAt(PlayerData().GetInt(keys::kRewardDay, 0))) {
      due->RewardObtained();
      temp = due;
    }
    if (temp) temp->AddShiny();
    isRewardActive = true;
    if (Claim) Claim->interactable = true;
    StartTask(rewardActivation());
  }
  // At 18:00 currentTime is 64800, which leaves 21600 seconds of the default 86400.
  timeRemaining = rewardTimer - currentTime;
}

Task dailyReward::rewardActivation() {
  GameConstants::SetTurnOnDailyMission(1);
  co_await RealSeconds(2.0);
  ads::LogEvent("Dailyreward_button");
  if (auto menu = Find<MainMenuManager>()) menu->OpenPanel(rewardMainPanel);
  co_await RealSeconds(3.0);
  // If the player has already pressed the claim button while the panel was open, onceClicked is
  // false and this call does nothing.
  GetDailyReward();
  if (PlayerData().GetInt(keys::kFirstrunDailyReward, 0) == 0)
    PlayerData().SetInt(keys::kFirstrunDailyReward, 1);
}

void dailyReward::GetDailyReward() {
  if (!onceClicked) return;
  onceClicked = false;
  if (!isRewardActive) {
    spdlog::debug("rewards not ready");
    return;
  }
  isRewardActive = false;
  DailyRewardsContainers();
  StartTask(SaveLastLoginTime());
}

void dailyReward::DailyRewardsContainers() {
  const int index = PlayerData().GetInt(keys::kRewardDay, 0);
  DailyRewardNumber = index;
  Ref<DailyRewardTile> tile = TileAt(index);
  if (!tile) {
    spdlog::warn("the daily calendar has no tile {} to pay; seven are needed", index + 1);
    return;
  }
  if (tile->RewardToGive) tile->RewardToGive->GiveReward();
  // Index 6 is the seventh tile: the counter returns to 0 instead of going on to 7, for which
  // there is no tile.
  if (index > 5) {
    PlayerData().SetInt(keys::kRewardDay, 0);
    return;
  }
  PlayerData().SetInt(keys::kRewardDay, index + 1);
  if (Claim) Claim->interactable = false;
  tile->RewardObtained();
}

Task dailyReward::SaveLastLoginTime() {
  const LocalDateTime now = ReadTime();
  // Stored ahead of the wait, so the day does not depend on the menu staying open for the next
  // three seconds.
  PlayerData().SetInt(keys::kLastLogIn, now.day);
  co_await GameSeconds(3.0);
  lastLoginTime = currentTime;
}

void dailyReward::CloseCongratsImage() {
  if (rewardMainPanel) rewardMainPanel->SetActive(false);
}

}  // namespace sky
