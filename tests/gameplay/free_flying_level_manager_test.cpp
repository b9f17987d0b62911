// Free flight: the aircraft chosen in the hangar, the mission points that lead into career
// missions, the read-outs, and the restart after a crash.
#include "gameplay/free_flying_level_manager.h"

#include <gtest/gtest.h>

#include "core/game_constants.h"
#include "core/player_data.h"
#include "gameplay/mission_check_point.h"
#include "level_play_world.h"

namespace sky::test {
namespace {

// Call this once a scene holding the manager has loaded. A reload builds a new manager, so fetch
// it again afterwards instead of keeping the old reference.
FreeFlyingLevelManager& FreeFlight(LevelPlayWorld& world) {
  auto* manager = world.GetRuntime().FindFirst<FreeFlyingLevelManager>();
  EXPECT_NE(manager, nullptr);
  return *manager;
}

TEST(FreeFlyingLevelManager, SpawnsTheChosenAircraftAtTheSpawnPointWithTheMissionPoints) {
  struct Case {
    int stored;  // 0: nothing stored
    const char* aircraft;
  };
  // The first and last rows expect the same aircraft: with nothing stored, the manager falls back
  // to number 5.
  for (const Case& c : {Case{0, "FreeAircraft5"}, Case{3, "FreeAircraft3"}, Case{5, "FreeAircraft5"}}) {
    SCOPED_TRACE(c.aircraft);
    LevelPlayWorld world;
    // Mode -1 selects free flight. It has to be stored before StartGamePlay, because the level is
    // chosen while the scene starts.
    GameConstants::SetModeSelected(-1);
    // Zero is never written, so the first row exercises the missing value and not a stored 0.
    if (c.stored) GameConstants::SetAirPlaneSelected(c.stored);
    world.StartGamePlay();
    FreeFlyingLevelManager& freeFlight = FreeFlight(world);
    // This is an assertion because the lines below dereference the aircraft.
    ASSERT_TRUE(freeFlight.SelectedAirplane);
    EXPECT_EQ(freeFlight.SelectedAirplane->Name(), c.aircraft);
    EXPECT_EQ(freeFlight.aeroplane.Get(), freeFlight.SelectedAirplane->GetComponent<AeroplaneController>());
    const glm::vec3 spawn = freeFlight.FreeFlyingSpawnPoint()->GetTransform().Position();
    EXPECT_LT(glm::distance(freeFlight.SelectedAirplane->GetTransform().Position(), spawn), 0.01f);
    EXPECT_EQ(world.GetRuntime().FindAll<MissionCheckPoint>().size(), 5u);
    EXPECT_NE(world.GetRuntime().Scenes().ActiveScene()->Find("MissionPoints"), nullptr);
    EXPECT_TRUE(world.Active("HUD/Controls"));
    EXPECT_FALSE(world.Active("Dialogue"));
  }
}

// Number 42 matches no aircraft record, so the selection stays empty. The steps after the start
// then drive code that would normally use the aircraft: a second of updates and a camera change.
TEST(FreeFlyingLevelManager, AnAircraftNumberNoRecordAnswersToFliesNothingAndDoesNotCrash) {
  LevelPlayWorld world;
  GameConstants::SetModeSelected(-1);
  GameConstants::SetAirPlaneSelected(42);
  world.StartGamePlay();
  FreeFlyingLevelManager& freeFlight = FreeFlight(world);
  EXPECT_FALSE(freeFlight.SelectedAirplane);
  world.World().StepGameSeconds(1.0);
  world.Game().ChangeCamera();
  EXPECT_TRUE(world.Active("HUD/Controls"));
}

TEST(FreeFlyingLevelManager, StartingInTheAirFliesAtFullThrottleWithoutGravity) {
  LevelPlayWorld inAir;
  GameConstants::SetModeSelected(-1);
  // The flag must be set before the manager starts, so the test registers its own scene: the usual
  // one is built first, then the level carrying the manager is switched to an air start.
  inAir.GetRuntime().Scenes().Register("AirStart", [](Scene& scene) {
    BuildLevelPlayScene(scene, LevelPlaySetup{});
    for (Entity* level : scene.Find("Levels")->Children()) {
      if (auto* manager = level->GetComponent<FreeFlyingLevelManager>()) manager->m_StartInAir = true;
    }
  });
  inAir.GetRuntime().Scenes().LoadNow("AirStart");
  FreeFlyingLevelManager& airborne = FreeFlight(inAir);
  EXPECT_FALSE(airborne.SelectedAirplane->GetComponent<RigidBody>()->UseGravity());
  EXPECT_FLOAT_EQ(inAir.Buttons().GetAxis("Throttle"), 1.0f);
  EXPECT_FLOAT_EQ(inAir.Buttons().GetAxis("Speed"), 1.0f);
}

TEST(FreeFlyingLevelManager, TheReadOutsFollowTheAircraftEveryThreeTenthsOfGameTime) {
  LevelPlayWorld world;
  GameConstants::SetModeSelected(-1);
  world.StartGamePlay();
  FreeFlyingLevelManager& freeFlight = FreeFlight(world);
  Entity& aircraft = *freeFlight.SelectedAirplane;
  // Height and disabled gravity keep the aircraft flying freely while the read-out is sampled.
  aircraft.GetTransform().SetPosition({0.0f, 400.0f, 0.0f});
  aircraft.GetComponent<RigidBody>()->SetUseGravity(false);
  aircraft.GetComponent<RigidBody>()->SetVelocity(aircraft.GetTransform().Forward() * 50.0f);
  // Slightly more than one 0.3 s interval, so at least one refresh has happened since the aircraft
  // was given its speed.
  world.World().StepGameSeconds(0.35);
  const std::string speed = world.TextOf("HUD/Speed");
  EXPECT_NE(speed, "0.0 km/h");
  EXPECT_EQ(speed.substr(speed.size() - 5), " km/h");
  // Counted from the end, so the number may have any count of digits. "180.0 km/h" has 10
  // characters, which puts the point at index 3, that is 10 - 7.
  EXPECT_EQ(speed.find('.'), speed.size() - 7) << "one decimal: " << speed;
}

TEST(FreeFlyingLevelManager, ACrashRestartsFreeFlightTwoRealSecondsLater) {
  LevelPlayWorld world;
  GameConstants::SetModeSelected(-1);
  world.StartGamePlay();
  FreeFlyingLevelManager& freeFlight = FreeFlight(world);
  Entity& aircraft = *freeFlight.SelectedAirplane;
  // Into the lake: the flight model reports the loss to the free-flight manager.
  aircraft.GetComponent<AeroplaneController>()->isAirPlaneDestructable = true;
  aircraft.GetTransform().SetPosition({1200.0f, 5.0f, 1200.0f});
  aircraft.GetComponent<RigidBody>()->SetVelocity({0.0f, -20.0f, 0.0f});
  // The crash must have happened before its time is taken, so running out of the three seconds
  // ends the test here.
  ASSERT_TRUE(world.World().RunUntil(
      [&] { return aircraft.GetComponent<AeroplaneController>()->IsAirplaneDestroyed(); }, 3.0));
  const double crashedAt = world.GetTime().RealTime();
  EXPECT_FALSE(world.Active("HUD/Controls"));
  // With game time frozen, a delay counted in game time would never finish and the load below
  // would run into its five-second limit.
  world.Game().GamePaused();  // the wait is real time
  ASSERT_TRUE(world.RunUntilLoaded("GamePlay", 5.0));
  EXPECT_NEAR(world.GetTime().RealTime() - crashedAt, 2.0, 0.1);
  EXPECT_EQ(GameConstants::GetModeSelected(), -1);
  EXPECT_TRUE(world.Ads().Logged("Replay_button"));
  // The reloaded flight must not inherit the zero time scale of the pause.
  EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 1.0f);
  EXPECT_NE(world.GetRuntime().FindFirst<FreeFlyingLevelManager>(), nullptr);
}

TEST(FreeFlyingLevelManager, FlyingThroughAMissionPointAndPressingStartFliesThatMission) {
  LevelPlayWorld world;
  GameConstants::SetModeSelected(-1);
  // Stored up front because this index, and not the mission point, decides which rescue level is
  // flown: 2 leads to "Rescue2" at the end.
  GameConstants::SetRescueLevelSelected(2);
  world.StartGamePlay();
  FreeFlyingLevelManager& freeFlight = FreeFlight(world);
  Entity& aircraft = *freeFlight.SelectedAirplane;
  Entity* rescuePoint = nullptr;
  for (MissionCheckPoint* point : world.GetRuntime().FindAll<MissionCheckPoint>()) {
    if (point->missionType == MissionCheckPoint::Rescue) rescuePoint = &point->GetEntity();
  }
  ASSERT_NE(rescuePoint, nullptr);
  const glm::vec3 target = rescuePoint->GetTransform().Position();
  aircraft.GetComponent<RigidBody>()->SetUseGravity(false);
  // Starting 80 units short of the point at 40 units per second, the aircraft arrives after about
  // two seconds, well inside the five-second limit. The identity rotation (glm takes w first)
  // lines its heading up with the axes.
  aircraft.GetTransform().SetPosition(target - glm::vec3(0.0f, 0.0f, 80.0f));
  aircraft.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  aircraft.GetComponent<RigidBody>()->SetVelocity({0.0f, 0.0f, 40.0f});
  ASSERT_TRUE(world.World().RunUntil([&] { return world.Active("MissionPanel"); }, 5.0));
  EXPECT_EQ(world.TextOf("MissionPanel/Title"), "Rescue Mission");

  // The call takes no mission type; it relies on the one the panel was opened for. A rescue point
  // leads to mode 3.
  world.Game().FreeFlyStartMission();
  ASSERT_TRUE(world.RunUntilLoaded("GamePlay"));
  EXPECT_EQ(GameConstants::GetModeSelected(), 3);
  EXPECT_EQ(world.Level().GetEntity().Name(), "Rescue2");
}

}  // namespace
}  // namespace sky::test
