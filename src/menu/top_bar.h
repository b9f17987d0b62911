#pragma once
// The bar across the top of most menu panels: gold, diamonds, the pilot's name and avatar, a back
// button and shortcuts. Each bar registers with the main menu when it starts, so every bar on
// screen is refreshed at once when gold, diamonds or the profile change.

#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace sky {

class SetProfile;

class TopBar : public Component {
public:
  Ref<Text> CoinText;       // gold
  Ref<Text> DiamondText;    // diamonds
  Ref<SetProfile> Profile;  // shows this bar's name and avatar

  // Bound to the bar's buttons.
  void BackButtonPressed();
  void BackButtonFromDailyReward();
  void OpenDailyRewardPanel();
  void OpenRankReward();
  void OpenSetProfile();
  void SettingsButton();
  // Called by the main menu's refreshes: the gold or diamonds count up to the stored amount.
  void ChangeGoldView();
  void ChangeDiamondView();
  void ChangeProfileView();

  // Registers with the main menu and shows the stored amounts.
  void OnStart() override;

private:
  void CountUp(const Ref<Text>& text, int target);
};

}  // namespace sky
