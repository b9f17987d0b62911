#include "rewards/spinner_rewards.h"

#include "core/game_constants.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "rewards/chest_reveal.h"

namespace sky {

void SpinnerRewards::GiveReward() {
  int amount = Gold;
  if (GameConstants::GetIsDailyMission() == 1) {
    amount = Gold + Gold * GameConstants::GetDailyMissionCount();
    Gold = amount;  // the reveal shows the multiplied figure
  }
  GameConstants::IncrementGold(amount);
  GameConstants::IncrementDiamond(Diamonds);
  GameConstants::IncrementXp(Xp);
  GameConstants::IncrementSpinner(Spinner);
  // Crediting is done before any reveal starts: the reveal only shows what was paid.
  for (ChestRevealOverlay* overlay : GetRuntime().FindAll<ChestRevealOverlay>())
    overlay->GiveChestReward(*this);
}

}  // namespace sky
