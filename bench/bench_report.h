#pragma once
// What every benchmark binary shares to report its figures: the frame budget its ratios are
// against, the median and spread of repeated rounds, rounds that alternate the two sides of a
// ratio, a console reporter that keeps each benchmark's mean time, and the
// `target <name>: <value> (goal <goal>)` line scripts/bench and the notes parse.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sky::bench {

// The frame budget of a 90 Hz display, seconds: the baseline of every per-frame ratio.
inline constexpr double kFrameBudgetSeconds = 1.0 / 90.0;

// `seconds` as a share of the frame budget.
inline double BudgetRatio(double seconds) { return seconds / kFrameBudgetSeconds; }

// The middle value (the upper one of an even count); 0 for no values. Other work on a shared
// machine slows some rounds, never speeds one up, so the median is the fair figure.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The value below which `share` (0..1) of the values lie (nearest rank); 0 for no values.
inline double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
  return values[std::min(values.size() - 1, rank > 0 ? rank - 1 : 0)];
}

// Prints "<name>: min <a> median <b> max <c> (<n> rounds)", each value times `scale`.
inline void PrintSpread(std::string_view name, const std::vector<double>& values, double scale,
                        int decimals) {
  if (values.empty()) return;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  std::printf("%.*s: min %.*f median %.*f max %.*f (%zu rounds)\n", static_cast<int>(name.size()),
              name.data(), decimals, *lo * scale, decimals, Median(values) * scale, decimals, *hi * scale,
              values.size());
}

// Seconds of one call of fn.
inline double TimeOnce(const std::function<void()>& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two sides of a ratio timed in `rounds` rounds within one run, alternating which goes first,
// so that a change in the machine's speed (other work, clock steps) lands on both sides alike.
// Returns each round's measured / baseline.
inline std::vector<double> AlternatingRatios(int rounds, const std::function<double()>& measured,
                                             const std::function<double()>& baseline) {
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    double m = 0.0, b = 0.0;
    if (round % 2 == 0) {
      m = measured();
      b = baseline();
    } else {
      b = baseline();
      m = measured();
    }
    if (b > 0.0) ratios.push_back(m / b);
  }
  return ratios;
}

// Prints "target <name>: <value> (goal <goal>)" with `decimals` places, e.g.
// Target("ui_frame_ratio", 0.0123, 4, "<= 0.02").
inline void Target(std::string_view name, double value, int decimals, std::string_view goal) {
  std::printf("target %.*s: %.*f (goal %.*s)\n", static_cast<int>(name.size()), name.data(), decimals, value,
              static_cast<int>(goal.size()), goal.data());
}

// The console output as usual, plus each benchmark's mean time per iteration in seconds, kept by
// benchmark name for the ratios printed after the run.
class MeanTimeReporter : public benchmark::ConsoleReporter {
public:
  // Colours only on a terminal: piped into scripts/bench, a colour reset left in front of the
  // next line would hide a "target" line from its `^target ` match.
  MeanTimeReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      seconds_[run.benchmark_name()] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
  // Seconds per iteration of the first benchmark whose name starts with `prefix`; 0 if none ran.
  double Seconds(std::string_view prefix) const {
    for (const auto& [name, seconds] : seconds_) {
      if (name.compare(0, prefix.size(), prefix) == 0) return seconds;
    }
    return 0.0;
  }

private:
  std::map<std::string, double> seconds_;
};

}  // namespace sky::bench
