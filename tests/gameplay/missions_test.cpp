// The small mission components: checkpoint collectibles, the race start countdown, the reward
// offer countdown, checkpoint trails, object drops, parachutes and the elapsed clock.
#include <gtest/gtest.h>

#include "core/game_constants.h"
#include "fx/mine_lookat_target.h"
#include "gameplay/checkpoint_manager.h"
#include "gameplay/clock.h"
#include "gameplay/countdown_timer.h"
#include "gameplay/drop_item.h"
#include "gameplay/parachute_opening_helper.h"
#include "gameplay/simple_collectible_script.h"
#include "gameplay/timer_class.h"
#include "level_play_world.h"
#include "platform/physics/collider.h"

namespace sky::test {
namespace {

using Type = SimpleCollectibleScript::CollectibleTypes;

// ---- Checkpoint collectibles ------------------------------------------------------------------

TEST(SimpleCollectibleScript, PassingActsByType) {
  // Each row gives what one pass by the player does: whether the entity is gone a frame later, and
  // how far each level counter moves. Being switched off is expected of every type, so it has no
  // column.
  struct Case {
    Type type;
    bool destroyed;
    int checkpointAdvance, onboardingAdvance;
  };
  const Case cases[] = {
      {Type::NextCheckPoint, false, 1, 0},
      {Type::OnBoardingTriggerNextCheckPoint, false, 1, 1},
      {Type::NoType, false, 0, 0},
      {Type::Star, true, 0, 0},
      {Type::Wing, true, 0, 0},
      {Type::Finish, false, 0, 0},
  };
  // Each row gets its own world, so counters raised or items destroyed by one type can't leak into
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    LevelPlayWorld world;
    GameConstants::SetModeSelected(0);
    world.StartGamePlay();
    LevelManager& level = world.Level();
    Entity& item = world.GetRuntime().Scenes().ActiveScene()->CreateEntity("Item");
    // The item is inactive while it is put together, so the component first becomes active with
    // its type already set. The Finish row needs this order: its tag is expected to be "Finish",
    // though the test never sets it.
    item.SetActive(false);
    auto& collectible = item.AddComponent<SimpleCollectibleScript>();
    collectible.CollectibleType = c.type;
    auto& lookAt = item.AddComponent<MineLookatTarget>();
    item.SetActive(true);
    // Taken before the pass because it reads as empty once the entity is destroyed. The plain
    // reference would dangle for Star and Wing.
    Ref<Entity> ref = &item;
    // The counters are compared as differences from here, so their values after the level's start
    // don't matter.
    const int checkpoint = level.checkpointcount, onboarding = level.OnboardingCount;

    Entity& bird = world.GetRuntime().Scenes().ActiveScene()->CreateEntity("Bird");
    collectible.OnTriggerEnter(bird);  // only the player collects
    EXPECT_TRUE(item.ActiveSelf());

    collectible.OnTriggerEnter(world.Aircraft());
    EXPECT_FALSE(item.ActiveSelf());
    EXPECT_FALSE(lookAt.Enabled());
    EXPECT_EQ(level.checkpointcount, checkpoint + c.checkpointAdvance);
    EXPECT_EQ(level.OnboardingCount, onboarding + c.onboardingAdvance);
    // Destruction shows only after a frame. The switch-off above is checked before this step,
    // while the item still exists for every type.
    world.World().StepFrames(1);
    EXPECT_EQ(!ref, c.destroyed);
    if (c.type == Type::Finish) {
      EXPECT_EQ(item.Tag(), "Finish");
    }
  }
}

// A bare TestWorld has no level, so a type that would advance the checkpoint count has nothing to
// advance. The pass must still finish and switch the item off. The plane gets the Player tag by
// hand because this world brings no aircraft of its own.
TEST(SimpleCollectibleScript, WithoutALevelManagerPassingOnlySwitchesItOff) {
  TestWorld world;
  Entity& item = world.GetScene().CreateEntity("Checkpoint");
  auto& collectible = item.AddComponent<SimpleCollectibleScript>();
  collectible.CollectibleType = Type::NextCheckPoint;
  Entity& plane = world.GetScene().CreateEntity("Plane");
  plane.SetTag("Player");
  collectible.OnTriggerEnter(plane);
  EXPECT_FALSE(item.ActiveSelf());
}

TEST(SimpleCollectibleScript, SpinsAboutTheWorldVerticalAtItsSpeed) {
  TestWorld world;
  Entity& parent = world.GetScene().CreateEntity("Tilted");
  parent.GetTransform().localRotation = Transform::FromEuler({0.0f, 0.0f, 30.0f});
  Entity& item = world.GetScene().CreateEntity("Star", &parent);
  auto& collectible = item.AddComponent<SimpleCollectibleScript>();
  collectible.rotate = true;
  collectible.rotationSpeed = 90.0f;
  const float upHeight = item.GetTransform().Up().y;
  world.StepGameSeconds(1.0);
  // At 90 degrees a second, one game second is a quarter turn: forward goes from +z to +x, and
  // atan2(x, z) reads 90. The tolerance of 2 degrees absorbs the stepping in whole frames.
  const glm::vec3 forward = item.GetTransform().Forward();
  EXPECT_NEAR(std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f, 90.0f, 2.0f);
  // A turn about the world vertical keeps the height of every direction, so Up().y stays at cos
  // 30, about 0.866, for this tilted parent.
  EXPECT_NEAR(item.GetTransform().Up().y, upHeight, 1e-3f) << "turned about the world vertical";
}

// ---- Race start countdown ---------------------------------------------------------------------

TEST(TimerClass, CountsDownOnGameTimeThenStartsTheLevel) {
  LevelPlaySetup setup;
  setup.introCutscene = true;  // the countdown stands in for the intro's end
  LevelPlayWorld world(setup);
  GameConstants::SetModeSelected(0);
  world.StartGamePlay();
  Scene& scene = *world.GetRuntime().Scenes().ActiveScene();
  Entity& countdown = scene.CreateEntity("Countdown");
  Entity& label = scene.CreateEntity("Label", &countdown);
  // Switched off first, so that the check after one frame proves the timer itself turns the label
  // on.
  label.SetActive(false);
  auto& timer = countdown.AddComponent<TimerClass>();
  timer.countdownText = &label.AddComponent<Text>();
  world.World().StepFrames(1);
  EXPECT_TRUE(label.ActiveSelf());
  EXPECT_EQ(label.GetComponent<Text>()->text, "3");

  world.Game().GamePaused();
  world.World().StepRealSeconds(5.0);
  EXPECT_EQ(label.GetComponent<Text>()->text, "3") << "held while paused";
  world.Game().GameResume();
  // The extra 0.05 s puts each reading just past a tick. The following steps read at 2.05 s and
  // 3.05 s of game time, and the five paused seconds count for nothing.
  world.World().StepGameSeconds(1.05);
  EXPECT_EQ(label.GetComponent<Text>()->text, "2");
  world.World().StepGameSeconds(1.0);
  EXPECT_EQ(label.GetComponent<Text>()->text, "1");
  world.World().StepGameSeconds(1.0);
  EXPECT_EQ(label.GetComponent<Text>()->text, "Start!");
  // Reaching "Start!" does not yet start the level: the cutscene flag holds while the word is on
  // screen. By 3.55 s the countdown has switched off itself and its label, cleared the flag and
  // brought up the controls.
  EXPECT_TRUE(world.Level().isCutscenePlaying);
  world.World().StepGameSeconds(0.5);
  EXPECT_FALSE(countdown.ActiveSelf());
  EXPECT_FALSE(label.ActiveSelf());
  EXPECT_FALSE(world.Level().isCutscenePlaying);
  EXPECT_TRUE(world.Active("HUD/Controls"));
}

// ---- Reward offer countdown -------------------------------------------------------------------

struct Countdown {
  const char* what;
  double stopAfter;  // real seconds before StopTimer; < 0: never
  int adRequests;    // rewarded interstitials requested
  int declines;      // RewardedInterstitialFailed calls (each shows the banner)
  const char* shownAtEnd;
};

class CountdownTimerCases : public testing::TestWithParam<Countdown> {};

// Each row lets the countdown run for a while, may stop it, then waits long enough for a run that
// was not stopped to reach zero. Requests and declines are counted apart, since one run can cause
// both.
TEST_P(CountdownTimerCases, AsksForTheAdOnlyAtZeroAndOnlyOnce) {
  const Countdown& c = GetParam();
  LevelPlayWorld world;
  GameConstants::SetModeSelected(0);
  world.StartGamePlay();
  Entity& offer = world.Find("RewardOffer");
  offer.SetActive(true);
  auto& timer = *offer.GetComponent<CountdownTimer>();
  EXPECT_EQ(world.TextOf("RewardOffer/Timer"), "3");
  world.Game().GamePaused();  // real time: a pause does not hold it
  // Showing the level may already have put up banners, so only those added from here on count as
  // declines.
  const int bannersBefore = world.Ads().rectShown;
  if (c.stopAfter >= 0.0) {
    world.World().StepRealSeconds(c.stopAfter);
    timer.StopTimer();
    timer.StopTimer();  // a second press with nothing running does nothing
  }
  // Longer than the whole 3 s countdown, so a stopped timer that still ran on in the background
  // would show up as an unwanted ad request.
  world.World().StepRealSeconds(4.0);
  EXPECT_EQ(world.Ads().rewardedInterstitials, c.adRequests);
  EXPECT_EQ(world.Ads().rectShown - bannersBefore, c.declines);
  EXPECT_EQ(world.TextOf("RewardOffer/Timer"), c.shownAtEnd);
}

// In the last row 3.5 s is past zero, so the ad has been requested once, and the stop still counts
// as one decline. In the second row the text stood at 2 when stopped. Every row ends on "3",
// because both running out and stopping put the starting figure back.
INSTANTIATE_TEST_SUITE_P(Cases, CountdownTimerCases,
                         testing::Values(Countdown{"runs out", -1.0, 1, 0, "3"},
                                         Countdown{"stopped at 2 left", 1.05, 0, 1, "3"},
                                         Countdown{"stopped at once", 0.0, 0, 1, "3"},
                                         Countdown{"stopped after the request", 3.5, 1, 1, "3"}));

TEST(CountdownTimer, ShowsEachSecondLeftAndRunsOnceUntilStopped) {
  LevelPlayWorld world;
  GameConstants::SetModeSelected(0);
  world.StartGamePlay();
  Entity& offer = world.Find("RewardOffer");
  offer.SetActive(true);
  auto& timer = *offer.GetComponent<CountdownTimer>();
  // The readings fall at 1.05, 2.05 and 3.05 s, each just after a tick; the last one is just after
  // zero, where the request goes out.
  world.World().StepRealSeconds(1.05);
  EXPECT_EQ(world.TextOf("RewardOffer/Timer"), "2");
  world.World().StepRealSeconds(1.0);
  EXPECT_EQ(world.TextOf("RewardOffer/Timer"), "1");
  world.World().StepRealSeconds(1.0);
  EXPECT_EQ(world.Ads().rewardedInterstitials, 1);
  EXPECT_TRUE(timer.isTimerRunning) << "stays marked as running after zero";

  timer.StartTimer();  // does nothing until stopped
  world.World().StepRealSeconds(4.0);
  EXPECT_EQ(world.TextOf("RewardOffer/Timer"), "3");
  // Stopping clears the running mark, which lets StartTimer begin a new run. The 3.1 s that follow
  // take that run past zero, yet the request count must stay at 1.
  timer.StopTimer();
  timer.StartTimer();
  world.World().StepRealSeconds(3.1);
  EXPECT_EQ(world.Ads().rewardedInterstitials, 1) << "a run after a stop never asks again";
}

// ---- Checkpoint trails ------------------------------------------------------------------------

struct TrailWorld {
  // A scene with one checkpoint trail and an aircraft standing still. The prefab callback captures
  // this, so an instance must stay where it was built and not be copied or moved.
  TestWorld world;
  CheckpointManager* trail = nullptr;
  Entity* aircraft = nullptr;
  int laid = 0;

