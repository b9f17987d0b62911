// The cockpit the cockpit camera looks out of: an instrument panel with live gauges (airspeed,
// attitude, altitude, throttle) under a glare shield, and the canopy frame; the hull parts the eye
// sits inside are hidden while that camera is on, so the nose ahead is the model's own.
//
// Laid out in the cockpit camera's frame (eye at the origin, z along the view, y up), in metres.

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>

#include "camera/cockpit_view.h"
#include "content/aircraft_builder.h"
#include "content/model_builder.h"
#include "flight/aeroplane_controller.h"
#include "platform/render/mesh_primitives.h"
#include "platform/scene/entity.h"

namespace sky {
namespace {

using data::PartRole;

constexpr glm::vec3 kPanelColour{0.16f, 0.17f, 0.19f};
constexpr glm::vec3 kShieldColour{0.06f, 0.06f, 0.07f};
constexpr glm::vec3 kFrameColour{0.22f, 0.23f, 0.25f};
constexpr glm::vec3 kDialColour{0.04f, 0.04f, 0.05f};
constexpr glm::vec3 kBezelColour{0.55f, 0.56f, 0.58f};
constexpr glm::vec3 kMarkColour{0.92f, 0.92f, 0.88f};
constexpr glm::vec3 kNeedleColour{1.0f, 0.62f, 0.15f};
constexpr glm::vec3 kSkyColour{0.25f, 0.52f, 0.85f};
constexpr glm::vec3 kGroundColour{0.45f, 0.30f, 0.16f};

constexpr float kPanelDistance = 0.6f;  // from the eye to the panel's face
constexpr float kGaugeHeight = -0.3f;   // the gauges' centres below the eye
constexpr float kDialRadius = 0.065f;

// A box of `size` at `position` turned by `degrees`, drawn in `colour` and casting no shadow.
Entity& Piece(Scene& scene, Entity& parent, const std::string& name, const glm::vec3& position,
              const glm::vec3& size, const glm::vec3& colour, const glm::vec3& degrees = glm::vec3(0.0f),
              std::string_view material = "matte") {
  Entity& e = scene.CreateEntity(name, &parent);
  e.GetTransform().localPosition = position;
  e.GetTransform().localRotation = Transform::FromEuler(degrees);
  e.AddComponent<MeshRenderer>(primitives::Box(size), PartMaterial(colour, material)).castShadows = false;
  return e;
}

Entity& Pivot(Scene& scene, Entity& parent, const std::string& name, const glm::vec3& position) {
  Entity& e = scene.CreateEntity(name, &parent);
  e.GetTransform().localPosition = position;
  return e;
}

// A round dial facing the eye with `marks` marks round its rim; returns its centre, just proud of the face.
Entity& Dial(Scene& scene, Entity& panel, const std::string& name, float x, int marks) {
  Entity& dial = Pivot(scene, panel, name, {x, kGaugeHeight, kPanelDistance - 0.01f});
  auto disc = [&](const char* part, float radius, float depth, const glm::vec3& colour) {
    Entity& e = scene.CreateEntity(part, &dial);
    e.GetTransform().localPosition = {0.0f, 0.0f, depth};
    e.GetTransform().localRotation = Transform::FromEuler({90.0f, 0.0f, 0.0f});
    e.AddComponent<MeshRenderer>(primitives::Cylinder({.radius = radius, .height = 0.006f, .segments = 24}),
                                 PartMaterial(colour, "matte"))
        .castShadows = false;
  };
  disc("Bezel", kDialRadius * 1.15f, 0.004f, kBezelColour);
  disc("Face", kDialRadius, 0.0f, kDialColour);
  for (int i = 0; i < marks; ++i) {
    const float a = glm::radians(360.0f * static_cast<float>(i) / static_cast<float>(marks));
    Piece(scene, dial, "Mark" + std::to_string(i),
          {std::sin(a) * kDialRadius * 0.82f, std::cos(a) * kDialRadius * 0.82f, -0.004f},
          {0.004f, 0.014f, 0.002f}, kMarkColour, {0.0f, 0.0f, -glm::degrees(a)});
  }
  return dial;
}

// A needle turning about the dial's centre, pointing up at rest.
Entity& Needle(Scene& scene, Entity& dial) {
  Entity& pivot = Pivot(scene, dial, "Needle", {0.0f, 0.0f, -0.008f});
  Piece(scene, pivot, "Blade", {0.0f, kDialRadius * 0.4f, 0.0f}, {0.006f, kDialRadius * 0.85f, 0.002f},
        kNeedleColour, glm::vec3(0.0f), "emissive");
  return pivot;
}

}  // namespace

void AddCockpit(Scene& scene, Entity& cockpitCamera, const data::AircraftModel& model,
                const std::vector<BuiltPart>& parts, AeroplaneController& plane) {
  auto& view = cockpitCamera.AddComponent<CockpitView>();
  view.aircraft = &plane;

  // Hide what the eye sits inside and the glazing (the frame stands in for the canopy), and the
  // boxy shapes of the nose just ahead, which a rounded cowling replaces.
  const glm::vec3 eye = model.cockpitCamera.position;
  glm::vec3 noseColour = model.livery.primary;
  bool noseFound = false;
  std::map<const data::ModelPart*, glm::mat4> placement;
  data::VisitParts(model.parts, [&](const data::ModelPart& part, const glm::mat4& modelFromPart) {
    placement[&part] = modelFromPart;
  });
  for (const BuiltPart& built : parts) {
    auto* renderer = built.entity->GetComponent<MeshRenderer>();
    auto at = placement.find(built.part);
    if (!renderer || at == placement.end()) continue;
    const data::Bounds bounds = data::ShapeBoundsOf(*built.part, at->second);
    const glm::vec3 margin(0.15f);
    const bool around = glm::all(glm::greaterThanEqual(eye, bounds.min - margin)) &&
                        glm::all(glm::lessThanEqual(eye, bounds.max + margin));
    const glm::vec3 centre = (bounds.min + bounds.max) * 0.5f;
    const PartRole role = built.part->role;
    const bool spinning =
        role == PartRole::Propeller || role == PartRole::PropellerBlur || built.part->material == "blur";
    const bool nose = !spinning && role != PartRole::Wheel && role != PartRole::GearStrut &&
                      centre.z > eye.z && centre.z < eye.z + 3.5f && std::abs(centre.x) < 0.7f &&
                      bounds.max.y < eye.y + 0.05f && bounds.Size().x > 0.5f;
    if (nose && !noseFound && renderer->material) {
      noseColour = glm::vec3(renderer->material->color);
      noseFound = true;
    }
    if (around || nose || built.part->material == "glass") view.hiddenWhileOn.emplace_back(renderer);
  }

  Entity& cockpit = scene.CreateEntity("Cockpit", &cockpitCamera);
  Entity& panel = scene.CreateEntity("Panel", &cockpit);
  Piece(scene, panel, "Board", {0.0f, -0.34f, kPanelDistance + 0.03f}, {1.2f, 0.36f, 0.06f}, kPanelColour);
  Piece(scene, panel, "GlareShield", {0.0f, -0.17f, kPanelDistance}, {1.2f, 0.03f, 0.1f}, kShieldColour);

  Entity& speed = Dial(scene, panel, "Airspeed", -0.36f, 10);
  view.speedNeedle = &Needle(scene, speed);
  Entity& attitude = Dial(scene, panel, "Attitude", -0.12f, 0);
  Entity& ball = Pivot(scene, attitude, "Ball", {0.0f, 0.0f, -0.003f});
  Piece(scene, ball, "Sky", {0.0f, kDialRadius * 0.45f, 0.0f},
        {kDialRadius * 1.6f, kDialRadius * 0.9f, 0.002f}, kSkyColour);
  Piece(scene, ball, "Ground", {0.0f, -kDialRadius * 0.45f, 0.0f},
        {kDialRadius * 1.6f, kDialRadius * 0.9f, 0.002f}, kGroundColour);
  Piece(scene, ball, "Horizon", {0.0f, 0.0f, -0.002f}, {kDialRadius * 1.6f, 0.004f, 0.002f}, kMarkColour);
  view.horizonBall = &ball;
  // The fixed aircraft symbol the horizon moves behind.
  Piece(scene, attitude, "Symbol", {0.0f, 0.0f, -0.01f}, {kDialRadius * 0.9f, 0.006f, 0.002f}, kNeedleColour,
        glm::vec3(0.0f), "emissive");
  Entity& altitude = Dial(scene, panel, "Altimeter", 0.12f, 10);
  view.altitudeNeedle = &Needle(scene, altitude);

  Entity& throttle = Pivot(scene, panel, "Throttle", {0.36f, kGaugeHeight - 0.03f, kPanelDistance - 0.01f});
  Piece(scene, throttle, "Slot", {0.0f, 0.03f, 0.0f}, {0.02f, 0.1f, 0.004f}, kDialColour);
  for (int i = 0; i <= 4; ++i) {
    Piece(scene, throttle, "Step" + std::to_string(i), {0.025f, 0.015f * static_cast<float>(i), 0.0f},
          {0.012f, 0.003f, 0.002f}, kMarkColour);
  }
  view.throttleLever = &Piece(scene, throttle, "Lever", {0.0f, 0.0f, -0.012f}, {0.05f, 0.018f, 0.02f},
                              {0.78f, 0.12f, 0.1f}, glm::vec3(0.0f), "paint");

  // The nose ahead: a rounded cowling in the airframe's paint, its top just under the eye line.
  if (noseFound) {
    Entity& nose = scene.CreateEntity("Nose", &cockpit);
    nose.GetTransform().localPosition = {-eye.x, -0.45f, 2.6f};
    nose.GetTransform().localScale = {1.05f, 0.64f, 2.6f};
    nose.AddComponent<MeshRenderer>(primitives::Sphere({.radius = 0.5f, .segments = 28, .rings = 16}),
                                    PartMaterial(noseColour, "paint"))
        .castShadows = false;
  }

  // The canopy frame: the two pillars either side of the windscreen, the bow over it and the sills.
  Entity& frame = scene.CreateEntity("CanopyFrame", &cockpit);
  for (const float side : {-1.0f, 1.0f}) {
    Piece(scene, frame, side < 0 ? "PillarLeft" : "PillarRight", {side * 0.56f, 0.12f, 0.42f},
          {0.045f, 0.55f, 0.045f}, kFrameColour, {-28.0f, 0.0f, side * 8.0f});
    Piece(scene, frame, side < 0 ? "SillLeft" : "SillRight", {side * 0.6f, -0.14f, 0.1f},
          {0.05f, 0.05f, 1.0f}, kFrameColour);
  }
  Piece(scene, frame, "Bow", {0.0f, 0.36f, 0.28f}, {1.12f, 0.045f, 0.045f}, kFrameColour);
  Piece(scene, frame, "Spine", {0.0f, 0.4f, -0.1f}, {0.05f, 0.04f, 0.8f}, kFrameColour);
}

}  // namespace sky
