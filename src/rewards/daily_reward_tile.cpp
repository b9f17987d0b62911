/*
 * Writes a tile's labels once at start and changes its look through the background's opacity and
 * material and the mark's picture.
 */
#include "rewards/daily_reward_tile.h"

namespace sky {

// Day 3 reads "750"; day 7 leaves the pattern, which would have given "1750".
std::string DailyRewardTile::RewardLabel(int day) { return day == 7 ? "3000" : std::to_string(day * 250); }

void DailyRewardTile::OnStart() {
  if (DayNumberText) DayNumberText->text = "Day " + std::to_string(dayNumber);
  if (RewardNumberText) RewardNumberText->text = RewardLabel(dayNumber);
}

void DailyRewardTile::RewardObtained() {
  if (BgImage) BgImage->color.a = 1.0f;
  if (AchivedOrNot) AchivedOrNot->sprite = Achieved;
}

void DailyRewardTile::RewardLocked() {
  if (BgImage) BgImage->color.a = 0.4f;
  if (AchivedOrNot) AchivedOrNot->sprite = Locked;
}

void DailyRewardTile::AddShiny() {
  if (BgImage) BgImage->material = Shiny;
}

}  // namespace sky
