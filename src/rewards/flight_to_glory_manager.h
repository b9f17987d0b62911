#pragma once
// The rank track: XP places the pilot in one of four ranks of 100 XP each; the XP within the rank
// fills the bar over one second (stopping at the target) and unlocks the reward tiles along it. Entering a
// new rank makes every tile collectable again. All of it is worked out each time the panel is enabled.

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "rewards/flight_to_glory_reward.h"

namespace sky {

class FlightToGloryManager : public Component {
public:
  enum class FlightToGloryStages { StudentPilot = 0, AmateurPilot = 1, TrainedPilot = 2, ExpertPilot = 3 };

  std::vector<Ref<FlightToGloryReward>> Rewards;
  Ref<Text> FirstStagePilotText, SecondStagePilotText, XpText;
  Ref<Slider> slider;  // range 0..100
  float targetValue = 0.0f, currentValue = 0.0f, fillSpeed = 0.0f;
  bool isFilling = false;
  bool animate = true;  // cleared for good when a fill ends
  int Xp = 0;
  int XpOutOfHundred = 0;
  Ref<Entity> Confetti;
  FlightToGloryStages CurrentFlightToGloryStages = FlightToGloryStages::StudentPilot;
  int stageNumber = 0;

  // The rank of an XP total, its two labels (this rank, the next) and its entered-key.
  static FlightToGloryStages StageOf(int xp);
  static const char* FirstLabel(FlightToGloryStages stage);
  static const char* SecondLabel(FlightToGloryStages stage);
  static const char* EnteredKey(FlightToGloryStages stage);
  // The reward number the manager's collection marks for an XP within the rank (-1: none).
  static int RewardNumberFor(int xpOutOfHundred);

  void AllUiStuff();
  void CheckRewards();
  void ResetRewards();
  void StartAnimating();
  void StopFilling();
  // Marks the reward of the current XP band as collected, with confetti for 2 s (real time).
  void GetReward();

  void OnEnable() override;
  void OnFrame() override;

private:
  Task HideConfettiLater();
};

}  // namespace sky
