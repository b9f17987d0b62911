/*
 * Passes the bar's buttons on to the main menu, and the menu's refreshes back to the bar's texts.
 * Amounts are read from GameConstants at each refresh, so the bar keeps no balance of its own.
 * Without a main menu the navigation buttons do nothing.
 */
#include "menu/top_bar.h"

#include "ads/ad_service.h"
#include "audio/sound_controller.h"
#include "core/game_constants.h"
#include "menu/main_menu_manager.h"
#include "menu/set_profile.h"

namespace sky {

void TopBar::OnStart() {
  if (auto menu = MainMenuManager::GetInstance()) menu->AddTopBar(this);
  // The first amounts are written directly; only later refreshes count up.
  if (CoinText) CoinText->text = std::to_string(GameConstants::GetGold());
  if (DiamondText) DiamondText->text = std::to_string(GameConstants::GetDiamond());
}

void TopBar::BackButtonPressed() {
  if (auto menu = MainMenuManager::GetInstance()) menu->BackBtnPressed();
}

void TopBar::BackButtonFromDailyReward() {
  ads::LogEvent("Backbutton_dailyreward");
  BackButtonPressed();
}

void TopBar::OpenDailyRewardPanel() {
  if (auto menu = MainMenuManager::GetInstance()) menu->OpenDailyReward();
}

void TopBar::OpenRankReward() {
  if (auto menu = MainMenuManager::GetInstance()) menu->OpenRankedReward();
}

void TopBar::OpenSetProfile() {
  if (auto menu = MainMenuManager::GetInstance()) menu->OpenSetProfilePanel();
}

void TopBar::SettingsButton() { ads::LogEvent("Setting_button"); }

void TopBar::CountUp(const Ref<Text>& text, int target) {
  if (auto sound = SoundController::GetInstance()) {
    // The task is started on the sound controller, not on this bar, so it runs as one of that
    // component's tasks.
    sound->StartTask(sound->SpinNumber(text, target));
  } else if (text) {
    // Without the spinner the bar must still end on the stored amount.
    text->text = std::to_string(target);
  }
}

void TopBar::ChangeGoldView() { CountUp(CoinText, GameConstants::GetGold()); }
void TopBar::ChangeDiamondView() { CountUp(DiamondText, GameConstants::GetDiamond()); }

void TopBar::ChangeProfileView() {
  if (Profile) Profile->UpdateUi();
}

}  // namespace sky
