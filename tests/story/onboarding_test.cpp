// The onboarding hints: each kind's end condition read from the axes, the freeze and the dark panel,
// automatic and volume starts, and the rocket hint completing the level.
#include <gtest/gtest.h>

#include "gameplay/game_manager.h"
#include "gameplay/level_manager.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/scene/entity.h"
#include "story/onboarding_manager.h"
#include "story/onboarding_start_stop_trigger.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

// One row sets a single axis on one of the two layouts and gives the verdict expected for that
// kind of hint. The name becomes part of the test's name, so each row needs its own, made of
// letters and digits.
struct EndCase {
  const char* name;
  OnBoardingType type;
  const char* axis;
  bool joystick;  // the on-screen stick's axis, else the button layout's
  float value;
  bool ends;
};

class EndConditionTest : public testing::TestWithParam<EndCase> {};

// The rule is asked directly with two loose sets of axes, so no scene, trigger or frame is
// involved and a failure here points at the thresholds themselves.
TEST_P(EndConditionTest, EndsOnlyOnceTheHintedControlIsWorked) {
  const EndCase& c = GetParam();
  VirtualAxes buttons;
  JoystickAxes joystick;
  // Everything else at rest, as the player would leave it (the speed slider in the middle).
  buttons.SetAxis("Speed", 0.5f);
  (c.joystick ? static_cast<NamedAxes&>(joystick) : buttons).SetAxis(c.axis, c.value);
  // The row's axis was written after the resting speed, so a row about "Speed" replaces the 0.5
  // while the other rows keep it. Both sets of axes go in because a hint can be answered from
  // either layout.
  EXPECT_EQ(OnboardingManager::EndConditionHolds(c.type, buttons, joystick), c.ends);
}

