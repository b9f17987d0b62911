#pragma once
// The countdown of the level-end reward offer: from countdownDuration down to 0 in real time, then
// the rewarded interstitial is requested (once per component). The decline button stops it, which
// completes the level without the prize. With no ad service the request takes the declined path.

#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace sky {

class CountdownTimer : public Component {
public:
  int countdownDuration = 3;    // seconds counted down
  int currentTime = 0;          // seconds left, shown in timerText
  bool isTimerRunning = false;  // stays set after reaching 0, until StopTimer
  Ref<Text> timerText;
  bool once = false;  // the ad has been requested

  // Starts a countdown unless one is running (or has run to 0 without a stop since).
  void StartTimer();
  // Decline button: stops a running countdown, resets it and completes without the prize
  // (GameManager::RewardedInterstitialFailed). Nothing when no countdown is running.
  void StopTimer();

  // When first shown: show the full duration and start.
  void OnCreate() override;

private:
  Task Countdown();
  void ShowTime();
  void RequestAd();

  TaskId countdown_;
};

}  // namespace sky
