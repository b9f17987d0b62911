// The cockpit the cockpit camera looks out of: an instrument panel with live gauges (airspeed,
// attitude, altitude, throttle) under a glare shield, and the canopy frame. While that camera is
// on, the hull parts reaching into the cockpit, the glazing and the propeller's blur disc are
// hidden (seen from inside they read as see-through boxes and sheets); the nose ahead is the
// model's own where it shows over the glare shield, else a rounded fairing in its paint.
//
// Laid out in the cockpit camera's frame (eye at the origin, z along the view, y up), in metres.

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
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
constexpr float kGaugeHeight = -0.31f;  // the gauges' centres below the eye
constexpr float kShieldHeight = -0.2f;  // the glare shield's, low enough for the nose to show over it
constexpr float kDialRadius = 0.06f;
constexpr float kHorizonTravel = 0.014f;  // the attitude ball's slide for 90 degrees of pitch
constexpr float kBezelRadius = kDialRadius + kHorizonTravel + 0.004f;  // covers the slid ball's edge
// The gauges sit left of centre (the flight HUD's buttons cover the panel's right-hand end), laid
// out about the cluster's centre.
constexpr float kClusterX = -0.04f;
constexpr float kAirspeedX = -0.24f, kAttitudeX = -0.06f, kAltimeterX = 0.12f, kThrottleX = 0.26f;

// The space the cockpit's own pieces fill, in the camera's frame: hull parts reaching into it
// would stand between the eye and the panel.
constexpr glm::vec3 kCockpitMin{-0.62f, -0.6f, -0.4f};
constexpr glm::vec3 kCockpitMax{0.62f, 0.45f, kPanelDistance + 0.07f};
// The sight line over the glare shield's front edge.
constexpr float kShieldSlope = (-kShieldHeight - 0.015f) / (kPanelDistance - 0.05f);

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

// A flat ring (inner > 0) or a disc sector in the x-y plane facing the eye (-z), from `from` to
// `to` degrees counter-clockwise from +x.
MeshPtr FlatRound(float inner, float outer, float from, float to, int segments) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "cockpit_round";
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::radians(from + (to - from) * static_cast<float>(i) / static_cast<float>(segments));
    const glm::vec2 d(std::cos(a), std::sin(a));
    mesh->positions.push_back(glm::vec3(d * outer, 0.0f));
    mesh->positions.push_back(glm::vec3(d * inner, 0.0f));
  }
  for (int i = 0; i < segments; ++i) {
    const auto o0 = static_cast<std::uint32_t>(2 * i), i0 = o0 + 1, o1 = o0 + 2, i1 = o0 + 3;
    mesh->indices.insert(mesh->indices.end(), {o0, i0, o1, i0, i1, o1});
  }
  mesh->normals.assign(mesh->positions.size(), glm::vec3(0.0f, 0.0f, -1.0f));
  mesh->MarkChanged();
  return mesh;
}

Entity& Flat(Scene& scene, Entity& parent, const std::string& name, float depth, MeshPtr mesh,
             const glm::vec3& colour) {
  Entity& e = Pivot(scene, parent, name, {0.0f, 0.0f, depth});
  e.AddComponent<MeshRenderer>(std::move(mesh), PartMaterial(colour, "matte")).castShadows = false;
  return e;
}

