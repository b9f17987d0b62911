// A lost flight's result panel says what lost it.
#include <glm/gtc/quaternion.hpp>

#include "content/level_builder.h"
#include "content/world_builder.h"
#include "gameplay_world.h"
#include "platform/physics/rigid_body.h"

namespace sky::test {
namespace {

// The child must exist and carry a Text, since neither lookup is checked.
std::string ResultText(GameplayWorld& w, const std::string& child) {
  return w.Find("ResultPanel/Background/" + child)->GetComponent<Text>()->text;
}

struct LossCase {
  const char* name;
  glm::vec2 over;  // x, z
  bool overLand;
  const char* reason;
};

class GameplayLossScenarioTest : public testing::TestWithParam<LossCase> {};

TEST_P(GameplayLossScenarioTest, TheResultPanelNamesWhatLostTheFlight) {
  const LossCase& c = GetParam();
  // Checks the case itself before flying: over.y holds the world z, and land means ground more
  // than a metre above the sea. If the terrain changes under a chosen spot, this fails and points
  // at the coordinates, not at the panel.
  EXPECT_EQ(SurfaceHeightAt(c.over.x, c.over.y) > WorldAssets::Shared().world.sea.height + 1.0f, c.overLand);
  GameplayWorld w;
  w.Fly(0, 1);
  w.ContinueObjective();
  w.RealSeconds(5.0);
  w.DiveAt(c.over.x, c.over.y);
  ASSERT_TRUE(w.RunUntil([&] { return w.Find("ResultPanel")->ActiveSelf(); }, 20.0));
  // The texts are read a second after the panel turns active, not in the same frame.
  w.RealSeconds(1.0);
  EXPECT_EQ(ResultText(w, "Title"), "LEVEL FAILED");
  EXPECT_EQ(ResultText(w, "Reason"), c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, GameplayLossScenarioTest,
    testing::Values(LossCase{"ground", {-1500.0f, -550.0f}, true, "You hit the ground"},
                    LossCase{"water", {3900.0f, 600.0f}, false, "You sank in the water"}),
    [](const testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

TEST(GameplayLossScenarioTest, ARivalOverTheFinishFirstIsNamed) {
  GameplayWorld w;
  GameConstants::SetRacingLevelSelected(0);
  w.Fly(4, 0);
  // The player waits on the start line; the rivals fly the course and cross the finish.
  ASSERT_TRUE(w.RunUntil([&] { return w.Level() && !w.Level()->isRaceWinOrLose; }, 200.0));
  // The order is the point of the test: the flag is already false when the player finishes, and
  // completing the level must not turn the loss into a win. Called before the wait, this would no
  // longer test a rival finishing first.
  w.Level()->LevelComplete();  // the player's own finish comes later
  ASSERT_TRUE(w.RunUntil([&] { return w.Find("ResultPanel")->ActiveSelf(); }, 20.0));
  w.RealSeconds(1.0);
  EXPECT_EQ(ResultText(w, "Title"), "LEVEL FAILED");
  EXPECT_EQ(ResultText(w, "Reason"), "A rival won the race");
}

}  // namespace
}  // namespace sky::test
