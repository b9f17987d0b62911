#pragma once
// Turns the end of a flight into a result. A completion rates the time taken with stars, pays the
// level's gold, wings and XP into the store and plays the result panel's count-up sequence; a
// failure plays the same sequence with nothing earned. The double-reward ad pays the level once
// more. A daily mission pays the daily bundle instead. At the end of the sequence the win or lose
// buttons appear, or a career mission returns to free flight, or a failed daily mission to the menu.
//
// The measured time runs from when this component is first enabled, so it must sit on an object
// that is active from scene start (not on the result panel itself, which starts hidden).

#include <string>
#include <vector>

#include "core/singleton.h"
#include "gameplay/level_details.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "rewards/spinner_rewards.h"

namespace sky {

class ScoringManager : public Singleton<ScoringManager> {
public:
  // ---- Result ----
  float timeLimit = 0.0f;  // the level's MaxLevelTime, seconds
  int starThreshold = 5;   // authored star maximum (the rating does not consult it)
  int baseGold = 0, baseXp = 0, baseWings = 0;
  int starsEarned = 0;  // 3..5 on completion, 0 on failure
  int goldEarned = 0, XpEarned = 0, WingsEarned = 0;
  int TotalRewardEarned = 0;
  float timeTaken = 0.0f;     // real seconds from first enable to completion
  float startTime = 0.0f;     // real time at first enable
  bool isWinOrLose = false;   // true: completion
  LevelDetails levelDetails;  // the flown level's record, from the level manager

  // ---- Scene values ----
  Ref<UiImage> PanelBG;  // result panel background; its parent is the result panel
  Ref<Text> m_TimeRewardText, m_GoldRewardText, m_XpText, m_WingsText, m_TotalRewardText;
  std::vector<Ref<Entity>> Stars;  // star icons, switched on one by one
  Ref<Entity> BottomButtonsWin, BottomButtonsLose;
  std::string LevelWinSprite, LevelLoseSprite;  // panel backgrounds (asset paths)
  Ref<Entity> GoldLabel, GoldText, XpLabel, XpText, WingLabel, WingText, totalRewardText;
  Ref<SpinnerRewards> DailyMissionReward;  // paid instead of the level's reward in a daily mission

  // Stars for a completion after `timeTaken` seconds with limit `timeLimit`: 5 within a fifth of
  // the limit, 4 within two fifths, 3 otherwise.
  static int StarRating(float timeLimit, float timeTaken);

  void LevelComplete();  // GameManager::GameComplete(false)
  void LevelLose();      // GameManager::LevelFailed
  // The double-reward ad was watched: pays the earned amounts once more and shows the doubled
  // figures. Pays only once per result, however often the ad is watched.
  void DoubleReward();
  void StartUi();  // bound in the scene: the result display
  // The result display sequence (real time); a start while one runs is ignored.
  void UpdateUI();
  float GetPlayTime() const;  // real seconds since first enable

  bool IsShowingResult() const { return IsTaskRunning(display_); }

  void OnCreate() override;

private:
  Task ResultDisplay();
  void ShowResultPanel();
  void CountUp(const Ref<Text>& text, int target);

  TaskId display_;
  bool doubled_ = false;
};

}  // namespace sky
