#include "content/menu_garage.h"

#include <cmath>

#include "camera/rg_rotate_around.h"
#include "camera/rotate_around_camera.h"
#include "platform/anim/tween.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/free_look_camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/scene/entity.h"

namespace sky {
namespace {

// The stand's top, where the wheels rest.
constexpr float kStandTop = 0.6f;
// The aircraft turns its nose towards the camera's left: a three-quarter front view.
constexpr float kModelHeading = 145.0f;
// The orbit: a little above the stand, at the default aircraft's distance.
constexpr float kOrbitHeight = 3.5f;
constexpr float kOrbitRadius = 13.5f;
// One slow turn of the orbit camera around the stand.
constexpr float kOrbitSeconds = 50.0f;
// The hangar's stats card covers the left third of the screen: the orbit camera turns this far to
// the left of the aircraft so the aircraft stands in the free part on the right.
constexpr float kSideFramingDegrees = 12.0f;

// Turns its camera about the vertical after aiming, whatever the orbit's heading or radius.
class SideFraming : public Component, public CameraExtension {
public:
  float yawDegrees = 0.0f;  // positive turns the view right (the subject moves left)

  void PostPipelineStage(VirtualCameraBase&, CameraStage stage, CameraState& state, float) override {
    if (stage != CameraStage::Aim) return;
    state.rawOrientation =
        glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)) * state.rawOrientation;
  }
};

MaterialPtr Paint(glm::vec3 colour, float gloss = 0.3f) {
  auto material = std::make_shared<Material>("garage");
  material->color = glm::vec4(colour, 1.0f);
  material->SetFloat("_Glossiness", gloss);
  return material;
}

Entity& Piece(Scene& scene, Entity& parent, const char* name, MeshPtr mesh, MaterialPtr material,
              glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f)) {
  Entity& piece = scene.CreateEntity(name, &parent);
  piece.GetTransform().localPosition = at;
  piece.GetTransform().SetLocalEulerAngles(euler);
  piece.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return piece;
}

void BuildSet(Scene& scene, Entity& garage) {
  Piece(scene, garage, "Apron", primitives::Plane({.width = 900.0f, .depth = 900.0f}),
        Paint({0.33f, 0.35f, 0.38f}), {0.0f, 0.0f, 0.0f});
  Piece(scene, garage, "Stand", primitives::Cylinder({.radius = 16.0f, .height = kStandTop, .segments = 64}),
        Paint({0.78f, 0.80f, 0.84f}, 0.6f), {0.0f, kStandTop * 0.5f, 0.0f});
  auto amber = Paint({1.0f, 0.68f, 0.13f});
  amber->SetColor("_EmissionColor", {0.5f, 0.3f, 0.05f, 1.0f});
  Piece(scene, garage, "StandRing",
        primitives::Torus({.majorRadius = 16.0f, .minorRadius = 0.18f, .segments = 96}), amber,
        {0.0f, kStandTop, 0.0f});
  // Hangars and a tower along the far edge of the apron frame the view without hiding the sky.
  const glm::vec3 hangarColour{0.27f, 0.36f, 0.50f};
  for (int i = 0; i < 4; ++i) {
    const float x = -150.0f + 100.0f * static_cast<float>(i);
    Entity& hangar = Piece(scene, garage, "Hangar", primitives::Box({80.0f, 28.0f, 50.0f}),
                           Paint(hangarColour), {x, 14.0f, 190.0f});
    // A touch shorter than the walls: end caps flush with the side walls would flicker against them.
    Piece(scene, hangar, "Roof", primitives::Cylinder({.radius = 25.0f, .height = 79.8f, .segments = 32}),
          Paint(hangarColour * 0.8f), {0.0f, 14.0f, 0.0f}, {0.0f, 0.0f, 90.0f});
    Piece(scene, hangar, "Door", primitives::Box({60.0f, 22.0f, 1.0f}), Paint({0.16f, 0.2f, 0.27f}),
          {0.0f, -3.0f, -25.2f});
  }
  Entity& tower = Piece(scene, garage, "Tower", primitives::Cylinder({.radius = 5.0f, .height = 60.0f}),
                        Paint({0.85f, 0.86f, 0.88f}), {-230.0f, 30.0f, 140.0f});
  Piece(scene, tower, "Cab", primitives::Cylinder({.radius = 9.0f, .height = 8.0f}),
        Paint({0.2f, 0.45f, 0.6f}, 0.8f), {0.0f, 33.0f, 0.0f});
}

}  // namespace

