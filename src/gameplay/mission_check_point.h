#pragma once
// A free-flight mission point: flying through it offers the player a career mission of its type
// (GameManager::ShowMissionObjective). Flying through again offers it again.

#include "platform/scene/component.h"

namespace sky {

class MissionCheckPoint : public Component {
public:
  // The mission-type numbering shared by mission points, the mission panel and the mode map.
  enum MissionType { PickAndDrop = 0, Bonus = 1, Racing = 2, Rescue = 3, AirDrop = 4 };

  MissionType missionType = PickAndDrop;

  // The game mode a mission type is flown in: 1, 5, 4, 3, 2 for the types in order; -1 (free
  // flight) for a value outside the enumeration.
  static int ModeFor(int missionType);

  // A collider tagged "Player" entering shows the mission panel for missionType.
  void OnTriggerEnter(Entity& other) override;
};

}  // namespace sky
