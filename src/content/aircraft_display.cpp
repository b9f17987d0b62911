#include "content/aircraft_display.h"

#include "content/model_builder.h"
#include "platform/scene/entity.h"

namespace sky {
namespace {

using data::ModelPart;
using data::PartRole;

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

}  // namespace

Entity& BuildDisplayAircraft(Scene& scene, const data::AircraftModel& model, const std::string& name) {
  Entity& root = scene.CreateEntity(name);
  const data::DisplayVariant& display = model.display;
  Entity& body = scene.CreateEntity("Model", &root);
  body.GetTransform().localScale = glm::vec3(display.scale);
  body.GetTransform().SetLocalEulerAngles(display.rotationDegrees);
  // The wheels stand on the root: the model's origin is its centre of mass, above the ground.
  body.GetTransform().localPosition = {0.0f, display.gearDown ? model.RestHeight() * display.scale : 0.0f,
                                       0.0f};

  const std::vector<BuiltPart> parts =
      BuildPartTree(scene, body, model.parts,
                    [&model](const ModelPart& part) { return model.PartColour(part, model.livery); });
  for (const BuiltPart& built : parts) {
    if (HiddenOnDisplay(*built.part, display.gearDown)) built.entity->SetActive(false);
  }
  return root;
}

Prefab DisplayAircraftPrefab(const data::AircraftModel& model) {
  return
      [model](Scene& scene) -> Entity& { return BuildDisplayAircraft(scene, model, "Airplane_" + model.id); };
}

}  // namespace sky
