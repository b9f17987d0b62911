// The showcase views on the real scenes: each loads, its aircraft is where the place says and in
// the air or on its wheels as designed, and the picture is the aircraft's own chase camera
// looking at it. The town view (the benchmark's busiest) also flies its opponents with their
// exhaust and shows the HUD; the hangar views open the menu's hangar on their aircraft.

#include <gtest/gtest.h>

#include <cmath>

#include "content/aircraft_builder.h"
#include "content/level_builder.h"
#include "content/showcase_scene.h"
#include "content/world_builder.h"
#include "gameplay_world.h"
#include "menu/airplane_selection.h"
#include "menu/main_menu_manager.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera_base.h"
#include "platform/render/particle_effect.h"

namespace sky::test {
namespace {

struct PlaceCase {
  const char* scene;
  ShowcasePlace place;
  bool airborne;
};

class ShowcaseScenario : public ::testing::TestWithParam<PlaceCase> {
protected:
  GameplayWorld game;

  void Load(const std::string& name) {
    ASSERT_TRUE(game.GetRuntime().Scenes().LoadNow(name)) << name;
    game.Frames(2);
  }
  Entity& Aircraft() {
    Entity* aircraft = game.Find("Aircraft");
    EXPECT_NE(aircraft, nullptr);
    return *aircraft;
  }
  CameraBrain& Brain() { return *game.Find("ShowcaseCamera")->GetComponent<CameraBrain>(); }
  // Unit direction the output camera looks along.
  glm::vec3 CameraForward() { return Brain().OutputState().rawOrientation * glm::vec3(0, 0, 1); }
  // Cosine of the angle between the camera's view and the way to `point`.
  float Alignment(const glm::vec3& point) {
    return glm::dot(CameraForward(), glm::normalize(point - Brain().OutputState().rawPosition));
  }
};

TEST_P(ShowcaseScenario, TheAircraftIsAtItsPlaceSeenFromBehindByItsChaseCamera) {
  const PlaceCase c = GetParam();
  Load(c.scene);
  game.RealSeconds(2.5);  // when scripts/screenshots takes the picture
  Entity& aircraft = Aircraft();
  const ShowcasePose pose = ShowcasePoseOf(c.place, "breeze");
  const glm::vec3 at = aircraft.GetTransform().Position();
  const glm::vec3 heading = data::HeadingDirection(pose.headingDegrees);

  // Still on its line from the start: ahead of it, not beside it.
  const glm::vec3 moved = at - pose.position;
  EXPECT_LT(glm::length(moved - heading * glm::dot(moved, heading)), 15.0f) << c.scene;
  EXPECT_GE(glm::dot(moved, heading), -1.0f) << c.scene;
  const auto* plane = aircraft.GetComponent<AeroplaneController>();
  ASSERT_NE(plane, nullptr);
  if (c.airborne) {
    EXPECT_GT(plane->Altitude(), 100.0f) << c.scene;
    EXPECT_GT(plane->ForwardSpeed(), 30.0f) << c.scene;
  } else {
    EXPECT_LT(plane->Altitude(), 5.0f) << c.scene;
  }
  EXPECT_FALSE(plane->IsAirplaneDestroyed());

  VirtualCameraBase* live = Brain().ActiveVirtualCamera();
  ASSERT_NE(live, nullptr) << c.scene;
  EXPECT_EQ(&live->GetEntity(), aircraft.FindChild("ChaseCamera"));
  EXPECT_EQ(live->lookAt.Get(), aircraft.FindChild("ChaseLookAt"));
  EXPECT_GT(Alignment(at), 0.95f) << "the aircraft is off the middle of the picture";
  // Behind it, not ahead of it.
  EXPECT_LT(glm::dot(Brain().OutputState().rawPosition - at, heading), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Places, ShowcaseScenario,
                         ::testing::Values(PlaceCase{"showcase/runway", ShowcasePlace::Runway, false},
                                           PlaceCase{"showcase/town", ShowcasePlace::Town, true},
                                           PlaceCase{"showcase/sea", ShowcasePlace::Sea, true}),
                         [](const auto& info) { return std::string(info.param.scene).substr(9); });

TEST(ShowcasePlaces, EachPlaceIsOverWhatItShows) {
  const data::WorldData& world = WorldAssets::Shared().world;
  const ShowcasePose runway = ShowcasePoseOf(ShowcasePlace::Runway, "breeze");
  EXPECT_EQ(runway.position.x, world.FindRunway("09/27")->takeoffStart.position.x);
  EXPECT_TRUE(runway.onGround);

  // The town run passes over the square at about 150 m within the picture's first seconds.
  const ShowcasePose town = ShowcasePoseOf(ShowcasePlace::Town, "breeze");
  const glm::vec3 square = world.town.square.area.centre;
  const glm::vec3 overSquare =
      town.position + data::HeadingDirection(town.headingDegrees) *
                          glm::length(glm::vec2(square.x - town.position.x, square.z - town.position.z));
  EXPECT_LT(glm::length(glm::vec2(overSquare.x - square.x, overSquare.z - square.z)), 1.0f);
  EXPECT_NEAR(town.position.y - square.y, 150.0f, 20.0f);

  // Open water below the sea run for its first 20 seconds.
  const ShowcasePose sea = ShowcasePoseOf(ShowcasePlace::Sea, "breeze");
  for (float d = 0.0f; d <= sea.speed * 20.0f; d += 50.0f) {
    const glm::vec3 p = sea.position + data::HeadingDirection(sea.headingDegrees) * d;
    EXPECT_EQ(SurfaceHeightAt(p.x, p.z), world.sea.height) << "land below at " << d << " m";
  }
}

TEST_F(ShowcaseScenario, TheTownViewFliesOpponentsWithTheirExhaustInFrontOfTheCameraAndShowsTheHud) {
  Load("showcase/town");
  game.RealSeconds(2.5);
  Entity* opponents = game.Find("Opponents");
  ASSERT_NE(opponents, nullptr);
  int flying = 0, boosting = 0, inView = 0;
  for (Entity* child : opponents->Children()) {
    auto* plane = child->GetComponent<AeroplaneController>();
    if (!plane) continue;
    ++flying;
    if (plane->Boost() > 0.0f) ++boosting;
    EXPECT_GT(plane->Throttle(), 0.5f) << child->Name();
    // Within the picture's width: about 30 degrees either side of its middle.
    if (Alignment(child->GetTransform().Position()) > std::cos(glm::radians(30.0f))) ++inView;
  }
  EXPECT_GE(flying, 3);
  EXPECT_GE(inView, 3);
  EXPECT_GE(boosting, 1);
  int smoking = 0;
  for (ParticleEffect* effect : game.GetRuntime().FindAll<ParticleEffect>()) {
    if (effect->ParticleCount() > 0) ++smoking;
  }
  EXPECT_GE(smoking, flying) << "every opponent trails exhaust";
  Entity* controls = game.Find("HUD/Controls");
  ASSERT_NE(controls, nullptr);
  EXPECT_TRUE(controls->ActiveInTree());
  // One control layout at a time: the stick and the button pad share the corner.
  EXPECT_NE(game.Find("HUD/Controls/JoyStick")->ActiveInTree(),
            game.Find("HUD/Controls/ButtonControl")->ActiveInTree());
  EXPECT_NE(game.Find("HUD/Controls/Readouts/Speed")->GetComponent<Text>()->text, "0.0 km/h");
}

TEST_F(ShowcaseScenario, EachHangarViewOpensTheHangarOnItsAircraft) {
  const std::vector<std::string> models = ShowcaseHangarModels();
  ASSERT_EQ(models.size(), 6u);
  for (const std::string& id : models) {
    Load(showcase_names::kHangarPrefix + id);
    game.Frames(10);
    auto menu = MainMenuManager::GetInstance();
    ASSERT_TRUE(menu) << id;
    ASSERT_FALSE(menu->panelStack.empty());
    EXPECT_EQ(menu->panelStack.back().Get(), menu->PlaneSelectionPanel.Get()) << id;
    auto* hangar = menu->PlaneSelectionPanel->GetComponent<AirplaneSelection>();
    EXPECT_EQ(hangar->AiplanesList[hangar->SelectedAirPlane].AirplaneGamePlay, id);
    EXPECT_TRUE(hangar->SpawnedAirplane) << id << ": nothing on the stand";
  }
}

}  // namespace
}  // namespace sky::test
