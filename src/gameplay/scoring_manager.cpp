/*
 * Rates and pays a finished flight, then plays the result out as a timed sequence. LevelComplete
 * and LevelLose first store the outcome in the shared result fields, then open the panel and start
 * ResultDisplay, which reads those fields as it goes. The pay is made before the sequence starts,
 * so the display only shows figures. DoubleReward works from the earned amounts LevelComplete
 * leaves behind, so it has to come after it.
 */
#include "gameplay/scoring_manager.h"

#include <algorithm>

#include "audio/sound_controller.h"
#include "core/game_constants.h"
#include "core/player_data.h"
#include "gameplay/game_manager.h"
#include "gameplay/gameplay_links.h"
#include "gameplay/level_manager.h"
#include "gameplay/level_play_calls.h"

namespace sky {

void ScoringManager::OnCreate() { startTime = static_cast<float>(GetTime().RealTime()); }

// Real time keeps running when game time is slowed or stopped, so such stretches count towards the
// rating.
float ScoringManager::GetPlayTime() const { return static_cast<float>(GetTime().RealTime()) - startTime; }

// The bounds are inclusive: with a limit of 100 s, 20 s gives 5 stars, 40 s gives 4 and 41 s gives
// 3. Slower flights compute 2 or 1, which the final clamp lifts to 3.
int ScoringManager::StarRating(float timeLimit, float timeTaken) {
  int stars = 1;
  if (timeTaken <= timeLimit / 5.0f) {
    stars = 5;
  } else if (timeTaken <= 2.0f * timeLimit / 5.0f) {
    stars = 4;
  } else if (timeTaken <= 3.0f * timeLimit / 5.0f) {
    stars = 3;
  } else if (timeTaken <= 4.0f * timeLimit / 5.0f) {
    stars = 2;
  }
  // A completed flight always shows at least three stars.
  return std::clamp(stars, 3, 5);
}

void ScoringManager::LevelComplete() {
  if (GameConstants::GetIsDailyMission() == 1) {
    if (SpinnerRewards* reward = DailyMissionReward.Get()) {
      reward->GiveReward();
    } else {
      // No daily bundle to reveal: the reveal would have ended the mission in the menu.
      GetRuntime().GetTime().SetTimeScale(1.0f);
      GetRuntime().Scenes().Load("MainMenu");
    }
    // A daily mission leaves here, before any stars, level pay or record are written.
    return;
  }
  if (auto level = LevelManager::GetInstance()) levelDetails = level->levelDetails;
  timeLimit = static_cast<float>(levelDetails.MaxLevelTime);
  // Measured once, so the rating, the level record and the displayed time all agree.
  timeTaken = GetPlayTime();
  baseGold = levelDetails.Gold;
  baseXp = levelDetails.Xp;
  baseWings = levelDetails.Wing;
  starsEarned = StarRating(timeLimit, timeTaken);
  // Stars rate the flight; they do not change the pay.
  goldEarned = baseGold;
  XpEarned = baseXp;
  WingsEarned = baseWings;
  // Lives until the function returns, so the best stars and all three increments fall inside one
  // change.
  const StoreChange pay(&PlayerData());  // the pay lands whole or not at all
  GameConstants::RecordBestStars(starsEarned);
  GameConstants::IncrementGold(goldEarned);
  GameConstants::IncrementWing(WingsEarned);
  GameConstants::IncrementXp(XpEarned);
  TotalRewardEarned = goldEarned + XpEarned + WingsEarned;
  isWinOrLose = true;
  if (auto records = Find<LevelRecords>()) records->LevelCompleted(timeTaken, starsEarned);
  ShowResultPanel();
  UpdateUI();
}

void ScoringManager::LevelLose() {
  isWinOrLose = false;
  // Zeroed so that the shared display sequence lights no stars and counts every reward to zero.
  starsEarned = 0;
  goldEarned = XpEarned = WingsEarned = 0;
  TotalRewardEarned = 0;
  if (UiImage* background = PanelBG.Get()) background->sprite = LevelLoseSprite;
  if (auto records = Find<LevelRecords>()) records->LevelLost();
  ShowResultPanel();
  UpdateUI();
}

void ScoringManager::DoubleReward() {
  // The flag is set before paying, so a repeated call neither pays nor doubles the figures again.
  if (doubled_) return;
  doubled_ = true;
  const StoreChange pay(&PlayerData());
  GameConstants::IncrementGold(goldEarned);
  GameConstants::IncrementWing(WingsEarned);
  GameConstants::IncrementXp(XpEarned);
  // Doubled only after the increments above: with 500 gold earned, LevelComplete paid 500, this
  // call pays another 500, and the figure shown becomes 1000. Doubling first would pay 1500 in
  // total.
  goldEarned *= 2;
  XpEarned *= 2;
  WingsEarned *= 2;
  TotalRewardEarned = goldEarned + XpEarned + WingsEarned;
  isWinOrLose = true;
  if (UiImage* background = PanelBG.Get()) background->sprite = LevelWinSprite;
  ShowResultPanel();
  // The figures are counted up directly instead of through UpdateUI, so the stars and the closing
  // step of the sequence are not played a second time.
  CountUp(m_GoldRewardText, goldEarned);
  CountUp(m_XpText, XpEarned);
  CountUp(m_WingsText, WingsEarned);
  CountUp(m_TotalRewardText, TotalRewardEarned);
}

void ScoringManager::StartUi() { UpdateUI(); }

void ScoringManager::UpdateUI() {
  // Two overlapping sequences would run the star steps, count-ups and ending twice.
  if (IsTaskRunning(display_)) return;
  display_ = StartTask(ResultDisplay());
}

void ScoringManager::ShowResultPanel() {
  if (UiImage* background = PanelBG.Get()) {
    if (Entity* panel = background->GetEntity().Parent()) panel->SetActive(true);
  }
}

void ScoringManager::CountUp(const Ref<Text>& text, int target) {
  // The count-up runs as the sound controller's own task and is not awaited, so the caller's
  // pauses set the pace. Without a controller the final number is written at once.
  if (auto sound = SoundController::GetInstance()) {
    sound->StartTask(sound->SpinNumber(text, target));
  } else if (Text* t = text.Get()) {
    t->text = std::to_string(target);
  }
}

Task ScoringManager::ResultDisplay() {
  if (UiImage* background = PanelBG.Get()) background->GetEntity().SetActive(true);
  co_await GameSeconds(0.01);
  // Limits the loop to the icons the scene provides, so a shorter list is not overrun.
  const int stars = std::min(starsEarned, static_cast<int>(Stars.size()));
  for (int i = 0; i < stars; ++i) {
    SetActiveIfSet(Stars[i], true);
    if (auto sound = SoundController::GetInstance()) sound->PlayStarSound();
    co_await RealSeconds(0.5);
  }
  co_await RealSeconds(1.0);

  if (auto sound = SoundController::GetInstance()) {
    sound->StartTask(sound->SpinTime(m_TimeRewardText, timeTaken));
  } else if (Text* text = m_TimeRewardText.Get()) {
    text->text = SoundController::FormatTime(timeTaken);
  }
  co_await RealSeconds(1.0);

  for (const Ref<Entity>* part : {&GoldLabel, &GoldText, &XpLabel, &XpText, &WingLabel, &WingText}) {
    SetActiveIfSet(*part, true);
  }
  co_await RealSeconds(0.5);
  CountUp(m_GoldRewardText, goldEarned);
  co_await RealSeconds(1.0);
  CountUp(m_XpText, XpEarned);
  co_await RealSeconds(1.0);
  CountUp(m_WingsText, WingsEarned);
  co_await RealSeconds(1.0);
  SetActiveIfSet(totalRewardText, true);
  CountUp(m_TotalRewardText, TotalRewardEarned);
  co_await RealSeconds(2.0);

  if (isWinOrLose) {
    // Mode 0 stays on the panel with the win buttons; for other modes the mode is set to -1 before
    // the restart, so the restart already sees free flight.
    if (GameConstants::GetModeSelected() != 0) {
      // A career mission returns to free flight.
      GameConstants::SetModeSelected(-1);
      if (auto game = GameManager::GetInstance()) game->Restart();
    } else {
      SetActiveIfSet(BottomButtonsWin, true);
    }
  } else if (GameConstants::GetIsDailyMission() == 1) {
    GetRuntime().GetTime().SetTimeScale(1.0f);
    GetRuntime().Scenes().Load("MainMenu");
  } else {
    SetActiveIfSet(BottomButtonsLose, true);
  }
}

}  // namespace sky
