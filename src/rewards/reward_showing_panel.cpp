/*
 * Plays the chest reveal for a bundle as one timed task: the chest closed, then open with
 * confetti, then a tile for each amount above zero, then the way out. The bundle is only read
 * here, and the totals shown in the main menu are refreshed as the matching tile appears. Close
 * decides where the player goes next from the daily-mission flag and from which managers the scene
 * holds.
 */
#include "rewards/reward_showing_panel.h"

#include "audio/sound_controller.h"
#include "core/game_constants.h"
#include "fx/confetti.h"
#include "gameplay/game_manager.h"
#include "gameplay/scoring_manager.h"
#include "menu/main_menu_manager.h"
#include "platform/scene/find.h"
#include "platform/scene/runtime.h"
#include "rewards/chest_reward_tile.h"

namespace sky {

void RewardShowingPanel::SetDataAndShowReward(SpinnerRewards& reward) {
  RewardToGive = reward;
  StartTask(Reveal());
}

Task RewardShowingPanel::Reveal() {
  co_await GameSeconds(0.1);
  // The background image and title give way to the chest here and come back before the first tile
  // is made.
  if (Background) Background->SetEnabled(false);
  if (TextTitle) TextTitle->SetActive(false);
  if (ChestImageContainer) ChestImageContainer->SetActive(true);
  if (ClosedChest) ClosedChest->SetActive(true);
  if (OpenChest) OpenChest->SetActive(false);
  co_await GameSeconds(1.0);
  if (ClosedChest) ClosedChest->SetActive(false);
  if (OpenChest) OpenChest->SetActive(true);
  if (auto confetti = Find<Confetti>()) confetti->ShowConfetti();
  co_await RealSeconds(2.0);
  if (ChestImageContainer) ChestImageContainer->SetActive(false);
  if (Background) Background->SetEnabled(true);
  if (TextTitle) TextTitle->SetActive(true);

  using Fill = void (ChestRewardTile::*)(int);
  // Each row ties an amount in the bundle to the tile setter that shows it and to the menu total
  // to refresh. XP and spins have no refresh, so theirs is null and must be tested before the
  // call.
  struct Kind {
    int SpinnerRewards::*amount;
    Fill fill;
    void (MainMenuManager::*refresh)();
  };
  static constexpr Kind kKinds[] = {
      {&SpinnerRewards::Gold, &ChestRewardTile::SetGold, &MainMenuManager::UpdateGold},
      {&SpinnerRewards::Diamonds, &ChestRewardTile::SetDiamond, &MainMenuManager::UpdateDiamond},
      {&SpinnerRewards::Xp, &ChestRewardTile::SetXp, nullptr},
      {&SpinnerRewards::Spinner, &ChestRewardTile::SetSpinner, nullptr},
  };
  for (const Kind& kind : kKinds) {
    // The bundle's object may have gone with its panel in the meantime; the amounts were paid.
    SpinnerRewards* reward = RewardToGive.Get();
    const int amount = reward ? reward->*kind.amount : 0;
    // An amount of zero is skipped whole: no tile, no click and no half-second pause.
    if (amount <= 0) continue;
    if (chestRewardTile && TilesParent) {
      Entity& tileEntity = GetRuntime().Spawn(chestRewardTile, {}, {}, TilesParent.Get());
      tileEntity.SetActive(true);
      if (auto* tile = tileEntity.GetComponentInChildren<ChestRewardTile>(true)) (tile->*kind.fill)(amount);
    }
    if (kind.refresh) {
      if (auto menu = Find<MainMenuManager>()) (menu.Get()->*kind.refresh)();
    }
    PlayButtonClick();
    co_await RealSeconds(0.5);
  }
  // Gold and XP alone take two half-second pauses, so the panel closes about 3.5 real seconds
  // after the chest disappears.
  co_await RealSeconds(2.5);
  Close();
}

void RewardShowingPanel::Close() {
  if (auto menu = Find<MainMenuManager>()) menu->CloseChestRewardPanel();
  if (GameConstants::GetIsDailyMission() == 1) {
    // A daily mission ends with its reward.
    GetRuntime().GetTime().SetTimeScale(1.0f);
    GetRuntime().Scenes().Load("MainMenu");
    // Returning here leaves the game manager's panel and score display untouched, since the main
    // menu scene is being loaded instead.
    return;
  }
  if (auto game = Find<GameManager>()) {
    game->CloseChestRewardPanel();
    if (auto scoring = Find<ScoringManager>()) scoring->UpdateUI();
  }
}

}  // namespace sky
