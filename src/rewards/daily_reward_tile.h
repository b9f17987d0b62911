#pragma once
// One day of the seven-day calendar: its day and reward labels, its locked or obtained look and
// the bundle its claim pays.

#include "platform/scene/component.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "rewards/spinner_rewards.h"

namespace sky {

class DailyRewardTile : public Component {
public:
  Ref<UiImage> BgImage;
  Ref<UiImage> AchivedOrNot;     // the status mark
  std::string Locked, Achieved;  // the mark's two pictures
  Ref<Text> DayNumberText, RewardNumberText;
  int dayNumber = 1;  // one-based
  UiMaterial Shiny;   // highlight of the tile that fell due
  Ref<SpinnerRewards> RewardToGive;

  // "Day <n>" and n x 250 (day 7: "3000").
  void OnStart() override;
  // Opacity 1 and the Achieved mark.
  void RewardObtained();
  // Opacity 0.4 (colour kept) and the Locked mark.
  void RewardLocked();
  void AddShiny();

  // The reward label of a day number.
  static std::string RewardLabel(int dayNumber);
};

}  // namespace sky
