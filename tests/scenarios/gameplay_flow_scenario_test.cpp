// The exits of a flight in the real gameplay scene, driven by its buttons and the stick: a crash
// and its lose panel, a revive at the last checkpoint, pause and the time scale, the last learner
// level's next button, career missions returning to free flight, free-flight mission points and
// crashes, a mode flown past its list, and a race lost to an opponent.
#include "gameplay/free_flying_level_manager.h"
#include "gameplay_world.h"
#include "platform/input/virtual_axes.h"
#include "platform/physics/rigid_body.h"

namespace sky::test {
namespace {

// Dives the player's aircraft into whatever is below, through the stick of the stored layout.
void Dive(GameplayWorld& w) {
  // An autopilot started earlier would go on working the controls against the dive, so it is
  // removed before the axes are set.
  if (Entity* pilot = w.Find("DemoPilot")) w.GetRuntime().Destroy(*pilot);
  w.Frames(1);
  // The two layouts read opposite signs for down; setting both lets the helper work whichever one
  // is stored.
  w.GetRuntime().Service<JoystickAxes>()->SetAxis("Vertical", -1.0f);  // the joystick's down
  w.Buttons().SetAxis("Vertical", 1.0f);                               // the button layout's down
}

// A plane that no longer exists counts as not destroyed, so a wait for the crash times out instead
// of passing by mistake.
bool Destroyed(AeroplaneController* plane) { return plane && plane->AirplaneCurrentHealth() <= 0.0f; }

bool Shown(GameplayWorld& w, const std::string& path) {
  Entity* e = w.Find(path);
  return e && e->ActiveInTree();
}

TEST(GameplayFlowScenarioTest, ACrashShowsTheLosePanelTwoAndAHalfRealSecondsLater) {
  GameplayWorld w;
  w.Fly(0, 2);
  w.ContinueObjective();
  // Becomes null if the aircraft is removed, which Destroyed allows for.
  Ref<AeroplaneController> plane = w.Plane();
  w.RealSeconds(5.0);  // past the start-in-air period
  Dive(w);
  ASSERT_TRUE(w.RunUntil([&] { return Destroyed(plane.Get()); }, 60.0));
  const double crash = w.RealTime();
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "ResultPanel"); }, 10.0));
  // Both moments are seen only at frame ends, hence a margin of two frames at 60 a second: about
  // 2.47 to 2.53 s passes.
  EXPECT_NEAR(w.RealTime() - crash, 2.5, 2.0 / 60.0);
  EXPECT_FALSE(w.Scoring().isWinOrLose);
  // The buttons are waited for separately, as they may come up later than the panel itself.
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "ResultPanel/Background/LoseButtons"); }, 15.0));
  EXPECT_FALSE(Shown(w, "ResultPanel/Background/WinButtons"));
  EXPECT_EQ(w.Store().GetInt(keys::kGold), 0) << "a crash pays nothing";
}

TEST(GameplayFlowScenarioTest, AReviveResumesInTheAirAtTheLastCheckpointWithTheNextOneOn) {
  GameplayWorld w;
  w.Fly(0, 1);
  w.ContinueObjective();
  w.Autopilot(DemoPilot::Mode::Stick);
  ASSERT_TRUE(w.RunUntil([&] { return w.Level()->checkpointcount == 2; }, 120.0));
  // Checkpoints are numbered from 0: with two passed, the last one is 1 and the next target is 2.
  ASSERT_EQ(GameConstants::GetLastCheckPoint(), 1);
  Ref<AeroplaneController> plane = w.Plane();
  Dive(w);
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "ResultPanel/Background/LoseButtons/Revive"); }, 30.0));
  w.Press("ResultPanel/Background/LoseButtons/Revive");
  w.Frames(2);
  ASSERT_TRUE(w.Level());
  // The reference from before the crash reads null, so the level and aircraft must be fetched
  // again below.
  EXPECT_FALSE(plane) << "the scene was built anew";
  w.ContinueObjective();
  LevelManager& level = *w.Level();
  Entity& aircraft = *level.AirPlane;
  EXPECT_LT(
      glm::distance(aircraft.GetTransform().Position(), level.CheckPoints[1]->GetTransform().Position()),
      1.0f);
  EXPECT_EQ(level.checkpointcount, 2);
  EXPECT_TRUE(level.CheckPoints[2]->ActiveSelf()) << "the next checkpoint is on";
  EXPECT_FALSE(level.CheckPoints[1]->ActiveSelf());
  // The revived aircraft starts in mid-air, held up by having gravity off, with throttle and speed
  // already at full.
  EXPECT_FALSE(aircraft.GetComponent<RigidBody>()->UseGravity());
  EXPECT_FLOAT_EQ(w.Buttons().GetAxis("Throttle"), 1.0f);
  EXPECT_FLOAT_EQ(w.Buttons().GetAxis("Speed"), 1.0f);
  // The revive request is used up by the load, so it does not carry over to a later start.
  EXPECT_EQ(GameConstants::GetIsRevive(), 0);
}