// A round dial facing the eye with `marks` marks round its rim; returns its centre, just proud of the face.
Entity& Dial(Scene& scene, Entity& cluster, const std::string& name, float x, int marks) {
  Entity& dial = Pivot(scene, cluster, name, {x, 0.0f, 0.0f});
  // The rim sits in front of the face: on the attitude dial it is the window the ball turns behind.
  Flat(scene, dial, "Bezel", -0.006f, FlatRound(kDialRadius, kBezelRadius, 0.0f, 360.0f, 40), kBezelColour);
  Flat(scene, dial, "Face", 0.0f, FlatRound(0.0f, kDialRadius, 0.0f, 360.0f, 32), kDialColour);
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

// The attitude dial: sky and ground halves on a ball that turns and slides behind a round window,
// so the horizon stays inside the face whatever the bank and pitch. Returns the ball.
Entity& AttitudeBall(Scene& scene, Entity& cluster) {
  Entity& attitude = Dial(scene, cluster, "Attitude", kAttitudeX, 0);
  // Big enough to fill the face however far it slides; the rim hides the rest.
  const float ball = kBezelRadius - 0.002f;
  Entity& pivot = Pivot(scene, attitude, "Ball", {0.0f, 0.0f, -0.002f});
  Flat(scene, pivot, "Sky", 0.0f, FlatRound(0.0f, ball, 0.0f, 180.0f, 20), kSkyColour);
  Flat(scene, pivot, "Ground", 0.0f, FlatRound(0.0f, ball, 180.0f, 360.0f, 20), kGroundColour);
  Piece(scene, pivot, "Horizon", {0.0f, 0.0f, -0.002f}, {ball * 2.0f, 0.004f, 0.001f}, kMarkColour);
  // The fixed aircraft symbol the horizon moves behind.
  Piece(scene, attitude, "Symbol", {0.0f, 0.0f, -0.01f}, {kDialRadius * 0.9f, 0.006f, 0.002f}, kNeedleColour,
        glm::vec3(0.0f), "emissive");
  return pivot;
}

bool Overlaps(const data::Bounds& a, const glm::vec3& min, const glm::vec3& max) {
  return glm::all(glm::lessThanEqual(a.min, max)) && glm::all(glm::greaterThanEqual(a.max, min));
}

// What the cockpit does with the model's parts: which it hides, and what stands in for the nose.
struct HullInView {
  std::vector<Ref<MeshRenderer>> hidden;
  std::vector<Ref<Entity>> hiddenObjects;  // switched on and off by others (the blur disc)
  bool fairing = false;                    // no nose of the model's own shows ahead
  glm::vec3 fairingColour{1.0f};
  float fairingWidth = 1.05f;
};

HullInView SortHull(const data::AircraftModel& model, const std::vector<BuiltPart>& parts) {
  const glm::vec3 eye = model.cockpitCamera.position;
  const glm::mat4 modelFromCamera =
      glm::translate(glm::mat4(1.0f), eye) *
      glm::mat4_cast(Transform::LookRotation(model.cockpitCamera.lookAt - model.cockpitCamera.position));
  const glm::mat4 cameraFromModel = glm::inverse(modelFromCamera);
  std::map<const data::ModelPart*, glm::mat4> placement;
  data::VisitParts(model.parts, [&](const data::ModelPart& part, const glm::mat4& modelFromPart) {
    placement[&part] = modelFromPart;
  });

  HullInView hull;
  const MeshRenderer* boxyNose = nullptr;     // the first flat-faced nose part replaced
  const MeshRenderer* hiddenAhead = nullptr;  // the first hidden part that reached on ahead
  bool ownNose = false;
  for (const BuiltPart& built : parts) {
    auto* renderer = built.entity->GetComponent<MeshRenderer>();
    auto at = placement.find(built.part);
    if (!renderer || at == placement.end()) continue;
    const data::ModelPart& part = *built.part;
    const PartRole role = part.role;
    // The blur disc fills the windscreen as a grey sheet; the propeller animator switches its
    // renderer, so the cockpit switches its object.
    if (role == PartRole::PropellerBlur) {
      hull.hiddenObjects.emplace_back(built.entity);
      continue;
    }
    // The frame stands in for the glazing.
    if (part.material == "glass") {
      hull.hidden.emplace_back(renderer);
      continue;
    }
    if (role == PartRole::Propeller || part.material == "blur") continue;
    const bool gear = role == PartRole::Wheel || role == PartRole::GearStrut;
    const data::Bounds inModel = data::ShapeBoundsOf(part, at->second);
    const data::Bounds bounds =
        data::ShapeBoundsOf(part, cameraFromModel * at->second);  // the camera's frame
    const glm::vec3 centre = (inModel.min + inModel.max) * 0.5f;
    const bool intrudes = Overlaps(bounds, kCockpitMin, kCockpitMax);
    // Flat-faced shapes of the nose just ahead, under the eye line: from so close their edges read
    // as a box, and a rounded fairing replaces them.
    const bool flatFaced =
        part.primitive == data::Primitive::Box || part.primitive == data::Primitive::Cylinder;
    const bool nose = !gear && flatFaced && centre.z > eye.z && centre.z < eye.z + 3.5f &&
                      std::abs(centre.x) < 0.7f && inModel.max.y < eye.y + 0.05f && inModel.Size().x > 0.5f;
    const bool central = bounds.min.x < 0.5f && bounds.max.x > -0.5f;
    if (intrudes || nose) {
      hull.hidden.emplace_back(renderer);
      if (nose && !boxyNose) boxyNose = renderer;
      if (!gear && central && bounds.max.z > kCockpitMax.z + 0.3f && !hiddenAhead) {
        hiddenAhead = renderer;
        hull.fairingWidth = std::clamp(inModel.Size().x * 0.6f, 1.05f, 2.2f);
      }
    } else if (!gear && central && bounds.min.z > kPanelDistance &&
               bounds.max.y > -kShieldSlope * bounds.min.z) {
      ownNose = true;  // it shows over the glare shield
    }
  }
  hull.fairing = boxyNose || (hiddenAhead && !ownNose);
  const MeshRenderer* paint = boxyNose ? boxyNose : hiddenAhead;
  hull.fairingColour = paint && paint->material ? glm::vec3(paint->material->color) : model.livery.primary;
  if (boxyNose) hull.fairingWidth = 1.05f;
  return hull;
}

}  // namespace

