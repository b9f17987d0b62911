#pragma once
// The device's local calendar time, which the daily calendar and the free-spin countdown read.
// Tests give those components a clock of their own.

#include <functional>
#include <optional>
#include <string>

namespace sky {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // day of the month, 1..31
  int hour = 0, minute = 0, second = 0;
};

using LocalClock = std::function<LocalDateTime()>;

// The system's local time now.
LocalDateTime SystemLocalTime();
// Seconds from 1970-01-01 00:00:00 of the same (zoneless) local calendar, and back.
long long SecondsSinceEpoch(const LocalDateTime& t);
LocalDateTime FromSecondsSinceEpoch(long long seconds);
// "YYYY-MM-DD HH:MM:SS", and back; nullopt for text that is not a valid date-time.
std::string FormatLocalDateTime(const LocalDateTime& t);
std::optional<LocalDateTime> ParseLocalDateTime(const std::string& text);

}  // namespace sky
