/*
 * Counts down to the next free spin from a stored local time stamp, recomputing the rest from the
 * clock on every frame instead of subtracting frame times. The stamp is read on enable and saved
 * on pause.
 */
#include "rewards/timer_for_spin.h"

#include <spdlog/spdlog.h>

#include <cstdio>

#include "core/player_data.h"
#include "platform/scene/entity.h"

namespace sky {

std::string TimerForSpin::Label(long long seconds) {
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  char text[64];
  std::snprintf(text, sizeof text, "Next Free Spin: %lld:%02lld:%02lld", h, m, s);
  return text;
}

void TimerForSpin::OnEnable() {
  // With nothing stored, the current time is the default, so a full countdown begins.
  const std::string stored = PlayerData().GetString(TIMER_KEY, FormatLocalDateTime(Now()));
  // Text that is no date-time counts from the earliest one, so the countdown ends at once.
  timeStamp = ParseLocalDateTime(stored).value_or(LocalDateTime{.year = 1});
}

void TimerForSpin::OnFrame() {
  // A stamp 600 seconds old leaves 1800 - 600 = 1200 seconds, shown as 0:20:00.
  remainingTime = nextFreeTurn - (SecondsSinceEpoch(Now()) - SecondsSinceEpoch(timeStamp));
  if (remainingTime <= 0) {
    ActivateFreeSpin();
    return;
  }
  if (timerText) timerText->text = Label(remainingTime);
}

void TimerForSpin::ActivateFreeSpin() {
  timeStamp = Now();
  GetEntity().SetActive(false);
}

void TimerForSpin::OnAppPause(bool paused) {
  if (!paused || !IsActiveAndEnabled()) return;
  PlayerData().SetString(TIMER_KEY, FormatLocalDateTime(timeStamp));
  PlayerData().Flush();
}

}  // namespace sky