// The button steps through 1x, 2x and 3x and then wraps, so three presses end at 1x again. Each
// case has a new world and so begins unpressed.
TEST(GameplayFlowScenarioTest, PauseHoldsTimeStillAndResumeRestoresTheChosenScale) {
  struct Case {
    int scalePresses;
    float scale;
    const char* label;
  } cases[] = {{0, 1.0f, "1x"}, {1, 2.0f, "2x"}, {2, 3.0f, "3x"}, {3, 1.0f, "1x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scalePresses);
    GameplayWorld w;
    w.Fly(0, 1);
    w.ContinueObjective();
    w.Frames(2);
    for (int i = 0; i < c.scalePresses; ++i) w.Press("HUD/Controls/Buttons/TimeScale");
    EXPECT_EQ(w.Find("HUD/Controls/Buttons/TimeScale/Label")->GetComponent<Text>()->text,
              c.scalePresses == 0 ? "1x" : c.label);
    EXPECT_FLOAT_EQ(w.TimeScale(), c.scale);
    w.Press("HUD/Controls/Buttons/Pause");
    ASSERT_TRUE(Shown(w, "PausePanel"));
    const double gameTime = w.World().GetTime().GameTime();
    for (int i = 0; i < 30; ++i) {
      w.Frames(1);
      // Checked after every frame, so a scale that returns for just one frame while paused is
      // caught.
      ASSERT_EQ(w.TimeScale(), 0.0f) << "frame " << i;
    }
    // Exact equality is right here: at scale 0 no frame adds anything to the game time.
    EXPECT_DOUBLE_EQ(w.World().GetTime().GameTime(), gameTime);
    w.Press("PausePanel/Card/Resume");
    EXPECT_FALSE(Shown(w, "PausePanel"));
    EXPECT_FLOAT_EQ(w.TimeScale(), c.scale);
  }
}

TEST(GameplayFlowScenarioTest, RestartFromPauseFliesTheLevelAgainAtNormalSpeed) {
  GameplayWorld w;
  w.Fly(0, 1);
  w.ContinueObjective();
  // Raises the scale to 2x first, so the 1x expected after the restart must come from a reset.
  w.Press("HUD/Controls/Buttons/TimeScale");
  w.Press("HUD/Controls/Buttons/Pause");
  Ref<LevelManager> before = w.Level();
  w.Press("PausePanel/Card/Restart");
  // Both halves are needed: the old level has to be gone and a new one present, or the level
  // before the restart would satisfy the wait.
  ASSERT_TRUE(w.RunUntil([&] { return !before && w.Level(); }, 2.0));
  EXPECT_FLOAT_EQ(w.TimeScale(), 1.0f);
  EXPECT_EQ(w.SceneName(), "GamePlay");
  // Level numbers count from 1 while Fly takes an index from 0, so index 1 is level 2.
  EXPECT_EQ(w.Level()->levelDetails.LevelNumber, 2);
  EXPECT_FALSE(w.Game().isPause);
}

TEST(GameplayFlowScenarioTest, NextAfterTheLastLearnerLevelReturnsToTheMenu) {
  GameplayWorld w;
  // The last learner level, index 9, is unlocked before it is flown; its number is 10.
  GameConstants::SetLearnerModeLevelUnlock(9, 1);
  w.Fly(0, 9);
  ASSERT_EQ(w.Level()->levelDetails.LevelNumber, 10);
  w.ContinueObjective();
  w.Autopilot(DemoPilot::Mode::Stick);
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "ResultPanel/Background/WinButtons/Next"); }, 400.0));
  w.Press("ResultPanel/Background/WinButtons/Next");
  w.Frames(2);
  EXPECT_EQ(w.SceneName(), "MainMenu");
}

TEST(GameplayFlowScenarioTest, ACompletedCareerMissionReturnsToFreeFlight) {
  GameplayWorld w;
  GameConstants::SetPickAndDropLevelSelected(0);
  w.Fly(1, 0);
  ASSERT_EQ(w.Level()->levelDetails.ModeNumber, 1);
  w.ContinueObjective();
  w.Autopilot(DemoPilot::Mode::Stick);
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "ResultPanel"); }, 400.0));
  EXPECT_TRUE(w.Scoring().isWinOrLose);
  // No button is pressed here: the win alone has to lead back to free flight, which shows by its
  // manager existing.
  ASSERT_TRUE(w.RunUntil([&] { return FreeFlyingLevelManager::GetInstance().Get() != nullptr; }, 30.0));
  EXPECT_EQ(GameConstants::GetModeSelected(), -1);
  // The progress was set to 0 before the flight, so 1 means that the win moved it on by one
  // mission.
  EXPECT_EQ(GameConstants::GetPickAndDropLevelSelected(), 1) << "the mission's progress advanced";
  EXPECT_EQ(w.SceneName(), "GamePlay");
}

