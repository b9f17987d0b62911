// The touch orbit around a vehicle stand: drift, finger follow, zoom, and two fingers as none.

#include "camera/vehicle_slection_camera.h"

#include <gtest/gtest.h>

#include "platform/input/device_input.h"
#include "platform/render/camera.h"
#include "support/test_world.h"

namespace sky {
namespace {

// Runs the touch-driven orbit camera one frame at a time on made-up pointer events. The fixture
// registers its own DeviceInput with the runtime, and Frame opens an input frame, pushes the
// events and then steps the world, in that order, so that the camera sees them in the same step.
// The tests read back the turning speed x, the field of view and holdTimer. The input is declared
// before the world and so outlives it.
struct Stand {
  Stand() {
    world.GetRuntime().SetService<DeviceInput>(&input);
    Scene& scene = world.GetScene();
    stand = &scene.CreateEntity("Stand");
    stand->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Entity& cameraEntity = scene.CreateEntity("Camera");
    cameraEntity.GetTransform().SetPosition({0.0f, 2.0f, -10.0f});
    camera = &cameraEntity.AddComponent<Camera>();
    orbit = &cameraEntity.AddComponent<VehicleSlectionCamera>();
    orbit->vehicleRoot = *stand;
    orbit->cameraRotateSpeed = 2.0f;
  }
  // Runs before any member is destroyed, so the runtime does not keep a pointer to the input while
  // the world is torn down.
  ~Stand() { world.GetRuntime().SetService<DeviceInput>(nullptr); }
  // One frame with these pointer events.
  void Frame(std::vector<PointerEvent> events = {}) {
    input.BeginFrame();
    for (const PointerEvent& e : events) input.PushPointer(e);
    world.StepFrames(1);
  }
  DeviceInput input;
  test::TestWorld world;
  Entity* stand = nullptr;
  Camera* camera = nullptr;
  VehicleSlectionCamera* orbit = nullptr;
};

PointerEvent At(PointerEvent::Kind kind, int id, float x) {
  return {.kind = kind, .pointerId = id, .position = {x, 300.0f}};
}

TEST(TouchOrbit, UntouchedItDriftsSlowlyAroundTheStand) {
  Stand s;
  for (int i = 0; i < 600; ++i) s.Frame();
  // Here x is a turning speed and not an angle: it settles at cameraRotateSpeed times 0.02, while
  // the position goes on moving round.
  EXPECT_NEAR(s.orbit->x, 2.0f * 0.02f, 1e-4);
  EXPECT_FLOAT_EQ(s.camera->fieldOfView, 60.0f);
  const glm::vec3 p = s.orbit->GetTransform().Position();
  EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), 10.0f, 1e-3) << "it keeps its distance";
  EXPECT_NEAR(p.y, 2.0f, 1e-4);
  EXPECT_GT(std::abs(p.x), 0.5f) << "and has moved round";
}

TEST(TouchOrbit, OneMovingFingerTurnsAndZoomsInUntilItLifts) {
  Stand s;
  s.Frame({At(PointerEvent::Kind::Down, 1, 100.0f)});
  float x = 100.0f;
  for (int i = 0; i < 240; ++i) {
    x += 5.0f;
    s.Frame({At(PointerEvent::Kind::Move, 1, x)});
  }
  EXPECT_NEAR(s.orbit->x, 2.0f * 2.0f, 1e-3) << "movement is clamped to 2 pixels a frame";
  EXPECT_LT(s.camera->fieldOfView, 40.5f);
  // 240 moving frames of 1/60 s add up to 4 s.
  EXPECT_NEAR(s.orbit->holdTimer, 4.0f, 0.05f);
  s.Frame();  // held still: nothing changes
  EXPECT_NEAR(s.orbit->holdTimer, 4.0f, 0.05f);
  s.Frame({At(PointerEvent::Kind::Up, 1, x)});
  EXPECT_EQ(s.orbit->holdTimer, 0.0f);
  for (int i = 0; i < 600; ++i) s.Frame();
  // The view eases back towards 60, hence a tolerance instead of an exact match.
  EXPECT_NEAR(s.camera->fieldOfView, 60.0f, 0.05f);
}

TEST(TouchOrbit, TwoFingersCountAsNone) {
  Stand s;
  s.Frame({At(PointerEvent::Kind::Down, 1, 100.0f), At(PointerEvent::Kind::Down, 2, 500.0f)});
  float x = 100.0f;
  for (int i = 0; i < 120; ++i) {
    x += 5.0f;
    s.Frame({At(PointerEvent::Kind::Move, 1, x)});
  }
  // Finger 1 moves just as in the one-finger test, yet the resting second finger keeps the camera
  // at its drift speed of 0.04.
  EXPECT_NEAR(s.orbit->x, 2.0f * 0.02f, 1e-3);
  EXPECT_EQ(s.orbit->holdTimer, 0.0f);
  EXPECT_FLOAT_EQ(s.camera->fieldOfView, 60.0f);
}

TEST(TouchOrbit, AHoveringMouseIsNotATouch) {
  Stand s;
  // Pointer 0 moves without ever sending a Down event, so it must not start a hold.
  for (int i = 0; i < 60; ++i) s.Frame({At(PointerEvent::Kind::Move, 0, 100.0f + i * 5.0f)});
  EXPECT_EQ(s.orbit->holdTimer, 0.0f);
}

}  // namespace
}  // namespace sky
