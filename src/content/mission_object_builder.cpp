#include "content/mission_object_builder.h"

#include <spdlog/spdlog.h>

#include "content/model_builder.h"
#include "platform/app/asset_paths.h"
#include "platform/physics/collider.h"

namespace sky {

const data::MissionObjectSet& SharedMissionObjects() {
  static const data::MissionObjectSet set = [] {
    try {
      return data::LoadMissionObjects(AssetPaths::Resolve("data/mission_objects.json"));
    } catch (const data::DataError& error) {
      spdlog::error("mission objects: {}; the levels' objects are plain boxes", error.what());
      return data::MissionObjectSet{};
    }
  }();
  return set;
}

const data::MissionObject& MissionObjectOf(data::MissionObjectKind kind) {
  if (const data::MissionObject* object = SharedMissionObjects().FindKind(kind)) return *object;
  // Only reached when the file could not be read (its loader requires every kind): a plain box
  // with a roomy trigger keeps the level playable.
  static const data::MissionObject fallback = [] {
    data::MissionObject box;
    box.id = "box";
    data::ModelPart part;
    part.name = "box";
    part.primitive = data::Primitive::Box;
    part.size = glm::vec3(6.0f);
    box.parts.push_back(part);
    box.hasTrigger = true;
    box.trigger.size = glm::vec3(24.0f, 24.0f, 6.0f);
    return box;
  }();
  return fallback;
}

Entity& BuildMissionObject(Scene& scene, Entity& parent, const data::MissionObject& object,
                           const MissionObjectPlacement& placement) {
  Entity& root = scene.CreateEntity(placement.name.empty() ? object.id : placement.name, &parent);
  Transform& t = root.GetTransform();
  t.localPosition = placement.position;
  t.localRotation = Transform::FromEuler({0.0f, placement.headingDegrees, 0.0f});
  t.localScale = glm::vec3(placement.scale);
  root.SetLayer(placement.layer);
  BuildPartTree(scene, root, object.parts);
  if (object.hasTrigger) {
    if (!object.trigger.tag.empty()) root.SetTag(object.trigger.tag);
    root.AddComponent<BoxCollider>(
        BoxColliderDesc{.size = object.trigger.size, .center = object.trigger.centre, .isTrigger = true});
  } else if (object.hasCollider) {
    root.AddComponent<BoxCollider>(BoxColliderDesc{.size = object.colliderSize, .center = object.colliderCentre});
  }
  if (!placement.active) root.SetActive(false);
  return root;
}

}  // namespace sky
