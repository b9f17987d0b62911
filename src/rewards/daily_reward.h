#pragma once
// The seven-day calendar of the main menu. Once per new local calendar day (the day of the month
// differs from the last claim's) the next tile falls due: the daily mission is switched on, the
// reward panel opens by itself and, a few seconds later, the tile's bundle is claimed. After the
// seventh tile the calendar starts again at the first. One due tile and one claim attempt count
// per menu visit.

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/ui/button.h"
#include "rewards/daily_reward_tile.h"
#include "rewards/local_clock.h"

namespace sky {

class dailyReward : public Component {
public:
  std::vector<Ref<DailyRewardTile>> reward_backgrounds;  // the seven tiles, in day order
  Ref<Entity> rewardMainPanel;                           // opened through the main menu when a tile falls due
  float rewardTimer = 86400.0f;
  int DT_H = 0, DT_M = 0, DT_S = 0;
  float currentTime = 0.0f;  // seconds since local midnight at the last check
  bool isRewardActive = false;
  float timeRemaining = 0.0f;  // seconds to local midnight
  bool runOnce = true;
  Ref<Button> Claim;
  Ref<DailyRewardTile> temp;
  bool onceClicked = true;
  int DailyRewardNumber = 0;
  float lastLoginTime = 0.0f;
  LocalClock localTime = SystemLocalTime;

  // The claim button and the automatic claim: only the first attempt of a visit counts.
  void GetDailyReward();
  // The close button of the reward panel (the panel stays on the menu's stack).
  void CloseCongratsImage();
  // Pays the due tile and advances "Reward Day".
  void DailyRewardsContainers();
  // The due-day check, at once when the calendar starts and then every second of game time.
  void ApnaUpdateFunction();

  void OnStart() override;

private:
  Task rewardActivation();
  Task SaveLastLoginTime();
  LocalDateTime ReadTime();
  Ref<DailyRewardTile> TileAt(int index) const;
};

}  // namespace sky
