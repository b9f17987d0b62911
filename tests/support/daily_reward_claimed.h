#pragma once
// A returning player who has had today's daily reward, so the calendar does not open over the
// menu while a test taps through it. Tests of the calendar itself give it a clock of their own.

#include <chrono>
#include <ctime>

#include "platform/store/player_store.h"

namespace sky::test {

inline void MarkDailyRewardClaimedToday(PlayerStore& store) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  store.SetInt("LastLogIn", local.tm_mday);
}

}  // namespace sky::test
