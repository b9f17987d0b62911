// The race start countdown and the reward offer countdown.
#include <spdlog/spdlog.h>

#include "ads/ad_service.h"
#include "gameplay/countdown_timer.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_manager.h"
#include "gameplay/timer_class.h"
#include "platform/scene/entity.h"

namespace sky {

// ---- TimerClass -------------------------------------------------------------------------------

void TimerClass::OnFrame() {
  if (!isCountingDown) StartTask(Countdown());
}

Task TimerClass::Countdown() {
  if (Text* text = countdownText.Get()) text->GetEntity().SetActive(true);
  isCountingDown = true;
  for (const char* step : {"3", "2", "1"}) {
    if (Text* text = countdownText.Get()) text->text = step;
    co_await GameSeconds(1.0);
  }
  if (Text* text = countdownText.Get()) text->text = "Start!";
  co_await GameSeconds(0.5);
  if (Text* text = countdownText.Get()) text->GetEntity().SetActive(false);
  GetEntity().SetActive(false);
  if (auto level = LevelManager::GetInstance()) level->StartLevelPlaying();
}

// ---- CountdownTimer ---------------------------------------------------------------------------

void CountdownTimer::OnCreate() {
  currentTime = countdownDuration;
  ShowTime();
  StartTimer();
}

void CountdownTimer::ShowTime() {
  if (Text* text = timerText.Get()) text->text = std::to_string(currentTime);
}

void CountdownTimer::StartTimer() {
  if (isTimerRunning) return;
  isTimerRunning = true;
  countdown_ = StartTask(Countdown());
}

Task CountdownTimer::Countdown() {
  while (currentTime > 0) {
    co_await RealSeconds(1.0);
    --currentTime;
    ShowTime();
  }
  RequestAd();
  currentTime = countdownDuration;
  ShowTime();
}

void CountdownTimer::RequestAd() {
  if (once) return;
  once = true;
  spdlog::debug("Timer reached zero. Calling function at the end.");
  if (ads::ShowRewardedInterstitial()) return;
  if (auto game = GameManager::GetInstance()) {
    // No ad can be shown: the offer ends as a declined one.
    game->RewardedInterstitialFailed();
  }
}

void CountdownTimer::StopTimer() {
  if (!isTimerRunning) return;
  StopTask(countdown_);
  isTimerRunning = false;
  currentTime = countdownDuration;
  ShowTime();
  if (auto game = GameManager::GetInstance()) game->RewardedInterstitialFailed();
}

}  // namespace sky