TEST(GameplayFlowScenarioTest, FlyingThroughAMissionPointAndStartingItFliesThatMission) {
  GameplayWorld w;
  w.Fly(-1, 0);
  auto freeFlight = FreeFlyingLevelManager::GetInstance();
  ASSERT_TRUE(freeFlight && freeFlight->SelectedAirplane);
  Entity* point = w.Find("MissionPoints/Rescue");
  ASSERT_NE(point, nullptr);
  // Level with the point's column, a little way off, heading through it.
  Entity& aircraft = *freeFlight->SelectedAirplane;
  // The path passes 200 m above the point's own position, so the pass has to count at that height
  // too.
  const glm::vec3 through = point->GetTransform().Position() + glm::vec3(0.0f, 200.0f, 0.0f);
  const glm::vec3 from = through + glm::vec3(-600.0f, 0.0f, 0.0f);
  aircraft.GetTransform().SetPosition(from);
  aircraft.GetTransform().SetRotation(Transform::LookRotation(through - from));
  // From 600 m away at 120 m/s the aircraft needs about five seconds, well within the 20 allowed.
  aircraft.GetComponent<RigidBody>()->SetVelocity(glm::normalize(through - from) * 120.0f);
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "MissionPanel"); }, 20.0));
  EXPECT_EQ(w.Find("MissionPanel/Card/Title")->GetComponent<Text>()->text, "Rescue Mission");
  w.Press("MissionPanel/Card/Start");
  ASSERT_TRUE(w.RunUntil([&] { return w.Level() != nullptr; }, 2.0));
  EXPECT_EQ(GameConstants::GetModeSelected(), 3);
  EXPECT_EQ(w.Level()->levelDetails.ModeNumber, 3);
}

TEST(GameplayFlowScenarioTest, ACrashInFreeFlightStartsFreeFlightAgainTwoSecondsLater) {
  GameplayWorld w;
  w.Fly(-1, 0);
  // Kept as a reference so that the reload can be seen: it turns null when the old scene's manager
  // is destroyed.
  Ref<FreeFlyingLevelManager> freeFlight = FreeFlyingLevelManager::GetInstance();
  ASSERT_TRUE(freeFlight);
  Ref<AeroplaneController> plane = freeFlight->aeroplane;
  w.RealSeconds(5.0);
  Dive(w);
  ASSERT_TRUE(w.RunUntil([&] { return Destroyed(plane.Get()); }, 60.0));
  const double crash = w.RealTime();
  ASSERT_TRUE(w.RunUntil([&] { return !freeFlight; }, 10.0));
  // Two seconds, then the asynchronous load's few frames.
  EXPECT_NEAR(w.RealTime() - crash, 2.0, 6.0 / 60.0);
  w.Frames(1);
  EXPECT_EQ(GameConstants::GetModeSelected(), -1);
  EXPECT_TRUE(FreeFlyingLevelManager::GetInstance());
}

TEST(GameplayFlowScenarioTest, AModeFlownPastItsListFliesOneOfItsLevelsAndKeepsTheProgress) {
  GameplayWorld w;
  // Progress of 7 lies beyond the mode's list; a level must still load, and the win must leave 7
  // as it is.
  GameConstants::SetAirDropLevelSelected(7);
  w.Fly(2, 0);
  ASSERT_TRUE(w.Level());
  EXPECT_EQ(w.Level()->levelDetails.ModeNumber, 2);
  w.ContinueObjective();
  w.Autopilot(DemoPilot::Mode::Stick);
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "ResultPanel"); }, 400.0));
  EXPECT_TRUE(w.Scoring().isWinOrLose);
  EXPECT_EQ(GameConstants::GetAirDropLevelSelected(), 7);
}

TEST(GameplayFlowScenarioTest, AnOpponentFinishingFirstTurnsThePlayersFinishIntoALoss) {
  GameplayWorld w;
  GameConstants::SetRacingLevelSelected(0);
  w.Fly(4, 0);
  ASSERT_EQ(w.Level()->levelDetails.ModeNumber, 4);
  ASSERT_FALSE(w.Level()->OtherAirPlanes.empty());
  // A slow flight: the rivals get there first.
  w.Autopilot(DemoPilot::Mode::Stick).speed = 0.5f;
  Ref<LevelManager> level = w.Level();
  // The flag starts out true and turns false when a rival finishes. The wait also ends if the
  // level goes away, so the next check tells the two apart.
  ASSERT_TRUE(w.RunUntil([&] { return !level || !level->isRaceWinOrLose; }, 200.0));
  ASSERT_TRUE(level) << "the race ended before a rival crossed the finish";
  // A rival's finish only marks the race as lost; the flight goes on until the player finishes
  // too, and then the panel appears.
  EXPECT_FALSE(Shown(w, "ResultPanel"));
  ASSERT_TRUE(w.RunUntil([&] { return Shown(w, "ResultPanel"); }, 200.0));
  EXPECT_FALSE(w.Scoring().isWinOrLose) << "the player's own finish counts as a lost race";
  // A lost race leaves the progress at 0, so the same race comes up again.
  EXPECT_EQ(GameConstants::GetRacingLevelSelected(), 0);
}

}  // namespace
}  // namespace sky::test
