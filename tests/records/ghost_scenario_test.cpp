// The best run of a level flies again as its ghost: a race flown by the stick to its finish is
// kept in the data folder, and in the next attempt the ghost follows the recorded path step for
// step over the whole level, see-through, while the result panel names the best time.
#include <filesystem>
#include <fstream>

#include "platform/render/mesh_renderer.h"
#include "records/achievement_board.h"
#include "records/flight_records.h"
#include "records/ghost_switch.h"
#include "settings/settings_service.h"
#include "stick_flight.h"

namespace sky::test {
namespace {

// Where the player's aircraft was at every physics step of play, seen from outside the records.
class PathLog : public Component {
public:
  std::vector<glm::vec3> path;
  std::vector<float> ghostMiss;  // distance of the ghost from the first run's path, per step
  const std::vector<glm::vec3>* firstRun = nullptr;
  void OnPhysicsStep() override {
    auto records = Find<FlightRecords>();
    auto level = Find<LevelManager>();
    if (!records || !level || !level->aeroplaneController) return;
    const std::size_t recorded = records->LastFlight().samples.size();
    if (recorded == 0 || recorded == path.size() || !level->once) return;
    path.push_back(level->aeroplaneController->GetTransform().Position());
    if (firstRun && path.size() <= firstRun->size()) {
      Entity* ghost = records->Ghost().Get();
      ghostMiss.push_back(ghost && ghost->ActiveSelf()
                              ? glm::distance(ghost->GetTransform().Position(), (*firstRun)[path.size() - 1])
                              : 1e9f);
    }
  }
};

// Flies race 1 by the stick to its result; returns the aircraft's path, and the ghost's distance
// from `firstRun` at every step when given.
PathLog& FlyRace(GameplayWorld& w, const std::vector<glm::vec3>* firstRun = nullptr) {
  PathLog* log = nullptr;
  const bool ended = FlyByStickUntil(
      w, 4, 0, [&] { return w.Find("ResultPanel")->ActiveSelf(); }, 400.0,
      [&] {
        log = &w.ActiveScene().CreateEntity("PathLog").AddComponent<PathLog>();
        log->firstRun = firstRun;
      });
  EXPECT_TRUE(ended);
  return *log;
}

TEST(GhostScenario, TheBestRaceFliesAgainAsASeeThroughGhostOnItsRecordedPath) {
  GameplayWorld w;
  PathLog& first = FlyRace(w);
  ASSERT_TRUE(w.Scoring().isWinOrLose) << "the stick did not win the race";
  EXPECT_TRUE(AchievementBoard::IsUnlocked("race_won"));
  EXPECT_FALSE(AchievementBoard::IsUnlocked("first_take_off")) << "the race starts in the air: no take-off";
  const std::vector<glm::vec3> firstRun = first.path;
  ASSERT_GT(firstRun.size(), 500u);
  const std::filesystem::path ghostFile = GhostFile(w.World().DataDir(), 4, 0);
  ASSERT_TRUE(std::filesystem::exists(ghostFile));
  EXPECT_EQ(FlightTape::Load(ghostFile).samples.size(), firstRun.size());
  const std::string firstBest = w.Find("ResultPanel/Background/BestText")->GetComponent<Text>()->text;
  EXPECT_EQ(firstBest.rfind("new best ", 0), 0u) << firstBest;

  PathLog& second = FlyRace(w, &firstRun);
  ASSERT_TRUE(w.Scoring().isWinOrLose);
  ASSERT_GE(second.ghostMiss.size(), std::min(second.path.size(), firstRun.size()) - 1);
  float worst = 0.0f;
  for (float miss : second.ghostMiss) worst = std::max(worst, miss);
  EXPECT_LT(worst, 0.5f) << "the ghost strayed from the recorded path (1e9: it was not flying)";
  Entity* ghost = Find<FlightRecords>()->Ghost().Get();
  ASSERT_NE(ghost, nullptr);
  for (MeshRenderer* renderer : ghost->GetComponentsInChildren<MeshRenderer>(true)) {
    ASSERT_TRUE(renderer->material && renderer->material->IsTransparent());
    EXPECT_LT(renderer->material->color.a, 0.6f);
  }
  const std::string secondBest = w.Find("ResultPanel/Background/BestText")->GetComponent<Text>()->text;
  EXPECT_NE(secondBest.find("best "), std::string::npos) << secondBest;
}

TEST(GhostScenario, TheGhostSwitchHidesTheGhostAtOnceAndABrokenGhostFileFliesWithout) {
  GameplayWorld w;
  FlyRace(w);
  ASSERT_TRUE(std::filesystem::exists(GhostFile(w.World().DataDir(), 4, 0)));
  ASSERT_TRUE(FlyByStickUntil(
      w, 4, 0,
      [&] {
        Entity* ghost = Find<FlightRecords>()->Ghost().Get();
        return ghost && ghost->ActiveSelf();
      },
      30.0));
  // The settings panel's switch, through the player's settings.
  auto* settings = w.World().GetRuntime().Service<SettingsService>();
  ASSERT_NE(settings, nullptr);
  settings->Change([](GameSettings& s) { s.showGhost = false; });
  w.Frames(1);
  EXPECT_FALSE(Find<FlightRecords>()->Ghost()->ActiveSelf());
  settings->Change([](GameSettings& s) { s.showGhost = true; });
  w.RealSeconds(0.2);
  EXPECT_TRUE(Find<FlightRecords>()->Ghost()->ActiveSelf());

  // A damaged ghost: the level flies without one.
  std::ofstream(GhostFile(w.World().DataDir(), 4, 0), std::ios::binary) << "SKYGHOST but not really";
  GameConstants::SetRacingLevelSelected(0);
  w.Fly(4, 0);
  w.Autopilot(DemoPilot::Mode::Stick);
  w.RealSeconds(12.0);
  if (Entity* objective = w.Find("ObjectivePanel"); objective && objective->ActiveSelf()) {
    w.Press("ObjectivePanel/Card/Continue");
  }
  w.RealSeconds(5.0);
  EXPECT_FALSE(Find<FlightRecords>()->Ghost());
  EXPECT_FALSE(Find<FlightRecords>()->LastFlight().samples.empty()) << "the flight is still recorded";
}

}  // namespace
}  // namespace sky::test
