#pragma once
// The chest reveal panel made for one paid bundle: a closed chest, then the chest opening with
// confetti, then one tile per non-zero amount, and finally the way back (the main menu's overlay,
// the main menu scene after a daily mission, or the level's result display).

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_image.h"
#include "rewards/chest_reveal.h"
#include "rewards/spinner_rewards.h"

namespace sky {

class RewardShowingPanel : public Component, public ChestReveal {
public:
  Ref<Entity> ChestImageContainer;  // holds the two chest pictures
  Ref<Entity> ClosedChest;
  Ref<Entity> OpenChest;
  Ref<Entity> TilesParent;  // the row that receives the tiles
  Prefab chestRewardTile;   // carries ChestRewardTile
  Ref<Entity> TextTitle;
  Ref<UiImage> Background;  // the panel's full-screen image, off while the chest shows

  // Stores the bundle and starts the reveal (waits: 0.1 s and 1 s of game time, then real time).
  void SetDataAndShowReward(SpinnerRewards& reward) override;

  Ref<SpinnerRewards> Reward() const { return RewardToGive; }

private:
  Task Reveal();
  void Close();

  Ref<SpinnerRewards> RewardToGive;
};

}  // namespace sky