// The rows pin the limits from both sides. Speed and the stick must pass 0.5: exactly 0.5 does not
// end a hint and 0.51 does. The direction buttons already count at a size of 0.5. The layouts also
// disagree on the sign of "Vertical": up is positive on the stick but negative on the buttons, so
// -0.5 from the buttons is a take-off while -1 from the stick is not. "Horizontal" has the same
// sign on both.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, EndConditionTest,
    testing::Values(
        EndCase{"SpeedAtHalfEndsNeitherThrottleHint", OnBoardingType::Throttle, "Speed", false, 0.5f, false},
        EndCase{"SpeedAtHalfEndsNeitherThrottleHint2", OnBoardingType::ThrottleDown, "Speed", false, 0.5f,
                false},
        EndCase{"SpeedUp", OnBoardingType::Throttle, "Speed", false, 0.51f, true},
        EndCase{"SpeedDown", OnBoardingType::ThrottleDown, "Speed", false, 0.2f, true},
        EndCase{"StickUpAtHalfIsNotEnough", OnBoardingType::TakeOff, "Vertical", true, 0.5f, false},
        EndCase{"StickUpPastHalf", OnBoardingType::TakeOff, "Vertical", true, 0.51f, true},
        EndCase{"StickDownIsNotATakeOff", OnBoardingType::TakeOff, "Vertical", true, -1.0f, false},
        EndCase{"UpButtonHeld", OnBoardingType::TakeOff, "Vertical", false, -0.5f, true},
        EndCase{"DownButtonIsNotATakeOff", OnBoardingType::TakeOff, "Vertical", false, 0.5f, false},
        EndCase{"StickRight", OnBoardingType::TurnRight, "Horizontal", true, 0.8f, true},
        EndCase{"StickRightAtHalf", OnBoardingType::TurnRight, "Horizontal", true, 0.5f, false},
        EndCase{"RightButtonHeld", OnBoardingType::TurnRight, "Horizontal", false, 0.5f, true},
        EndCase{"LeftIsNotRight", OnBoardingType::TurnRight, "Horizontal", true, -1.0f, false},
        EndCase{"StickLeft", OnBoardingType::TurnLeft, "Horizontal", true, -0.9f, true},
        EndCase{"LeftButtonHeld", OnBoardingType::TurnLeft, "Horizontal", false, -0.5f, true},
        EndCase{"BrakesHeld", OnBoardingType::AirBrake, "AirBrakes", false, 1.0f, true},
        EndCase{"BrakesOff", OnBoardingType::AirBrake, "AirBrakes", false, 0.0f, false},
        EndCase{"BoostHeld", OnBoardingType::Boost, "Boost", false, 1.0f, true},
        EndCase{"RocketFired", OnBoardingType::FireRocket, "Rocket", false, 1.0f, true},
        EndCase{"RocketNotFired", OnBoardingType::FireRocket, "Rocket", false, 0.0f, false}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// A scene with a game manager, one level (its manager and a root hint) and the hint manager with
// every graphic.
class OnboardingWorldTest : public testing::Test {
protected:
  OnboardingWorldTest() : world_([this](Scene& scene) { Build(scene); }), input_(world_.GetRuntime()) {}

  // The graphics are made as children of the manager's entity, which is what lets Graphic find
  // them under "Onboarding/".
  void Build(Scene& scene) {
    game_ = &scene.CreateEntity("GameManager").AddComponent<GameManager>();
    Entity& hintEntity = scene.CreateEntity("Onboarding");
    manager_ = &hintEntity.AddComponent<OnboardingManager>();
    // Each graphic starts inactive, so one found active later was switched on by a hint and not
    // left on by the scene.
    auto graphic = [&](const char* name) -> Ref<Entity> {
      Entity& e = scene.CreateEntity(name, &hintEntity);
      e.SetActive(false);
      return &e;
    };
    manager_->DarkPanel = graphic("Dark");
    manager_->ThrottleUp = graphic("ThrottleUp");
    manager_->ThrottleDown = graphic("ThrottleDown");
    manager_->TakeOffHand = graphic("TakeOffHand");
    manager_->TakeOffHandOnButton = graphic("TakeOffHandOnButton");
    manager_->FireButton = graphic("FireButton");
    manager_->FireHand = graphic("FireHand");
    Entity& levelEntity = scene.CreateEntity("Level");
    level_ = &levelEntity.AddComponent<LevelManager>();
    // The scene built here has no objective panel, so the level is told not to show an objective.
    level_->m_ShowObjective = false;
    // Apart from the level, so the test decides when it is enabled.
    root_ = &scene.CreateEntity("Hint").AddComponent<OnboardingStartStopTrigger>();
    root_->SetEnabled(false);
  }

  // The result of Find is dereferenced unchecked, so the name must be one that Build gave to a
  // graphic.
  Entity& Graphic(const char* name) { return *world_.GetScene().Find(std::string("Onboarding/") + name); }
  float TimeScale() { return world_.GetTime().TimeScale(); }
  VirtualAxes& Buttons() { return input_.Buttons(); }

  // Set by Build, which runs inside world_'s construction: declared first so they are not reset.
  GameManager* game_ = nullptr;
  OnboardingManager* manager_ = nullptr;
  LevelManager* level_ = nullptr;
  OnboardingStartStopTrigger* root_ = nullptr;
  TestWorld world_;
  // Made from world_'s runtime, so it has to stay declared after world_; it is then also destroyed
  // before it.
  InputSystem input_;
};

// The chosen speed is 2 and not 1, so the last checks can tell a restored speed from a plain reset
// to 1. The hint's kind is left at its default, which shows the throttle-up graphic.
TEST_F(OnboardingWorldTest, AHintFreezesAndDarkensUntilAnsweredThenTheChosenSpeedReturns) {
  game_->ChangedTimeScale = 2.0f;
  Buttons().SetAxis("Speed", 0.0f);
  root_->AutoStartDelay = 1.5f;
  root_->SetEnabled(true);
  // 1.4 seconds falls just short of the 1.5 second delay; the 0.2 that follows brings the total to
  // 1.6 and past it.
  world_.StepRealSeconds(1.4);
  EXPECT_FALSE(Graphic("Dark").ActiveSelf()) << "not before its delay";
  world_.StepRealSeconds(0.2);
  EXPECT_TRUE(Graphic("Dark").ActiveSelf());
  EXPECT_TRUE(Graphic("ThrottleUp").ActiveSelf());
  EXPECT_FALSE(Graphic("ThrottleDown").ActiveSelf());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(game_->MutePlanesAudio);

  world_.StepRealSeconds(3.0);  // frozen, it waits in real time for the player
  EXPECT_TRUE(Graphic("ThrottleUp").ActiveSelf());
  // 1.0 is above the 0.5 limit of the throttle hint. A single frame must be enough to notice it,
  // although game time is still stopped.
  Buttons().SetAxis("Speed", 1.0f);
  world_.StepFrames(1);
  EXPECT_FALSE(Graphic("Dark").ActiveSelf());
  EXPECT_FALSE(Graphic("ThrottleUp").ActiveSelf());
  EXPECT_EQ(TimeScale(), 2.0f);
  EXPECT_FALSE(game_->MutePlanesAudio);
  EXPECT_FALSE(root_->Enabled()) << "done";
}

// A speed of 0.2 already meets the end condition before the hint begins. Three frames leave room
// for it to start and end, and the checks look at what remains: no dark panel, a finished trigger
// and time running at 1 again.
TEST_F(OnboardingWorldTest, AThrottleDownHintWhoseSpeedIsAlreadyLowEndsOnItsFirstFrame) {
  Buttons().SetAxis("Speed", 0.2f);
  root_->onBoardingType = OnBoardingType::ThrottleDown;
  root_->AutoStartDelay = 0.0f;
  root_->SetEnabled(true);
  world_.StepFrames(3);
  EXPECT_FALSE(Graphic("Dark").ActiveSelf());
  EXPECT_FALSE(root_->Enabled());
  EXPECT_EQ(TimeScale(), 1.0f);
}

// Two writers set the time scale in the same frame, and the order decides the result. The hint
// puts back 3, then the completion sets 1; the other way round the level would end at 3.
TEST_F(OnboardingWorldTest, TheRocketHintCompletesTheLevelAfterRestoringTheGameSpeed) {
  game_->ChangedTimeScale = 3.0f;
  world_.StepFrames(2);  // the level is set up and flying
  root_->onBoardingType = OnBoardingType::FireRocket;
  root_->AutoStartDelay = 0.0f;
  root_->SetEnabled(true);
  world_.StepFrames(2);
  ASSERT_TRUE(Graphic("FireButton").ActiveSelf());
  ASSERT_TRUE(Graphic("FireHand").ActiveSelf());
  // Checked before the rocket is fired, so that the false value afterwards proves a change made by
  // the hint.
  ASSERT_TRUE(level_->once);
  Buttons().SetAxis("Rocket", 1.0f);
  world_.StepFrames(1);
  EXPECT_FALSE(Graphic("FireHand").ActiveSelf());
  EXPECT_FALSE(level_->once) << "the stage has ended in completion";
  EXPECT_EQ(TimeScale(), 1.0f) << "the completion sets time scale 1 after the hint restored 3";
}

// The entries are sent to the volume by hand, so neither colliders nor a physics step are needed.
// The rival and the player differ only in their tags, which makes the tag the thing under test.
TEST_F(OnboardingWorldTest, AVolumeHintStartsOnThePlayersFirstEntryOnly) {
  Entity& volume = world_.GetScene().CreateEntity("Volume");
  auto& trigger = volume.AddComponent<OnboardingStartStopTrigger>();
  trigger.startType = OnboardingStartStopTrigger::StartType::StartByTrigger;
  trigger.onBoardingType = OnBoardingType::TakeOff;
  Entity& rival = world_.GetScene().CreateEntity("Rival");
  rival.SetTag("Opponent");
  Entity& player = world_.GetScene().CreateEntity("Player");
  player.SetTag("Player");
  world_.StepFrames(1);

  volume.SendTriggerEnter(rival);
  world_.StepFrames(1);
  EXPECT_FALSE(Graphic("Dark").ActiveSelf()) << "only the player's aircraft starts it";
  volume.SendTriggerEnter(player);
  world_.StepFrames(1);
  EXPECT_TRUE(Graphic("TakeOffHand").ActiveSelf());
  EXPECT_TRUE(Graphic("TakeOffHandOnButton").ActiveSelf())
      << "both layouts' hands; each shows with its layout";
  input_.Joystick().SetAxis("Vertical", 1.0f);
  world_.StepFrames(1);
  EXPECT_FALSE(Graphic("Dark").ActiveSelf());

  // The stick goes back to rest first. Left at 1, it would end a wrongly restarted hint at once,
  // and the final check could pass without proving anything. The trigger is enabled again so that
  // the second entry is not ignored merely because the trigger is off.
  input_.Joystick().SetAxis("Vertical", 0.0f);
  trigger.SetEnabled(true);
  volume.SendTriggerEnter(player);
  world_.StepFrames(2);
  EXPECT_FALSE(Graphic("Dark").ActiveSelf()) << "a second entry does not start it again";
}

// The second manager is added once the world is built, when the first already holds the shared
// instance. After one frame its whole entity must be gone, not just the component.
TEST_F(OnboardingWorldTest, ASecondManagerInTheSceneGivesWayToTheFirst) {
  Entity& second = world_.GetScene().CreateEntity("SecondOnboarding");
  second.AddComponent<OnboardingManager>();
  world_.StepFrames(1);
  EXPECT_EQ(OnboardingManager::instance.Get(), manager_);
  EXPECT_EQ(world_.GetScene().Find("SecondOnboarding"), nullptr);
}

}  // namespace
}  // namespace sky::test
