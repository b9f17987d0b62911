// A ring counts wherever the aircraft flies through its drawn opening, and only there: flown
// past just outside, the HUD says it was missed and the ring stays the target.
#include <glm/gtc/quaternion.hpp>

#include "content/mission_object_builder.h"
#include "gameplay/free_flying_level_manager.h"
#include "gameplay/opening_pass.h"
#include "gameplay_world.h"
#include "platform/physics/rigid_body.h"

namespace sky::test {
namespace {

struct ThroughRing {
  const char* where;
  glm::vec2 offset;  // in inner radii along the ring's own right and up
  bool counts;
};

class GameplayChecksScenarioTest : public testing::TestWithParam<ThroughRing> {};

TEST_P(GameplayChecksScenarioTest, ARingCountsInsideItsDrawnOpeningAndSaysSoWhenMissed) {
  const ThroughRing& row = GetParam();
  GameplayWorld w;
  w.Fly(0, 1);  // learner level 2 starts in the air, rings ahead
  w.ContinueObjective();
  Entity* ring = w.Level()->CheckPoints[0].Get();
  ASSERT_TRUE(ring && ring->ActiveInTree());
  auto* opening = ring->GetComponent<OpeningPass>();
  ASSERT_NE(opening, nullptr);
  // The inner radius as drawn: the ring's torus of the mission objects' file, at the ring's scale.
  const data::ModelPart* torus =
      data::FindPart(MissionObjectOf(data::MissionObjectKind::CheckpointRing).parts, "ring");
  ASSERT_NE(torus, nullptr);
  const glm::vec2 radii = data::TorusRadii(*torus);
  const float radius = (radii.x - radii.y) * ring->GetTransform().localScale.x;
  const Transform& r = ring->GetTransform();
  // The ring's +z faces where the aircraft comes from.
  const glm::vec3 through =
      opening->AimPoint() + r.Right() * row.offset.x * radius + r.Up() * row.offset.y * radius;

  // Flown straight through on a fixed line, so the row measures the opening, not the pilot.
  Entity& aircraft = *w.Level()->AirPlane;
  auto* body = aircraft.GetComponent<RigidBody>();
  body->SetKinematic(true);
  const glm::vec3 heading = -r.Forward();
  aircraft.GetTransform().SetRotation(glm::quatLookAtLH(heading, glm::vec3(0, 1, 0)));
  const float speed = 70.0f;  // m/s
  for (int frame = 0; frame <= 90; ++frame) {
    const glm::vec3 at = through - heading * 60.0f + heading * speed * (frame / 60.0f);
    aircraft.GetTransform().SetPosition(at);
    body->SetPosition(at);
    w.Frames(1);
  }

  Entity* cue = w.Find("HUD/Controls/Cue");
  if (row.counts) {
    EXPECT_EQ(w.Level()->checkpointcount, 1) << "the pass counts";
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_EQ(w.Find("HUD/Controls/Objective/Text")->GetComponent<Text>()->text.rfind("Ring 2 of ", 0), 0u);
    EXPECT_FALSE(cue->ActiveInTree());
  } else {
    EXPECT_EQ(w.Level()->checkpointcount, 0) << "outside the opening nothing counts";
    EXPECT_TRUE(ring->ActiveSelf()) << "the ring stays the target";
    ASSERT_TRUE(cue->ActiveInTree()) << "the miss is shown";
    EXPECT_EQ(w.Find("HUD/Controls/Cue/Text")->GetComponent<Text>()->text, "Missed \u2014 turn back");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, GameplayChecksScenarioTest,
    testing::Values(ThroughRing{"centre", {0, 0}, true}, ThroughRing{"above_half", {0, 0.5f}, true},
                    ThroughRing{"below_half", {0, -0.5f}, true}, ThroughRing{"left_half", {-0.5f, 0}, true},
                    ThroughRing{"right_half", {0.5f, 0}, true}, ThroughRing{"above_edge", {0, 0.9f}, true},
                    ThroughRing{"below_edge", {0, -0.9f}, true}, ThroughRing{"left_edge", {-0.9f, 0}, true},
                    ThroughRing{"right_edge", {0.9f, 0}, true},
                    ThroughRing{"above_outside", {0, 1.1f}, false},
                    ThroughRing{"below_outside", {0, -1.1f}, false},
                    ThroughRing{"left_outside", {-1.1f, 0}, false},
                    ThroughRing{"right_outside", {1.1f, 0}, false}),
    [](const testing::TestParamInfo<ThroughRing>& info) { return std::string(info.param.where); });

// Free flight with the aircraft held still (kinematic) 150 m above the rescue point; Park puts
// it `back` metres short of the point, nose towards it.
struct NearRescue {
  explicit NearRescue(GameplayWorld& w) {
    w.Fly(-1, 0);
    auto freeFlight = FreeFlyingLevelManager::GetInstance();
    EXPECT_TRUE(freeFlight && freeFlight->SelectedAirplane);
    Entity* rescue = w.Find("MissionPoints/Rescue");
    EXPECT_NE(rescue, nullptr);
    if (!freeFlight || !freeFlight->SelectedAirplane || !rescue) return;
    aircraft = &*freeFlight->SelectedAirplane;
    body = aircraft->GetComponent<RigidBody>();
    body->SetKinematic(true);
    point = rescue->GetTransform().Position() + glm::vec3(0.0f, 150.0f, 0.0f);
  }
  bool Ready() const { return body != nullptr; }
  void Park(float back) {
    const glm::vec3 from = point + glm::vec3(-back, 0.0f, 0.0f);
    aircraft->GetTransform().SetPosition(from);
    body->SetPosition(from);
    aircraft->GetTransform().SetRotation(Transform::LookRotation(point - from));
  }
  Entity* aircraft = nullptr;
  RigidBody* body = nullptr;
  glm::vec3 point{0.0f};
};

TEST(GameplayGuidanceScenarioTest, InFreeFlightTheNearestMissionPointIsTheTarget) {
  GameplayWorld w;
  NearRescue rescue(w);
  ASSERT_TRUE(rescue.Ready());
  // 300 m short of the rescue point: nearer to it than to any other point.
  rescue.Park(300.0f);
  w.Frames(30);

  const std::string strip = w.Find("HUD/Controls/Objective/Text")->GetComponent<Text>()->text;
  EXPECT_EQ(strip.rfind("Rescue mission \u00b7 ", 0), 0u) << strip;
  Entity* marker = w.Find("HUD/Controls/Guidance/Marker");
  Entity* arrow = w.Find("HUD/Controls/Guidance/Arrow");
  ASSERT_TRUE(marker && arrow);
  EXPECT_TRUE(marker->ActiveInTree() || arrow->ActiveInTree())
      << "the point is marked on screen or pointed to";
}

// The strip's line is made again only when its words or its rounded distance change: it follows
// the aircraft closing in, and comes back when something else wrote over it.
TEST(GameplayGuidanceScenarioTest, TheStripFollowsTheDistanceAndIsRewrittenWhenWrittenOver) {
  GameplayWorld w;
  NearRescue rescue(w);
  ASSERT_TRUE(rescue.Ready());
  Text& strip = *w.Find("HUD/Controls/Objective/Text")->GetComponent<Text>();
  const auto metresShown = [&](float back) {
    rescue.Park(back);
    w.Frames(3);
    const std::size_t dot = strip.text.find("\u00b7 ");
    return dot == std::string::npos ? -1 : std::stoi(strip.text.substr(dot + 3));
  };
  const int far = metresShown(400.0f);
  const int near = metresShown(200.0f);
  EXPECT_GT(far - near, 150) << strip.text;
  strip.text = "";
  w.Frames(1);
  EXPECT_EQ(strip.text.rfind("Rescue mission \u00b7 " + std::to_string(near) + " m", 0), 0u) << strip.text;
}

}  // namespace
}  // namespace sky::test
