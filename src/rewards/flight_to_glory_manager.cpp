/*
 * Rebuilds the rank track at each enabling: total XP is split into a rank and the XP within it,
 * and both drive the labels, the tiles and the bar. The first time a rank is seen, the collected
 * marks are cleared, and this must come before CheckRewards, because the tiles read those marks to
 * choose their lock picture. OnFrame then moves the bar towards the target that StartAnimating has
 * set.
 */
#include "rewards/flight_to_glory_manager.h"

#include <algorithm>

#include "core/game_constants.h"
#include "core/player_data.h"
#include "platform/time/time.h"

namespace sky {

using Stage = FlightToGloryManager::FlightToGloryStages;

// Each limit belongs to the higher rank: 99 is still a student, 100 an amateur. The last rank has
// no upper limit.
Stage FlightToGloryManager::StageOf(int xp) {
  if (xp < 100) return Stage::StudentPilot;
  if (xp < 200) return Stage::AmateurPilot;
  if (xp < 300) return Stage::TrainedPilot;
  return Stage::ExpertPilot;
}

// The label and key tables are indexed by the enum's value, so their entries must stay in the
// order of the ranks.
const char* FlightToGloryManager::FirstLabel(Stage stage) {
  static constexpr const char* kLabels[] = {"Student Pilot", "Amateur Pilot", "Trained Pilot",
                                            "Expert Pilot"};
  return kLabels[static_cast<int>(stage)];
}

const char* FlightToGloryManager::SecondLabel(Stage stage) {
  static constexpr const char* kLabels[] = {"Amateur Pilot", "Trained Pilot", "Expert Pilot",
                                            "Legendary Pilot"};
  return kLabels[static_cast<int>(stage)];
}

const char* FlightToGloryManager::EnteredKey(Stage stage) {
  static constexpr const char* kKeys[] = {keys::kStudentPilot, keys::kAmateurPilot, keys::kTrainedPilot,
                                          keys::kExpertPilot};
  return kKeys[static_cast<int>(stage)];
}

// Upper limits are inclusive: 25 gives reward 0, 26 gives reward 1, and anything above 90 gives
// reward 5.
int FlightToGloryManager::RewardNumberFor(int x) {
  if (x < 10) return -1;
  if (x <= 25) return 0;
  if (x <= 45) return 1;
  if (x <= 60) return 2;
  if (x <= 75) return 3;
  if (x <= 90) return 4;
  return 5;
}

void FlightToGloryManager::OnEnable() {
  Xp = GameConstants::GetXp();
  // A total of 250 gives 50 here and the third rank from StageOf.
  XpOutOfHundred = Xp % 100;
  CurrentFlightToGloryStages = StageOf(Xp);
  AllUiStuff();
}

void FlightToGloryManager::AllUiStuff() {
  const Stage stage = CurrentFlightToGloryStages;
  if (FirstStagePilotText) FirstStagePilotText->text = FirstLabel(stage);
  if (SecondStagePilotText) SecondStagePilotText->text = SecondLabel(stage);
  // Only this rank's key is looked at: ranks skipped between two openings are never marked.
  if (PlayerData().GetInt(EnteredKey(stage), 0) == 0) {
    // Remembering the entry keeps later openings in the same rank from clearing rewards already
    // collected.
    PlayerData().SetInt(EnteredKey(stage), 1);
    ResetRewards();
  }
  stageNumber = static_cast<int>(stage);
  // Tiles hold their mark relative to the rank and show it as a total: a mark of 40 in the third
  // rank (stageNumber 2) reads "240 XP".
  for (const Ref<FlightToGloryReward>& tile : Rewards) {
    if (tile && tile->XpText)
      tile->XpText->text = std::to_string(tile->XpRequired + stageNumber * 100) + " XP";
  }
  CheckRewards();
  StartAnimating();
}

void FlightToGloryManager::CheckRewards() {
  for (const Ref<FlightToGloryReward>& tile : Rewards) {
    if (!tile) continue;
    // Reaching the mark exactly is enough: 40 XP in the rank unlocks a tile that requires 40.
    if (tile->XpRequired > XpOutOfHundred) {
      tile->RewardLocked();
    } else {
      tile->RewardObtained();
    }
  }
}

void FlightToGloryManager::ResetRewards() {
  for (const Ref<FlightToGloryReward>& tile : Rewards) {
    if (tile) GameConstants::SetFlightToGloryRewardReset(tile->RewardNumber);
  }
}

void FlightToGloryManager::StartAnimating() {
  if (slider) slider->SetValue(0.0f);
  targetValue = static_cast<float>(XpOutOfHundred);
  currentValue = slider ? slider->Value() : 0.0f;
  isFilling = true;
  fillSpeed = targetValue - currentValue;  // units per second: the fill lasts one second
}

void FlightToGloryManager::StopFilling() {
  if (isFilling) isFilling = false;
}

// With a target of 50 the speed is 50 per second, so a frame of 0.1 s adds 5. The frame after the
// target is reached takes the other branch and ends the animation.
void FlightToGloryManager::OnFrame() {
  if (!animate) return;
  if (isFilling && targetValue > currentValue) {
    // Held at the target: the bar and its label never show more XP than the player has.
    currentValue = std::min(targetValue, currentValue + fillSpeed * GetTime().DeltaTime());
    if (slider) slider->SetValue(currentValue);
    if (XpText) XpText->text = std::to_string(static_cast<int>(currentValue) + stageNumber * 100) + " XP";
  } else {
    animate = false;
  }
}

// Only marks the reward and shows the confetti; a bundle is paid by the tile's own GetReward. With
// 50 XP in the rank the number is 2; below 10 XP, or with the mark already set, nothing happens.
void FlightToGloryManager::GetReward() {
  const int number = RewardNumberFor(XpOutOfHundred);
  if (number < 0 || GameConstants::GetFlightToGloryReward(number) != 0) return;
  GameConstants::SetFlightToGloryRewardObtained(number);
  if (Confetti) Confetti->SetActive(true);
  StartTask(HideConfettiLater());
}

Task FlightToGloryManager::HideConfettiLater() {
  co_await RealSeconds(2.0);
  if (Confetti) Confetti->SetActive(false);
}

}  // namespace sky
