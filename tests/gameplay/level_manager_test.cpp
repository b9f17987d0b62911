// The level manager: set-up, start of play, checkpoints and onboarding stages, the end of a stage
// in completion or failure, and stages chained by completion cutscenes.
#include "gameplay/level_manager.h"

#include <gtest/gtest.h>

#include "core/game_constants.h"
#include "fx/wobble.h"
#include "gameplay/objective_panel.h"
#include "gameplay/simple_collectible_script.h"
#include "level_play_world.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/dolly_cart.h"
#include "platform/physics/collider.h"

namespace sky::test {
namespace {

// The level to fly is read from the store when the scene loads, so this has to run before
// StartGamePlay. The index counts from zero: 0 picks Learner0, whose record carries level number
// 1.
void StoreLearnerLevel(int index) {
  GameConstants::SetModeSelected(0);
  GameConstants::SetLevelSelected(index);
}

// A stored checkpoint of -1 means none has been passed. Play goes on from the stored value plus
// one, here -1 + 1 = 0, so CP0 is the live checkpoint and CP1 stays hidden.
TEST(LevelManager, WithoutAnIntroPlayStartsAtOnceOnTheRunwayWithTheFirstCheckpointLive) {
  LevelPlayWorld world;
  StoreLearnerLevel(0);
  GameConstants::SetLastCheckPoint(-1);
  world.StartGamePlay();
  LevelManager& level = world.Level();
  EXPECT_EQ(&level.GetEntity(), world.Game().LearnerLevels[0].Get());
  EXPECT_FALSE(level.isCutscenePlaying);
  EXPECT_TRUE(level.once);
  EXPECT_EQ(level.LevelCompleteCutsceneCount, 0);

  RigidBody& body = *world.Aircraft().GetComponent<RigidBody>();
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_TRUE(body.UseGravity());
  EXPECT_TRUE(level.aeroplaneController->isAirPlaneDestructable);
  EXPECT_TRUE(world.Active("HUD/Controls"));
  EXPECT_TRUE(world.Game().isBoostAllowed);
  EXPECT_TRUE(world.Active("Levels/Learner0/CP0"));
  EXPECT_TRUE(world.Find("Levels/Learner0/CP0").GetComponent<BoxCollider>()->Enabled());
  EXPECT_FALSE(world.Active("Levels/Learner0/CP1"));
  EXPECT_EQ(world.Game().m_cameraBrain->defaultBlend.style, CameraBlendDefinition::Style::EaseIn);

  // The altitude is checked just for its unit, so the test does not depend on the height of the
  // runway.
  world.World().StepGameSeconds(0.5);
  EXPECT_EQ(world.TextOf("HUD/Speed"), "0.0 km/h") << "the aircraft rests on the runway";
  EXPECT_NE(world.TextOf("HUD/Altitude").find(" m"), std::string::npos);
}

// The scene is registered under a name of its own because the level has to be altered after it is
// built and before play starts. Going through StartGamePlay would load the unaltered scene
// instead.
TEST(LevelManager, ALevelWithoutAnAircraftOfItsOwnSpawnsItsRecordsAircraftAtTheStart) {
  LevelPlayWorld world;
  world.GetRuntime().Scenes().Register("SpawnLevel", [](Scene& scene) {
    BuildLevelPlayScene(scene, LevelPlaySetup{});
    auto& level = *scene.Find("Levels/Learner0")->GetComponent<LevelManager>();
    // BuildLevel has already given the level the shared aircraft. Clearing it leaves the factory
    // set below as the level's source of an aircraft.
    level.AirPlane.Reset();
    level.GameplayAirplane = [](Scene& s) -> Entity& {
      Entity& aircraft = BuildTestAircraft(s, "Spawned");
      aircraft.AddComponent<Wobble>();
      return aircraft;
    };
  });
  StoreLearnerLevel(0);
  world.GetRuntime().Scenes().LoadNow("SpawnLevel");
  LevelManager& level = world.Level();
  ASSERT_TRUE(level.AirPlane);
  EXPECT_EQ(level.AirPlane->Name(), "Spawned");
  EXPECT_EQ(level.aeroplaneController.Get(), level.AirPlane->GetComponent<AeroplaneController>());
  EXPECT_LT(glm::distance(level.AirPlane->GetTransform().Position(), kRunwayStart), 0.01f);
  EXPECT_FALSE(level.AirPlane->GetComponent<Wobble>()->Enabled()) << "the wobble ends when play starts";
  EXPECT_FALSE(level.AirPlane->GetComponent<RigidBody>()->IsKinematic());
}

// The stored 1 would make CP2 the next checkpoint (1 + 1). Starting the intro puts the store back
// to -1, which is why CP0 is the one that goes live when the intro ends.
TEST(LevelManager, AnIntroHoldsPlayAndResetsTheCheckpointToResumeFrom) {
  LevelPlaySetup setup;
  setup.introCutscene = true;
  LevelPlayWorld world(setup);
  StoreLearnerLevel(0);
  GameConstants::SetLastCheckPoint(1);
  world.StartGamePlay();
  LevelManager& level = world.Level();
  EXPECT_TRUE(level.isCutscenePlaying);
  EXPECT_TRUE(world.Active("Levels/Learner0/Intro"));
  EXPECT_EQ(GameConstants::GetLastCheckPoint(), -1);
  EXPECT_TRUE(world.Aircraft().GetComponent<RigidBody>()->IsKinematic()) << "frozen until play starts";
  EXPECT_FALSE(world.Active("HUD/Controls"));
  EXPECT_FALSE(world.Active("Levels/Learner0/CP0"));

  // The Intro entity is a bare child with nothing on it that could end the cutscene, so the test
  // makes the closing call itself.
  level.StartLevelPlaying();  // the intro's end
  EXPECT_FALSE(world.Active("Levels/Learner0/Intro"));
  EXPECT_FALSE(level.isCutscenePlaying);
  EXPECT_TRUE(world.Active("Levels/Learner0/CP0"));
}

// Opening the panel holds back the same things an intro does: the controls stay hidden and the
// aircraft stays kinematic. Both are checked before and after the button, so the change can be put
// down to the button alone.
TEST(LevelManager, TheObjectivePanelWaitsForItsContinueButton) {
  LevelPlaySetup setup;
  setup.showObjective = true;
  LevelPlayWorld world(setup);
  StoreLearnerLevel(3);
  world.StartGamePlay();
  EXPECT_TRUE(world.Active("Objectives"));
  EXPECT_EQ(world.TextOf("Objectives/Text"), "Learner3 objective");
  EXPECT_FALSE(world.Active("HUD/Controls"));
  EXPECT_TRUE(world.Aircraft().GetComponent<RigidBody>()->IsKinematic());

  world.Find("Objectives").GetComponent<ObjectivePanel>()->ContinueButton();
  EXPECT_FALSE(world.Active("Objectives"));
  EXPECT_TRUE(world.Active("HUD/Controls"));
  EXPECT_FALSE(world.Aircraft().GetComponent<RigidBody>()->IsKinematic());
  EXPECT_TRUE(world.Ads().Logged("Obj_continue_button"));
}

// The intro is set up here on purpose: had it played, it would have reset the stored checkpoint to
// -1. Five checkpoints are built so that the one after the stored 2, CP3, exists. The aircraft is
// put at CP2, which lies at z = 400 + 150 * 2 = 700.
TEST(LevelManager, AReviveResumesInTheAirAtTheLastCheckpointWithTheNextOneLive) {
  LevelPlaySetup setup;
  setup.introCutscene = true;
  setup.checkpoints = 5;
  LevelPlayWorld world(setup);
  StoreLearnerLevel(0);
  GameConstants::SetLastCheckPoint(2);
  GameConstants::SetIsRevive(1);
  world.StartGamePlay();
  LevelManager& level = world.Level();

  // The revive flag is used up by the start, so a later load without a new request is an ordinary
  // start.
  EXPECT_EQ(GameConstants::GetIsRevive(), 0);
  EXPECT_FALSE(world.Active("Levels/Learner0/Intro")) << "a revive skips the intro";
  EXPECT_EQ(GameConstants::GetLastCheckPoint(), 2);
  EXPECT_EQ(level.checkpointcount, 3);
  EXPECT_TRUE(level.m_StartInAir);
  const glm::vec3 checkpoint2 = world.Find("Levels/Learner0/CP2").GetTransform().Position();
  EXPECT_LT(glm::distance(world.Aircraft().GetTransform().Position(), checkpoint2), 0.01f);
  // A runway start turns gravity on, while a start in the air leaves it off and sets throttle and
  // speed to full.
  EXPECT_FALSE(world.Aircraft().GetComponent<RigidBody>()->UseGravity());
  EXPECT_FLOAT_EQ(world.Buttons().GetAxis("Throttle"), 1.0f);
  EXPECT_FLOAT_EQ(world.Buttons().GetAxis("Speed"), 1.0f);
  EXPECT_TRUE(world.Active("Levels/Learner0/CP3"));
  EXPECT_FALSE(world.Active("Levels/Learner0/CP2"));
}

// The next checkpoint works out as 7 + 1 = 8, beyond the three that exist (0 to 2). Play still has
// to start, with no checkpoint shown.
TEST(LevelManager, AResumePointPastTheCheckpointListStillStartsPlay) {
  LevelPlayWorld world;
  StoreLearnerLevel(0);
  GameConstants::SetLastCheckPoint(7);  // three checkpoints only
  world.StartGamePlay();
  LevelManager& level = world.Level();
  EXPECT_EQ(level.checkpointcount, 8);
  EXPECT_TRUE(level.once);
  EXPECT_TRUE(world.Active("HUD/Controls"));
  for (const char* cp : {"Levels/Learner0/CP0", "Levels/Learner0/CP1", "Levels/Learner0/CP2"})
    EXPECT_FALSE(world.Active(cp));
}

TEST(LevelManager, FlyingThroughTheCheckpointsAdvancesThemInOrderAndStoresTheLastPassed) {
  LevelPlayWorld world;
  StoreLearnerLevel(0);
  GameConstants::SetLastCheckPoint(-1);
  world.StartGamePlay();
  // The aircraft starts 100 short of CP0, on the line that runs through the checkpoints at z =
  // 400, 550 and 700. With gravity off it does not sink out of the trigger boxes, which reach 40
  // above and below y = 150.
  world.Flight().PlaceFlying({600.0f, 150.0f, 300.0f}, 0.0f, 60.0f);
  world.Aircraft().GetComponent<RigidBody>()->SetUseGravity(false);

  LevelManager& level = world.Level();
  for (int passed = 1; passed <= 3; ++passed) {
    ASSERT_TRUE(world.World().RunUntil([&] { return level.checkpointcount == passed; }, 10.0))
        << "checkpoint " << passed - 1;
    EXPECT_EQ(GameConstants::GetLastCheckPoint(), passed - 1);
    EXPECT_FALSE(world.Active("Levels/Learner0/CP" + std::to_string(passed - 1)));
    // The third pass uses up the list, so there is no CP3 to look for. On the first pass the count
    // is 1, the store holds 0, CP0 is hidden and CP1 is live.
    if (passed < 3) {
      EXPECT_TRUE(world.Active("Levels/Learner0/CP" + std::to_string(passed)));
    }
  }
}

TEST(LevelManager, OnboardingCheckpointsShowTheNextStageAndNeverTouchTheStoredCheckpoint) {
  LevelPlayWorld world;
  StoreLearnerLevel(0);
  GameConstants::SetLastCheckPoint(-1);
  world.StartGamePlay();
  LevelManager& level = world.Level();

  level.NextOnboardingCheckpoint();
  EXPECT_EQ(level.OnboardingCount, 0);
  EXPECT_TRUE(world.Active("Levels/Learner0/Onboard0"));
  EXPECT_EQ(level.checkpointcount, 1);
  EXPECT_TRUE(world.Active("Levels/Learner0/CP1"));
  EXPECT_FALSE(world.Active("Levels/Learner0/CP0"));

  // Over the three calls OnboardingCount goes 0, 1, 2 and checkpointcount goes 1, 2, 2. The scene
  // has two onboarding stages, so a count of 2 is already past their end, while the checkpoint
  // index stops at the last of three.
  level.NextOnboardingCheckpoint();
  level.NextOnboardingCheckpoint();  // past both the stages and the checkpoints: what is in range happens
  EXPECT_EQ(level.OnboardingCount, 2);
  EXPECT_EQ(level.checkpointcount, 2) << "the last checkpoint stays live";
  EXPECT_TRUE(world.Active("Levels/Learner0/CP2"));
  EXPECT_EQ(GameConstants::GetLastCheckPoint(), -1);
}

TEST(LevelManager, ACompletionAfterTheDelayOpensTheRewardOfferAndACrashAfterItChangesNothing) {
  LevelPlayWorld world;
  StoreLearnerLevel(0);
  world.StartGamePlay();
  LevelManager& level = world.Level();
  // Play is sped up first so that the time scale of 1 checked after LevelComplete shows a real
  // reset.
  world.Game().ChangeTimeScale(nullptr);  // 2x

  level.LevelComplete();
  EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 1.0f);
  EXPECT_FALSE(level.once);
  EXPECT_FALSE(level.aeroplaneController->isAirPlaneDestructable);
  EXPECT_FALSE(world.Active("HUD/Controls"));
  EXPECT_EQ(world.Game().m_cameraBrain->defaultBlend.style, CameraBlendDefinition::Style::Cut);
  level.LevelFailed();  // a crash after the finish