MenuGarage BuildMenuGarage(Scene& scene) {
  MenuGarage built;
  auto& settings = scene.CreateEntity("Lighting").AddComponent<RenderSettings>();
  auto sky = std::make_shared<SkyMaterial>();
  sky->name = "MenuEvening";
  sky->zenithColor = {0.10f, 0.24f, 0.52f};
  sky->horizonColor = {0.93f, 0.68f, 0.48f};
  sky->groundColor = {0.30f, 0.30f, 0.33f};
  sky->sunColor = {1.0f, 0.85f, 0.6f};
  settings.sky = sky;
  settings.ambientColor = {0.45f, 0.45f, 0.52f};
  settings.fog = {.enabled = true, .mode = FogMode::Linear, .start = 150.0f, .end = 900.0f};
  Entity& sun = scene.CreateEntity("Sun");
  sun.GetTransform().SetRotation(Transform::LookRotation(glm::normalize(glm::vec3(0.5f, -0.55f, 0.65f))));
  sun.AddComponent<Light>().intensity = 1.1f;

  Entity& garage = scene.CreateEntity("Garage");
  BuildSet(scene, garage);
  Entity& spawn = scene.CreateEntity("AirplaneSpawnPoint", &garage);
  spawn.GetTransform().localPosition = {0.0f, kStandTop, 0.0f};
  spawn.GetTransform().SetLocalEulerAngles({0.0f, kModelHeading, 0.0f});
  Entity& focus = scene.CreateEntity("Focus", &spawn);
  focus.GetTransform().localPosition = {0.0f, 1.8f, 0.0f};
  // The orbit camera follows this pivot's heading, so it circles the stand slowly on its own.
  Entity& pivot = scene.CreateEntity("OrbitPivot", &garage);
  pivot.GetTransform().localPosition = {0.0f, kStandTop, 0.0f};
  Tween& turn = pivot.AddComponent<Tween>();
  turn.property = TweenProperty::LocalEulerAngles;
  turn.from = glm::vec3(0.0f);
  turn.to = {0.0f, 360.0f, 0.0f};
  turn.fromCurrent = false;
  turn.settings = {
      .duration = kOrbitSeconds, .ease = Ease::Linear, .loops = -1, .loopType = TweenLoop::Restart};
  turn.autoPlay = true;
  garage.SetActive(false);
  built.garage = &garage;
  built.spawnPoint = &spawn;

  // The output camera starts where the orbit rests, so the first frame already frames the stand.
  Entity& main = scene.CreateEntity("MainCamera");
  main.GetTransform().SetPosition({0.0f, kStandTop + kOrbitHeight, -kOrbitRadius});
  main.GetTransform().SetRotation(
      Transform::LookRotation(glm::vec3(0.0f, 1.8f - kOrbitHeight, kOrbitRadius)));
  Camera& camera = main.AddComponent<Camera>();
  camera.fieldOfView = 50.0f;
  camera.backgroundColor = {0.05f, 0.09f, 0.16f, 1.0f};
  CameraBrain& brain = main.AddComponent<CameraBrain>();
  brain.defaultBlend = {.style = CameraBlendDefinition::Style::EaseInOut, .duration = 1.2f};
  brain.ignoreTimeScale = true;
  built.mainCamera = &main;

  Entity& movement = scene.CreateEntity("MovementCamera");
  movement.GetTransform().SetPosition({22.0f, 7.0f, -30.0f});
  movement.GetTransform().SetRotation(Transform::LookRotation(glm::vec3(-22.0f, -4.0f, 30.0f)));
  movement.AddComponent<VirtualCamera>().priority = 10;
  movement.SetActive(false);
  built.movementCamera = &movement;

  Entity& orbit = scene.CreateEntity("AirplaneSelectionCamera");
  FreeLookCamera& rig = orbit.AddComponent<FreeLookCamera>();
  rig.priority = 20;
  rig.follow = pivot;
  rig.headingFollowsTarget = true;
  rig.lookAt = focus;
  rig.orbits = {{{kOrbitHeight + 6.0f, kOrbitRadius * 0.8f},
                 {kOrbitHeight, kOrbitRadius},
                 {0.8f, kOrbitRadius * 0.9f}}};
  rig.lens.fieldOfView = 50.0f;
  orbit.AddComponent<RotateAroundCamera>();
  orbit.AddComponent<SideFraming>().yawDegrees = -kSideFramingDegrees;
  orbit.SetActive(false);
  built.selectionCamera = &orbit;

  // Behind the title screen the game turns its own orbit: slowly round the stand, or with the
  // horizontal control while the player drags over the aircraft's side of the screen. Above the
  // hangar's orbit, so it takes over whenever the title is up.
  Entity& title = scene.CreateEntity("TitleOrbitCamera");
  const float rise = kOrbitHeight + kStandTop - (kStandTop + 1.8f);
  title.GetTransform().SetRotation(
      Transform::FromEuler({glm::degrees(std::atan2(rise, kOrbitRadius)), 0.0f, 0.0f}));
  auto& titleRig = title.AddComponent<VirtualCamera>();
  titleRig.priority = 25;
  titleRig.lens.fieldOfView = 50.0f;
  auto& around = title.AddComponent<RG_RotateAround>();
  around.target = &focus;
  around.distance = around.distancenew = std::sqrt(rise * rise + kOrbitRadius * kOrbitRadius);
  around.rotationSpeed = 360.0f / (kOrbitSeconds * around.xSpeed * 0.02f);  // a turn in kOrbitSeconds
  title.AddComponent<SideFraming>().yawDegrees = -kSideFramingDegrees;
  title.SetActive(false);
  built.titleCamera = &title;
  return built;
}

}  // namespace sky
