// The flight HUD's clock counts the game time from the scene's load, while the controls are still
// hidden behind the objective panel and across a hide and show.
#include <cstdio>

#include "gameplay_world.h"
#include "platform/ui/text.h"

namespace sky::test {
namespace {

// Seconds shown by "HH:MM:SS"; -1 for anything else.
int ShownSeconds(GameplayWorld& w) {
  Entity* clock = w.Find("HUD/Controls/Clock");
  if (!clock) return -1;
  int h = 0, m = 0, s = 0;
  if (std::sscanf(clock->GetComponent<Text>()->text.c_str(), "%d:%d:%d", &h, &m, &s) != 3) return -1;
  return h * 3600 + m * 60 + s;
}

TEST(GameplayClockScenarioTest, CountsFromTheSceneLoadAndKeepsCountingAcrossAHide) {
  GameplayWorld w;
  w.Fly(0, 1);
  const double loaded = w.World().GetTime().GameTime();
  auto elapsed = [&] { return w.World().GetTime().GameTime() - loaded; };
  w.RealSeconds(6.0);  // reading the objective, the controls not yet shown
  ASSERT_FALSE(w.Find("HUD/Controls")->ActiveSelf());
  w.ContinueObjective();
  ASSERT_TRUE(w.RunUntil([&] { return w.Find("HUD/Controls")->ActiveSelf(); }, 10.0));
  w.Frames(1);
  EXPECT_NEAR(ShownSeconds(w), elapsed(), 1.1)
      << "the clock counts from the load, not from the first showing";

  w.Game().HideControls();
  w.RealSeconds(4.0);
  w.Game().ShowControls();
  w.Frames(1);
  EXPECT_NEAR(ShownSeconds(w), elapsed(), 1.1) << "shown again, it shows the time flown while hidden";
  const int before = ShownSeconds(w);
  w.RealSeconds(3.0);
  EXPECT_GE(ShownSeconds(w), before + 2) << "and it keeps ticking";
  EXPECT_NEAR(ShownSeconds(w), elapsed(), 1.1);
}

}  // namespace
}  // namespace sky::test
