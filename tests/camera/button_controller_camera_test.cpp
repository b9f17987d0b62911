// The flight interface's camera buttons: the damping style toggles between its two settings (heavier
// for the stored aircraft 1), and the aircraft choice and menu buttons store and load by name.
#include <gtest/gtest.h>

#include "core/game_constants.h"
#include "flight/button_controller.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

// Two virtual cameras are handed to the controller, and both scenes the buttons can load are
// registered by name, so a load has somewhere to go.
struct Rig {
  TestWorld world;
  ButtonController* buttons = nullptr;
  std::vector<VirtualCamera*> cameras;

  Rig() {
    Runtime& runtime = world.GetRuntime();
    runtime.Scenes().Register("MainMenu", [](Scene& scene) { scene.CreateEntity("Menu"); });
    runtime.Scenes().Register("GamePlay", [](Scene& scene) { scene.CreateEntity("Flight"); });
    buttons = &world.GetScene().CreateEntity("FlightControls").AddComponent<ButtonController>();
    for (const char* name : {"Chase", "Cockpit"}) {
      cameras.push_back(&world.GetScene().CreateEntity(name).AddComponent<VirtualCamera>());
      buttons->Cameras.emplace_back(cameras.back());
    }
    // The first frame runs the controller's start-up, which is what sets the static instance.
    world.StepFrames(1);
  }
};

TEST(ButtonControllerCameraTest, RegistersItselfAsTheInstanceWhenItStarts) {
  Rig rig;
  EXPECT_EQ(ButtonController::instance.Get(), rig.buttons);
}

// Odd presses give the true style and even presses the false one. Only the true style depends on
// the aircraft: pitch and yaw damping are 20 and 20 for aircraft 1, but 5 and 3 for aircraft 4 or
// when nothing is stored.
TEST(ButtonControllerCameraTest, TheStyleButtonAlternatesBetweenItsTwoDampings) {
  struct Case {
    int storedAircraft;  // -1: nothing stored
    int presses;
    float x, pitch, yaw;
    bool style;
  } cases[] = {
      {-1, 1, 0.0f, 5.0f, 3.0f, true},  {-1, 2, 5.0f, 2.0f, 2.0f, false}, {-1, 3, 0.0f, 5.0f, 3.0f, true},
      {1, 1, 0.0f, 20.0f, 20.0f, true}, {1, 2, 5.0f, 2.0f, 2.0f, false},  {4, 1, 0.0f, 5.0f, 3.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "aircraft " << c.storedAircraft << ", " << c.presses << " presses");
    // A fresh rig for each case starts the toggle from false again, so presses do not carry over.
    Rig rig;
    // Stored after start-up and with no frame before the presses, so the press itself has to read
    // the current value. For -1 the key stays absent, which tests the fallback.
    if (c.storedAircraft >= 0) rig.world.Store().SetInt(keys::kAircraft, c.storedAircraft);
    for (int i = 0; i < c.presses; ++i) rig.buttons->changeCameraStyle();
    EXPECT_EQ(rig.buttons->cameraStyle, c.style);
    for (VirtualCamera* camera : rig.cameras) {
      EXPECT_FLOAT_EQ(camera->transposer.xDamping, c.x);
      EXPECT_FLOAT_EQ(camera->transposer.pitchDamping, c.pitch);
      EXPECT_FLOAT_EQ(camera->transposer.yawDamping, c.yaw);
    }
  }
}

TEST(ButtonControllerCameraTest, ADestroyedCameraIsSkipped) {
  Rig rig;
  rig.world.GetRuntime().Destroy(rig.cameras[0]->GetEntity());
  // Lets the destruction take effect; the test leaves the camera's entry in the controller's list.
  rig.world.StepFrames(1);
  rig.buttons->changeCameraStyle();
  // The destroyed camera comes first in the list, so a 0 here, the first press's x damping, shows
  // that the loop went on past it.
  EXPECT_FLOAT_EQ(rig.cameras[1]->transposer.xDamping, 0.0f);
}

TEST(ButtonControllerCameraTest, ChoosingAnAircraftStoresItAndReloadsTheFlight) {
  Rig rig;
  rig.buttons->SelectAirCraft(3);
  EXPECT_EQ(rig.world.Store().GetInt(keys::kAircraft), 3);
  // The choice is stored at once, but the scene change is checked only after a frame has run.
  rig.world.StepFrames(1);
  EXPECT_EQ(rig.world.GetRuntime().Scenes().ActiveName(), "GamePlay");
}

TEST(ButtonControllerCameraTest, TheMenuButtonLoadsTheMainMenu) {
  Rig rig;
  rig.buttons->JumpToMainMenu();
  // The load is requested by the button and checked after the next frame.
  rig.world.StepFrames(1);
  EXPECT_EQ(rig.world.GetRuntime().Scenes().ActiveName(), "MainMenu");
}

}  // namespace
}  // namespace sky::test
