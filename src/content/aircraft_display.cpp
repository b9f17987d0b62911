#include "content/aircraft_display.h"

#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"

namespace sky {
namespace {

using data::ModelPart;
using data::PartRole;
using data::Primitive;

// Parts the hangar never shows: effects, and the blur disc that stands in for spinning blades.
bool HiddenOnDisplay(const ModelPart& part, bool gearDown) {
  switch (part.role) {
    case PartRole::PropellerBlur:
    case PartRole::ExhaustEffect:
    case PartRole::BoostEffect:
    case PartRole::Canopy:
      return true;
    case PartRole::Wheel:
    case PartRole::GearStrut:
      return !gearDown;
    default:
      return false;
  }
}

MeshPtr UnitShape(const ModelPart& part) {
  const int segments = part.segments > 0 ? part.segments : 24;
  switch (part.primitive) {
    case Primitive::Box: return primitives::Box(glm::vec3(1.0f));
    case Primitive::Sphere: return primitives::Sphere({.radius = 0.5f, .segments = segments, .rings = 16});
    case Primitive::Cylinder: return primitives::Cylinder({.radius = 0.5f, .height = 1.0f, .segments = segments});
    case Primitive::Cone: return primitives::Cone({.radius = 0.5f, .height = 1.0f, .segments = segments});
    case Primitive::Torus: {
      const glm::vec2 radii = data::TorusRadii(part);
      return primitives::Torus({.majorRadius = radii.x, .minorRadius = radii.y, .segments = segments});
    }
    case Primitive::Plane: return primitives::Plane({.width = 1.0f, .depth = 1.0f});
    case Primitive::Empty: return nullptr;
  }
  return nullptr;
}

MaterialPtr MakeMaterial(const std::string& kind, const glm::vec3& colour) {
  auto material = std::make_shared<Material>(kind.empty() ? "paint" : kind);
  material->color = glm::vec4(colour, 1.0f);
  if (kind == "glass") {
    material->blend = BlendMode::Transparent;
    material->color.a = 0.55f;
    material->SetColor("_ReflectColor", {0.35f, 0.35f, 0.35f, 1.0f});
  } else if (kind == "blur") {
    material->blend = BlendMode::Transparent;
    material->color.a = 0.3f;
  } else if (kind == "metal") {
    material->SetColor("_ReflectColor", {0.25f, 0.25f, 0.25f, 1.0f});
    material->SetFloat("_Glossiness", 0.7f);
  } else if (kind == "emissive") {
    material->SetColor("_EmissionColor", glm::vec4(colour, 1.0f));
  } else if (kind == "paint" || kind.empty()) {
    material->SetColor("_ReflectColor", {0.08f, 0.08f, 0.08f, 1.0f});
    material->SetFloat("_Glossiness", 0.5f);
  }
  if (kind == "cloth") material->doubleSided = true;
  return material;
}

}  // namespace

Entity& BuildDisplayAircraft(Scene& scene, const data::AircraftModel& model, const std::string& name) {
  Entity& root = scene.CreateEntity(name);
  const data::DisplayVariant& display = model.display;
  Entity& body = scene.CreateEntity("Model", &root);
  body.GetTransform().localScale = glm::vec3(display.scale);
  body.GetTransform().SetLocalEulerAngles(display.rotationDegrees);
  // The wheels stand on the root: the model's origin is its centre of mass, above the ground.
  body.GetTransform().localPosition = {0.0f, display.gearDown ? model.RestHeight() * display.scale : 0.0f, 0.0f};

  // One mesh per colour and material keeps the draw count low for parts painted alike.
  std::map<std::tuple<float, float, float, std::string>, MeshPtr> groups;
  data::VisitParts(model.parts, [&](const ModelPart& part, const glm::mat4& modelFromPart) {
    if (HiddenOnDisplay(part, display.gearDown)) return;
    MeshPtr shape = UnitShape(part);
    if (!shape) return;
    const glm::vec3 colour = model.PartColour(part, model.livery);
    auto key = std::make_tuple(colour.r, colour.g, colour.b, part.material);
    MeshPtr& mesh = groups[key];
    if (!mesh) mesh = std::make_shared<Mesh>();
    mesh->Append(*shape, modelFromPart * data::ShapeMatrix(part));
  });
  int index = 0;
  for (auto& [key, mesh] : groups) {
    const glm::vec3 colour(std::get<0>(key), std::get<1>(key), std::get<2>(key));
    mesh->name = model.id + "_" + std::to_string(index);
    Entity& piece = scene.CreateEntity("Part" + std::to_string(index++), &body);
    piece.AddComponent<MeshRenderer>(mesh, MakeMaterial(std::get<3>(key), colour));
  }
  return root;
}

Prefab DisplayAircraftPrefab(const data::AircraftModel& model) {
  return [model](Scene& scene) -> Entity& { return BuildDisplayAircraft(scene, model, "Airplane_" + model.id); };
}

}  // namespace sky