  // Checking at 2.4 and again at 2.6 real seconds brackets the delay before the offer. The further
  // 10 seconds give a delayed failure time to show itself, had the late crash started one.
  world.World().StepRealSeconds(2.4);
  EXPECT_FALSE(world.Active("RewardOffer"));
  world.World().StepRealSeconds(0.2);
  EXPECT_TRUE(world.Active("RewardOffer"));
  world.World().StepRealSeconds(10.0);
  EXPECT_FALSE(world.Active("Result/Lose"));
  EXPECT_FALSE(world.Ads().Logged("Lvl1_failed"));
}

// The pause comes after the failure, while the delay is already running. The 1 in the logged event
// is the level number, index 0 plus one.
TEST(LevelManager, TheStageDelayRunsOnRealTimeEvenWhilePaused) {
  LevelPlayWorld world;
  StoreLearnerLevel(0);
  world.StartGamePlay();
  world.Level().LevelFailed();
  world.Game().GamePaused();
  world.World().StepRealSeconds(2.6);
  EXPECT_TRUE(world.Ads().Logged("Lvl1_failed"));
  EXPECT_TRUE(world.Active("Result"));
}

TEST(LevelManager, AnOpponentFinishingFirstTurnsThePlayersFinishIntoAFailure) {
  LevelPlaySetup setup;
  setup.opponent = true;
  LevelPlayWorld world(setup);
  StoreLearnerLevel(0);
  world.StartGamePlay();
  Entity& opponent = world.Find("Opponent");
  EXPECT_TRUE(opponent.ActiveSelf());
  EXPECT_TRUE(opponent.GetComponent<DollyCart>()->Enabled()) << "opponents fly their tracks once play starts";

  // The opponent crosses the finish (the flight model reports it), then the player does.
  opponent.GetTransform().SetPosition({600.0f, 150.0f, 1000.0f});
  // isRaceWinOrLose starts true and drops to false once the opponent is seen in the finish volume.
  // The player's LevelComplete must come after that, since the flag decides whether the finish
  // counts as a win.
  ASSERT_TRUE(world.World().RunUntil([&] { return !world.Level().isRaceWinOrLose; }, 2.0));
  world.Level().LevelComplete();
  EXPECT_TRUE(opponent.ActiveSelf()) << "a lost race leaves the opponents flying";
  EXPECT_TRUE(opponent.GetComponent<AudioSource>()->mute);
  world.World().StepRealSeconds(2.6);
  EXPECT_TRUE(world.Ads().Logged("Lvl1_failed"));
  EXPECT_FALSE(world.Ads().Logged("Lvl1_completed"));
  EXPECT_FALSE(world.Active("RewardOffer"));
}

TEST(LevelManager, AWonRaceGroundsTheOpponents) {
  LevelPlaySetup setup;
  setup.opponent = true;
  LevelPlayWorld world(setup);
  StoreLearnerLevel(0);
  world.StartGamePlay();
  // No frame runs between the start and this call, so the opponent, placed at z = 700, cannot have
  // reached the finish at z = 1000 and the race still counts as won.
  world.Level().LevelComplete();
  EXPECT_FALSE(world.Find("Opponent").ActiveSelf());
  EXPECT_TRUE(world.Find("Opponent").GetComponent<AudioSource>()->mute);
}

// LevelCompleteCutsceneCount is the index of the next cutscene. At 0 and 1 a completion plays
// Complete0 and Complete1; at 2 none is left, so the third completion opens the reward offer.
TEST(LevelManager, TwoCompletionCutscenesMakeAThreeStageLevel) {
  LevelPlaySetup setup;
  setup.completionCutscenes = 2;
  LevelPlayWorld world(setup);
  StoreLearnerLevel(0);
  world.StartGamePlay();
  LevelManager& level = world.Level();

  for (int stage = 0; stage < 2; ++stage) {
    const std::string cutscene = "Levels/Learner0/Complete" + std::to_string(stage);
    level.LevelComplete();
    world.World().StepRealSeconds(2.6);
    EXPECT_TRUE(world.Active(cutscene)) << "stage " << stage;
    EXPECT_TRUE(level.isCutscenePlaying);
    EXPECT_FALSE(world.Active("RewardOffer"));
    level.LevelComepleteAfterCompleteCutscene();  // the cutscene's end starts the next stage
    EXPECT_FALSE(world.Active(cutscene));
    EXPECT_EQ(level.LevelCompleteCutsceneCount, stage + 1);
    // The end of a stage clears once. It has to be true again here for the next LevelComplete to
    // count.
    EXPECT_TRUE(level.once);
  }
  level.LevelComplete();
  world.World().StepRealSeconds(2.6);
  EXPECT_EQ(level.LevelCompleteCutsceneCount, 2);
  EXPECT_TRUE(world.Active("RewardOffer"));
}

// PlayNextCutScene moves straight from one cutscene to the next with no stage flown between them.
// After the last one the offer opens within the call, so no time is stepped before the final
// checks.
TEST(LevelManager, ChainedCompletionCutscenesEndInTheGameManagersCompletion) {
  LevelPlaySetup setup;
  setup.completionCutscenes = 2;
  LevelPlayWorld world(setup);
  StoreLearnerLevel(0);
  world.StartGamePlay();
  LevelManager& level = world.Level();
  level.LevelComplete();
  world.World().StepRealSeconds(2.6);
  level.PlayNextCutScene();
  EXPECT_FALSE(world.Active("Levels/Learner0/Complete0"));
  EXPECT_TRUE(world.Active("Levels/Learner0/Complete1"));
  EXPECT_FALSE(world.Active("RewardOffer"));
  level.PlayNextCutScene();
  EXPECT_FALSE(world.Active("Levels/Learner0/Complete1"));
  EXPECT_TRUE(world.Active("RewardOffer"));
}

}  // namespace
}  // namespace sky::test
