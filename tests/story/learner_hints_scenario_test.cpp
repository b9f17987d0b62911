// The first learner level in the real gameplay scene taught by its hints: the throttle, then the
// take-off, each answered with the key the hint names, and the course flown on to its finish.
#include "gameplay_world.h"
#include "story/onboarding_manager.h"

namespace sky::test {
namespace {

bool Showing(GameplayWorld& w, const std::string& hint) {
  // A hint of one control layout shows its look only with that layout.
  Entity* e = w.Find("OnboardingHints/" + hint);
  if (Entity* look = e ? e->FindChild("Look") : nullptr) e = look;
  return e && e->ActiveInTree();
}

void HoldUntilGone(GameplayWorld& w, Key key, const std::string& hint) {
  w.Device().BeginFrame();
  w.Device().SetKey(key, true);
  ASSERT_TRUE(w.RunUntil([&] { return !Showing(w, hint); }, 5.0)) << hint << " never ended";
  w.Device().BeginFrame();
  w.Device().SetKey(key, false);
  w.Frames(1);
}

TEST(LearnerHintsScenarioTest, TheFirstLevelIsTaughtHintByHintAndFlownToItsFinish) {
  GameplayWorld w;
  w.Fly(0, 0);
  // The dialogue, if any, is the player's to skip; then the objective.
  w.RunUntil([&] { return w.Find("ObjectivePanel")->ActiveSelf() || w.Find("DialogueBox")->ActiveSelf(); },
             10.0);
  if (w.Find("DialogueBox")->ActiveSelf()) {
    w.RunUntil([&] { return w.Find("DialogueBox/Card/Skip")->ActiveInTree(); }, 5.0);
    w.Press("DialogueBox/Card/Skip");
  }
  w.ContinueObjective();
  EXPECT_LT(w.Buttons().GetAxis("Speed"), 0.5f) << "the level starts with the throttle closed";

  ASSERT_TRUE(w.RunUntil([&] { return Showing(w, "ThrottleUp"); }, 5.0)) << "the throttle hint comes first";
  EXPECT_TRUE(w.Find("OnboardingDark")->ActiveSelf());
  EXPECT_EQ(w.TimeScale(), 0.0f) << "the game waits for the player";
  const glm::vec3 parked = w.Plane()->GetEntity().GetTransform().Position();
  w.RealSeconds(2.0);
  EXPECT_LT(glm::distance(parked, w.Plane()->GetEntity().GetTransform().Position()), 0.01f);
  HoldUntilGone(w, Key::E, "ThrottleUp");
  EXPECT_GT(w.Buttons().GetAxis("Speed"), 0.5f);
  EXPECT_EQ(w.TimeScale(), 1.0f);
  EXPECT_FALSE(w.Find("OnboardingDark")->ActiveSelf());

  ASSERT_TRUE(w.RunUntil([&] { return Showing(w, "TakeOffHand"); }, 40.0))
      << "the take-off hint down the runway";
  EXPECT_FALSE(Showing(w, "TakeOffHandOnButton")) << "the stick layout shows the stick's hand only";
  const auto* key = w.Find("OnboardingHints/TakeOffHand/Look/Hand/KeyCap/Face/Text")->GetComponent<Text>();
  EXPECT_EQ(key->text, "W") << "the keyboard was used last";
  const float onTheRunway = w.Plane()->Altitude();
  HoldUntilGone(w, Key::W, "TakeOffHand");
  w.RealSeconds(8.0);
  EXPECT_GT(w.Plane()->Altitude(), onTheRunway + 5.0f) << "it lifted off";

  w.Autopilot();
  ASSERT_TRUE(w.RunUntil([&] { return w.Find("ResultPanel")->ActiveSelf(); }, 200.0)) << "never finished";
  EXPECT_TRUE(w.Scoring().isWinOrLose);
}

}  // namespace
}  // namespace sky::test
