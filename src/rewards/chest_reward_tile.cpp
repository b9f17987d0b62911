/*
 * Fills a result tile by switching on one picture and writing the amount with its unit; the public
 * setters differ only in what they pass to Show.
 */
#include "rewards/chest_reward_tile.h"

namespace sky {

// Pictures are only switched on here, so a tile is meant to take one setter call: a second kind
// would leave both pictures showing.
void ChestRewardTile::Show(const Ref<Entity>& picture, const std::string& text) {
  if (picture) picture->SetActive(true);
  if (RewardText) RewardText->text = text;
}

void ChestRewardTile::SetGold(int amount) { Show(GoldImage, std::to_string(amount) + " Gold"); }
void ChestRewardTile::SetDiamond(int amount) { Show(DiamondImage, std::to_string(amount) + " Diamonds"); }
void ChestRewardTile::SetXp(int amount) { Show(XpImage, std::to_string(amount) + " Xp"); }
void ChestRewardTile::SetSpinner(int amount) { Show(SpinnerImage, std::to_string(amount) + "x Spinner"); }

}  // namespace sky
