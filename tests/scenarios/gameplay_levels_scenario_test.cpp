// Every level of the level file is flyable: a pilot working the stick takes each one from its
// start through every checkpoint to its finish (by the automatic landing where it ends on a
// runway), and a clean flight like that earns five stars.
#include "content/level_builder.h"
#include "content/level_catalog.h"
#include "gameplay_world.h"
#include "platform/app/asset_paths.h"

namespace sky::test {
namespace {

struct LevelCase {
  int mode;
  int index;
};

std::vector<LevelCase> EveryLevel() {
  const LevelCatalog catalog = LevelCatalog::Load(AssetPaths::Resolve("data/levels.json"));
  std::vector<LevelCase> cases;
  for (int mode = 0; mode < LevelCatalog::kModeCount; ++mode) {
    for (std::size_t i = 0; i < catalog.Levels(mode).size(); ++i)
      cases.push_back({mode, static_cast<int>(i)});
  }
  return cases;
}

TEST(GameplayLevelsScenarioTest, ACleanFlightOfEveryLevelEarnsFiveStars) {
  const std::vector<LevelCase> cases = EveryLevel();
  ASSERT_GE(cases.size(), 25u);
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.index + 1);
    GameplayWorld w;
    GameConstants::SetCareerLevelSelected(c.mode, c.index);
    w.Fly(c.mode, c.index);
    ASSERT_TRUE(w.Level());
    const LevelDetails details = w.Level()->levelDetails;
    EXPECT_EQ(details.ModeNumber, c.mode);
    EXPECT_EQ(details.LevelNumber, c.index + 1);
    // Worked as a player works it: the stick through the pilot input.
    w.Autopilot(DemoPilot::Mode::Stick);
    const double limit = details.MaxLevelTime;
    const bool ended = w.RunUntil(
        [&] {
          if (Entity* objective = w.Find("ObjectivePanel"); objective && objective->ActiveSelf()) {
            w.Press("ObjectivePanel/Card/Continue");
          }
          return w.Find("ResultPanel")->ActiveSelf();
        },
        limit);
    if (!ended) {
      ADD_FAILURE() << "no result within the level's time limit, at checkpoint "
                    << w.Level()->checkpointcount;
      continue;
    }
    EXPECT_TRUE(w.Scoring().isWinOrLose) << "the flight failed at checkpoint " << w.Level()->checkpointcount;
    EXPECT_EQ(w.Scoring().starsEarned, 5) << "took " << w.Scoring().timeTaken << " s of " << limit;
  }
}

TEST(GameplayLevelsScenarioTest, EveryCheckpointStandsClearOfTheGroundAndInsideTheMap) {
  const LevelLayouts layouts = LevelLayouts::Load(AssetPaths::Resolve("data/levels.json"));
  for (std::size_t mode = 0; mode < layouts.byMode.size(); ++mode) {
    for (std::size_t i = 0; i < layouts.byMode[mode].size(); ++i) {
      const LevelLayout& layout = layouts.byMode[mode][i];
      SCOPED_TRACE(testing::Message() << "mode " << mode << " level " << i + 1);
      std::vector<glm::vec3> points = layout.route;
      if (layout.finishGate) points.push_back(*layout.finishGate);
      if (layout.startInAir) points.push_back(layout.startInAir->position);
      for (const glm::vec3& p : points) {
        EXPECT_GT(p.y - SurfaceHeightAt(p.x, p.z), 40.0f) << "at " << p.x << ", " << p.z;
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 4300.0f)
            << "the map's edge turns aircraft back from 4400";
      }
    }
  }
}

}  // namespace
}  // namespace sky::test
