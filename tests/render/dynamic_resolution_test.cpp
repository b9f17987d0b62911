// Dynamic resolution: a frame that costs too much drives the 3D view's scale down until the frame
// fits the budget again, and the scale climbs back once frames are cheap.

#include "platform/render/dynamic_resolution.h"

#include <gtest/gtest.h>

#include <limits>

namespace sky {
namespace {

constexpr double kBudget = 1.0 / 60.0;

// A frame's cost on a simulated machine: a part that does not shrink with the pixels and a part
// that goes with the number of pixels drawn (the scale squared).
struct Machine {
  double fixedSeconds = 0.004;
  double fullScreenPixelSeconds = 0.008;
  double Frame(float scale) const { return fixedSeconds + fullScreenPixelSeconds * scale * scale; }
};

// Runs `frames` frames and returns the last frame's cost.
double RunFrames(DynamicResolution& dynamic, const Machine& machine, int frames) {
  double cost = 0.0;
  for (int i = 0; i < frames; ++i) {
    cost = machine.Frame(dynamic.Scale());
    dynamic.Update(cost);
  }
  return cost;
}

TEST(DynamicResolution, AnExpensiveFrameLowersTheScaleUnderBudgetAndACheapOneRaisesItBack) {
  DynamicResolution dynamic({.budgetSeconds = kBudget, .minScale = 0.5f});
  Machine machine;
  EXPECT_LT(RunFrames(dynamic, machine, 60), kBudget);
  EXPECT_FLOAT_EQ(dynamic.Scale(), 1.0f) << "a frame within budget keeps full resolution";

  machine.fullScreenPixelSeconds = 0.036;  // 40 ms a frame at full scale
  const double slow = RunFrames(dynamic, machine, 240);
  EXPECT_LT(dynamic.Scale(), 0.8f);
  EXPECT_GE(dynamic.Scale(), 0.5f);
  EXPECT_LT(slow, kBudget) << "the frame is back under budget at scale " << dynamic.Scale();

  machine.fullScreenPixelSeconds = 0.008;
  EXPECT_LT(RunFrames(dynamic, machine, 400), kBudget);
  EXPECT_FLOAT_EQ(dynamic.Scale(), 1.0f) << "cheap frames climb back to full resolution";
}

TEST(DynamicResolution, HoldsStillAtTheLowestScaleWhenEvenThatIsOverBudgetAndIgnoresBadReadings) {
  DynamicResolution dynamic({.budgetSeconds = kBudget, .minScale = 0.5f});
  RunFrames(dynamic, Machine{.fixedSeconds = 0.030}, 300);
  EXPECT_FLOAT_EQ(dynamic.Scale(), 0.5f);
  dynamic.Update(-1.0);
  dynamic.Update(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FLOAT_EQ(dynamic.Scale(), 0.5f);
}

}  // namespace
}  // namespace sky
