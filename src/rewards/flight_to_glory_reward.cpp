/*
 * Collects one tile's reward and sets its two looks, with the collected mark kept in GameConstants
 * under RewardNumber.
 */
#include "rewards/flight_to_glory_reward.h"

#include "core/game_constants.h"

namespace sky {

void FlightToGloryReward::GetReward() {
  if (GameConstants::GetFlightToGloryReward(RewardNumber) == 1) return;
  // The mark is set before the payout, so another press in the same rank stops at the check above.
  GameConstants::SetFlightToGloryRewardObtained(RewardNumber);
  if (RewardsToGive) RewardsToGive->GiveReward();
  if (LockUnlockImage) LockUnlockImage->sprite = Unlocked;
}

void FlightToGloryReward::RewardObtained() {
  if (TileButton) TileButton->interactable = true;
  if (BgImage) BgImage->color.a = 1.0f;
  if (XpText) XpText->color = {1.0f, 0.0f, 0.0f, 1.0f};
  // A tile that is unlocked but not yet collected keeps the lock picture it had.
  if (GameConstants::GetFlightToGloryReward(RewardNumber) == 1 && LockUnlockImage)
    LockUnlockImage->sprite = Unlocked;
}

void FlightToGloryReward::RewardLocked() {
  if (TileButton) TileButton->interactable = false;
  if (BgImage) BgImage->color.a = 0.4f;
  if (LockUnlockImage) LockUnlockImage->sprite = Locked;
}

}  // namespace sky