void AddCockpit(Scene& scene, Entity& cockpitCamera, const data::AircraftModel& model,
                const std::vector<BuiltPart>& parts, AeroplaneController& plane) {
  auto& view = cockpitCamera.AddComponent<CockpitView>();
  view.aircraft = &plane;
  view.horizonTravel = kHorizonTravel;
  HullInView hull = SortHull(model, parts);
  view.hiddenWhileOn = std::move(hull.hidden);
  view.hiddenObjectsWhileOn = std::move(hull.hiddenObjects);

  Entity& cockpit = scene.CreateEntity("Cockpit", &cockpitCamera);
  Entity& panel = scene.CreateEntity("Panel", &cockpit);
  Piece(scene, panel, "Board", {0.0f, kShieldHeight - 0.16f, kPanelDistance + 0.03f}, {1.2f, 0.32f, 0.06f},
        kPanelColour);
  Piece(scene, panel, "GlareShield", {0.0f, kShieldHeight, kPanelDistance}, {1.2f, 0.03f, 0.1f},
        kShieldColour);

  Entity& gauges = Pivot(scene, panel, "Gauges", {kClusterX, kGaugeHeight, kPanelDistance - 0.01f});
  view.gauges = &gauges;
  view.speedNeedle = &Needle(scene, Dial(scene, gauges, "Airspeed", kAirspeedX, 10));
  view.horizonBall = &AttitudeBall(scene, gauges);
  view.altitudeNeedle = &Needle(scene, Dial(scene, gauges, "Altimeter", kAltimeterX, 10));

  Entity& throttle = Pivot(scene, gauges, "Throttle", {kThrottleX, -0.03f, 0.0f});
  Piece(scene, throttle, "Slot", {0.0f, 0.03f, 0.0f}, {0.02f, 0.1f, 0.004f}, kDialColour);
  for (int i = 0; i <= 4; ++i) {
    Piece(scene, throttle, "Step" + std::to_string(i), {0.025f, 0.015f * static_cast<float>(i), 0.0f},
          {0.012f, 0.003f, 0.002f}, kMarkColour);
  }
  view.throttleLever = &Piece(scene, throttle, "Lever", {0.0f, 0.0f, -0.012f}, {0.05f, 0.018f, 0.02f},
                              {0.78f, 0.12f, 0.1f}, glm::vec3(0.0f), "paint");

  // The nose ahead: a rounded fairing in the airframe's paint, its top just under the eye line.
  if (hull.fairing) {
    const glm::vec3 eye = model.cockpitCamera.position;
    Entity& nose = scene.CreateEntity("Nose", &cockpit);
    nose.GetTransform().localPosition = {-eye.x, -0.45f, 2.6f};
    nose.GetTransform().localScale = {hull.fairingWidth, 0.64f, 2.6f};
    nose.AddComponent<MeshRenderer>(primitives::Sphere({.radius = 0.5f, .segments = 28, .rings = 16}),
                                    PartMaterial(hull.fairingColour, "paint"))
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