  TrailWorld(glm::vec3 start, glm::vec3 end, glm::vec3 aircraftAt) {
    Scene& scene = world.GetScene();
    aircraft = &scene.CreateEntity("Aircraft");
    aircraft->GetTransform().localPosition = aircraftAt;
    Entity& host = scene.CreateEntity("Trail");
    trail = &host.AddComponent<CheckpointManager>();
    trail->playerTransform = aircraft;
    // Pairs the address of each reference in the component with the entity made for it. Both
    // control points start at the origin, so any other place they are found in later is the
    // trail's own doing. No frame runs until the test steps one, so the component first updates
    // fully wired.
    for (auto [ref, name, at] :
         {std::tuple{&trail->startPoint, "Start", start}, std::tuple{&trail->endPoint, "End", end},
          std::tuple{&trail->controlPoint1, "C1", glm::vec3(0)},
          std::tuple{&trail->controlPoint2, "C2", glm::vec3(0)}}) {
      Entity& point = scene.CreateEntity(name);
      point.GetTransform().localPosition = at;
      *ref = &point;
    }
    trail->checkpointPrefab = [this](Scene& s) -> Entity& {
      ++laid;
      return s.CreateEntity("TrailCheckpoint");
    };
  }
  // Returns positions in the order of the scene's roots, which the curve test matches against the
  // index along the curve. A checkpoint laid under a parent would not be found here.
  std::vector<glm::vec3> Checkpoints() {
    std::vector<glm::vec3> points;
    for (Entity* e : world.GetScene().Roots())
      if (e->Name() == "TrailCheckpoint") points.push_back(e->GetTransform().Position());
    return points;
  }
};

TEST(CheckpointManager, WaitsUntilTheAircraftHasFlownTheThresholdAway) {
  // The aircraft is 9.9 units from the start point, just short of what sets off the laying. Three
  // frames show that waiting alone changes nothing.
  TrailWorld t({0, 0, 0}, {0, 0, 10}, {0, 0, 9.9f});
  t.world.StepFrames(3);
  EXPECT_EQ(t.laid, 0);
}

TEST(CheckpointManager, LaysTenCheckpointsAlongTheCurveThenMovesTheTrailToTheAircraft) {
  TrailWorld t({0, 0, 0}, {0, 0, 90}, {50, 20, 30});
  t.world.StepFrames(1);
  const std::vector<glm::vec3> points = t.Checkpoints();
  ASSERT_EQ(points.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    // With the control points at the middle the curve runs along the line, bunched at the middle.
    EXPECT_NEAR(points[i].x, 0.0f, 1e-4f);
    const float s = i / 9.0f;
    // This is the cubic Bezier with both control points at 45, reduced to one line. For i = 3, s
    // is 1/3 and z is 90 * (0.3333 + 0.0370) = 33.3, where even spacing would give 30. Points 4
    // and 5 lie at about 41.2 and 48.8, only 7.5 apart.
    EXPECT_NEAR(points[i].z, 90.0f * (1.5f * s * (1 - s) + s * s * s), 1e-3f) << i;
  }
  // The control points stay at the middle of the trail just laid, while the start jumps to the
  // aircraft and the end to 10 units further along z.
  EXPECT_LT(glm::distance(t.trail->controlPoint1->GetTransform().Position(), glm::vec3(0, 0, 45)), 1e-4f);
  EXPECT_LT(glm::distance(t.trail->controlPoint2->GetTransform().Position(), glm::vec3(0, 0, 45)), 1e-4f);
  EXPECT_LT(glm::distance(t.trail->startPoint->GetTransform().Position(), glm::vec3(50, 20, 30)), 1e-4f);
  EXPECT_LT(glm::distance(t.trail->endPoint->GetTransform().Position(), glm::vec3(50, 20, 40)), 1e-4f);
  t.world.StepFrames(2);
  EXPECT_EQ(t.laid, 10) << "the aircraft is at the new start";
}

// With both ends on one spot the middle is that spot too, so the curve has no length or direction.
// All ten points must still come out there, with no division by the length spoiling them.
TEST(CheckpointManager, CoincidingEndsLayTenCheckpointsOnOneSpot) {
  TrailWorld t({5, 5, 5}, {5, 5, 5}, {5, 5, 40});
  t.world.StepFrames(1);
  const std::vector<glm::vec3> points = t.Checkpoints();
  ASSERT_EQ(points.size(), 10u);
  for (const glm::vec3& p : points) EXPECT_LT(glm::distance(p, glm::vec3(5, 5, 5)), 1e-5f);
}

// ---- Drops ------------------------------------------------------------------------------------

TEST(DropItem, ReleasesInOrderOnRealTimeEvenWhilePausedAndThrowsEachObject) {
  FlightTestWorld world([](Scene&) {});
  Scene& scene = world.GetScene();
  Entity& plane = scene.CreateEntity("Plane");
  plane.GetTransform().localPosition = {0, 500, 0};
  Entity& dropper = scene.CreateEntity("Dropper", &plane);
  std::vector<Entity*> crates;
  for (int i = 0; i < 3; ++i) {
    Entity& crate = scene.CreateEntity("Crate" + std::to_string(i), &plane);
    // No gravity, so the velocity read after the physics step comes from the throw and not from
    // falling.
    crate.AddComponent<RigidBody>(RigidBodyDesc{.useGravity = false});
    crate.AddComponent<BoxCollider>();
    crate.SetActive(false);
    crates.push_back(&crate);
  }
  // The dropper stays inactive until its delays, its objects and the zero time scale are in place,
  // so its wait begins with all of them set.
  dropper.SetActive(false);
  auto& drop = dropper.AddComponent<DropItem>();
  drop.startDelay = 1.0f;
  drop.delayBetween = 0.5f;
  for (Entity* crate : crates) drop.Objects.emplace_back(crate);
  world.World().GetTime().SetTimeScale(0.0f);  // paused
  dropper.SetActive(true);

  auto released = [&] {
    int n = 0;
    for (Entity* crate : crates) n += crate->ActiveSelf() ? 1 : 0;
    return n;
  };
  // Releases are due at 1.0, 1.5 and 2.0 s: the start delay, then one gap for each further crate.
  // The readings lie 0.05 s before the first and 0.05 s after each.
  const double times[] = {0.95, 1.05, 1.55, 2.05};
  const int expected[] = {0, 1, 2, 3};
  double at = 0.0;
  for (int i = 0; i < 4; ++i) {
    world.StepRealSeconds(times[i] - at);
    at = times[i];
    EXPECT_EQ(released(), expected[i]) << "at " << times[i] << " s";
  }
  // Time has to run again here, because the throw is read from the rigid bodies after a physics
  // step.
  world.World().GetTime().SetTimeScale(1.0f);
  world.StepPhysicsSteps(1);
  for (Entity* crate : crates) {
    EXPECT_EQ(crate->Parent(), nullptr) << "released into world space";
    const glm::vec3 v = crate->GetComponent<RigidBody>()->Velocity();
    EXPECT_LE(v.z, 0.0f) << "thrown backwards";
    EXPECT_GT(glm::length(v), 0.0f);
    EXPECT_LE(glm::length(v), 4.0f + 1e-3f);
  }

  // Switching the component off destroys the crates it released, so they are watched through
  // references that empty themselves instead of the raw pointers.
  std::vector<Ref<Entity>> refs(crates.begin(), crates.end());
  drop.SetEnabled(false);
  world.StepFrames(1);
  for (const Ref<Entity>& ref : refs) EXPECT_FALSE(ref);
}

// ---- Parachutes -------------------------------------------------------------------------------

TEST(ParachuteOpeningHelper, GrowsToItsTargetScaleOverGameTimeAndStops) {
  TestWorld world;
  Entity& canopy = world.GetScene().CreateEntity("Canopy");
  auto& chute = canopy.AddComponent<ParachuteOpeningHelper>();
  chute.targetScale = {3, 3, 3};
  world.StepGameSeconds(1.0);
  // Half the target after one game second, so growth is even and takes about two seconds. The 1.1
  // s stepped after the pause bring the total to 2.1 s, just past the end.
  EXPECT_NEAR(canopy.GetTransform().localScale.x, 1.5f, 0.06f);
  world.GetTime().SetTimeScale(0.0f);
  world.StepRealSeconds(5.0);
  EXPECT_NEAR(canopy.GetTransform().localScale.x, 1.5f, 0.06f) << "held while paused";
  world.GetTime().SetTimeScale(1.0f);
  world.StepGameSeconds(1.1);
  EXPECT_EQ(canopy.GetTransform().localScale, glm::vec3(3, 3, 3)) << "exactly the target once open";
  // Changing the scale from outside reveals any further write: a helper still at work would put 3
  // back within these frames.
  canopy.GetTransform().localScale = {1, 1, 1};
  world.StepFrames(3);
  EXPECT_EQ(canopy.GetTransform().localScale, glm::vec3(1, 1, 1)) << "no longer written";
}

// ---- Elapsed clock ----------------------------------------------------------------------------

TEST(Clock, FormatsWholeHoursMinutesAndSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Fractions are cut, not rounded, so 59.99 stays at 59. Hours run on past a day: 86461 s is 24
  // h, 1 min and 1 s. A negative time shows as zero.
  for (const Case& c : {Case{3723, "01:02:03"}, Case{0, "00:00:00"}, Case{59.99, "00:00:59"},
                        Case{86400 + 61, "24:01:01"}, Case{-5, "00:00:00"}}) {
    EXPECT_EQ(Clock::Format(c.seconds), c.text) << c.seconds;
  }
}

TEST(Clock, ShowsTheGameTimeSinceItsSceneStartedEveryRealSecond) {
  TestWorld world;
  world.StepGameSeconds(10.0);  // before the clock's scene object exists
  Entity& clock = world.GetScene().CreateEntity("Clock");
  Text& text = clock.AddComponent<Text>();
  clock.AddComponent<Clock>();
  EXPECT_EQ(text.text, "00:00:00");
  world.GetTime().SetTimeScale(2.0f);
  // At double speed 3.5 real seconds are 7 game seconds, but the text was last refreshed at the
  // third real second, when 6 had passed. The 10 s stepped before the clock existed don't count.
  world.StepRealSeconds(3.5);
  EXPECT_EQ(text.text, "00:00:06");
}

}  // namespace
}  // namespace sky::test
