#pragma once
// One reward tile of the rank track: unlocked once the XP within the rank reaches its mark, and
// collectable once per rank.

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "rewards/spinner_rewards.h"

namespace sky {

class FlightToGloryReward : public Component {
public:
  Ref<UiImage> BgImage;
  Ref<UiImage> LockUnlockImage;
  std::string Locked, Unlocked;  // the lock's two pictures
  int RewardNumber = 0;          // in the key "FlightToGloryReward" + RewardNumber
  Ref<Text> XpText;              // the tile's XP mark
  int XpRequired = 0;            // XP within the rank, 0..99
  Ref<SpinnerRewards> RewardsToGive;
  Ref<Button> TileButton;  // the button on the tile's own object

  // The tile's button: pays the bundle unless already collected in this rank.
  void GetReward();
  // Pressable, opaque, a red mark, and the open lock once collected.
  void RewardObtained();
  // Not pressable, opacity 0.4, the closed lock.
  void RewardLocked();
};

}  // namespace sky
