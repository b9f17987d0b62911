/*
 * Builds a small scene in code: ground, tower, a cart on a track, three virtual cameras and the
 * output camera with its brain. Nothing here starts a blend directly: the cycler only changes
 * priorities, and the brain blends once it finds a new highest one. Objects point at one another,
 * so each target is created before whatever refers to it.
 */
#include "platform/camera/camera_demo.h"

#include <string>
#include <vector>

#include "platform/camera/camera_brain.h"
#include "platform/camera/dolly_cart.h"
#include "platform/camera/dolly_track.h"
#include "platform/camera/free_look_camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {

// Hands the highest priority to the next camera every few seconds.
class CameraCycler : public Component {
public:
  std::vector<Ref<VirtualCameraBase>> cameras;
  double period = 4.0;

  void OnStart() override { StartTask(Cycle()); }

private:
  Task Cycle() {
    // Never ends; each wait hands control back until the period has passed. With three cameras,
    // next runs 0, 1, 2, 0. The list must not be empty, since next is taken modulo its size.
    for (std::size_t next = 0;; next = (next + 1) % cameras.size()) {
      for (std::size_t i = 0; i < cameras.size(); ++i) {
        // A camera that is gone is skipped but keeps its turn; meanwhile the others tie at 10, and
        // the brain's tie rule picks among them.
        if (cameras[i]) cameras[i]->priority = i == next ? 20 : 10;
      }
      co_await GameSeconds(period);
    }
  }
};

// Each call makes a material of its own, so recolouring one object leaves the others alone.
MeshRenderer& Solid(Entity& e, MeshPtr mesh, glm::vec4 color) {
  auto material = std::make_shared<Material>("demo");
  material->color = color;
  return e.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

}  // namespace

void BuildCameraDemo(Scene& scene) {
  Entity& ground = scene.CreateEntity("Ground");
  Solid(ground, primitives::Plane({.width = 400.0f, .depth = 400.0f}), {0.35f, 0.55f, 0.30f, 1.0f});
  Entity& tower = scene.CreateEntity("Tower");
  tower.GetTransform().localPosition = {0.0f, 10.0f, 0.0f};
  Solid(tower, primitives::Box({6.0f, 20.0f, 6.0f}), {0.8f, 0.8f, 0.85f, 1.0f});

  Entity& trackEntity = scene.CreateEntity("Track");
  DollyTrack& track = trackEntity.AddComponent<DollyTrack>();
  track.looped = true;
  track.waypoints = {{{-80, 15, 0}, 0.0f}, {{0, 25, 70}, -20.0f}, {{80, 15, 0}, 0.0f}, {{0, 35, -70}, 20.0f}};
  Entity& plane = scene.CreateEntity("Plane");
  Solid(plane, primitives::Box({3.0f, 1.0f, 5.0f}), {0.85f, 0.2f, 0.15f, 1.0f});
  DollyCart& cart = plane.AddComponent<DollyCart>();
  cart.track = &track;
  cart.speed = 25.0f;

  Entity& chaseEntity = scene.CreateEntity("ChaseCamera");
  VirtualCamera& chase = chaseEntity.AddComponent<VirtualCamera>();
  chase.follow = &plane;
  chase.lookAt = &plane;
  chase.transposer.followOffset = {0.0f, 4.0f, -14.0f};
  chase.transposer.yawDamping = 1.0f;

  Entity& orbitEntity = scene.CreateEntity("OrbitCamera");
  FreeLookCamera& orbit = orbitEntity.AddComponent<FreeLookCamera>();
  orbit.follow = &tower;
  orbit.orbits = {{{40.0f, 30.0f}, {15.0f, 60.0f}, {2.0f, 40.0f}}};
  orbit.xAxis.inputValue = 0.3f;
  orbit.yAxisValue = 0.7f;

  Entity& fixedEntity = scene.CreateEntity("FixedCamera");
  fixedEntity.GetTransform().localPosition = {120.0f, 40.0f, -120.0f};
  VirtualCamera& fixed = fixedEntity.AddComponent<VirtualCamera>();
  fixed.lookAt = &plane;
  fixed.lens.fieldOfView = 35.0f;

  Entity& main = scene.CreateEntity("Main Camera");
  main.AddComponent<Camera>().backgroundColor = {0.55f, 0.72f, 0.92f, 1.0f};
  CameraBrain& brain = main.AddComponent<CameraBrain>();
  // Must stay shorter than the cycler's period: 1.5 s out of 4 s leaves each camera about 2.5 s
  // unblended.
  brain.defaultBlend = {CameraBlendDefinition::Style::EaseInOut, 1.5f};

  CameraCycler& cycler = scene.CreateEntity("Director").AddComponent<CameraCycler>();
  // Also the order of showing, beginning with the chase camera.
  cycler.cameras = {&chase, &orbit, &fixed};
}

}  // namespace sky
