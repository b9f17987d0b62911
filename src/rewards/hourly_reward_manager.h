#pragma once
// The hourly reward: its button becomes pressable every hourlyInterval seconds of game-clock time,
// and the next due time is kept in "NextRewardTime" (seconds of the game clock, which starts from
// 0 at every launch). A due time carried over from a longer earlier run is brought back to at most
// one interval ahead, so a restart never makes the player wait longer than one interval.

#include "platform/scene/component.h"
#include "platform/ui/button.h"

namespace sky {

class HourlyRewardManager : public Component {
public:
  int hourlyRewardAmount = 100;   // gold, credited by the button's binding
  float hourlyInterval = 180.0f;  // seconds
  float nextRewardTime = 0.0f;    // game-clock seconds
  Ref<Button> RewardButton;

  // The button: re-arms the timer and makes the button unpressable until it is due again.
  void ClaimReward();

  void OnStart() override;
  void OnFrame() override;

private:
  float Now() const;
  void Store();
};

}  // namespace sky
