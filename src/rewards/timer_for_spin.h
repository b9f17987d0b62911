#pragma once
// The free-spin countdown label of the fortune wheel: "Next Free Spin: H:MM:SS" counting down 30
// minutes from a time stamp kept in "TIMER_KEY" (written when the game is paused). At zero it
// hides itself; it grants nothing.

#include "platform/scene/component.h"
#include "platform/ui/text.h"
#include "rewards/local_clock.h"

namespace sky {

class TimerForSpin : public Component {
public:
  static constexpr const char* TIMER_KEY = "TIMER_KEY";
  static constexpr long long nextFreeTurn = 30 * 60;  // seconds

  Ref<Text> timerText;
  long long remainingTime = 0;  // seconds
  LocalDateTime timeStamp;      // when the countdown started
  LocalClock localTime = SystemLocalTime;

  // The label for a remaining time in seconds.
  static std::string Label(long long seconds);

  void OnEnable() override;
  void OnFrame() override;
  void OnAppPause(bool paused) override;

private:
  void ActivateFreeSpin();
  LocalDateTime Now() const { return localTime ? localTime() : SystemLocalTime(); }
};

}  // namespace sky
