#pragma once
// Flies the player's aircraft of a learner or career level without a player, for the demo, bots
// and tests: the automatic pilot steers at the level's active checkpoint each frame, at full
// speed; a finish on a runway is reached by the automatic landing, pressed as soon as its
// button shows. It lets go once the aircraft has finished or crashed.

#include "platform/scene/component.h"

namespace sky {

class DemoPilot : public Component {
public:
  bool pressedAutoLanding = false;  // the automatic landing has been asked for

  void OnFrame() override;
};

}  // namespace sky
