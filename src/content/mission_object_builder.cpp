#include "content/mission_object_builder.h"

#include <cassert>

#include "content/model_builder.h"
#include "platform/app/asset_paths.h"
#include "platform/physics/collider.h"

namespace sky {

const data::MissionObjectSet& SharedMissionObjects() {
  static const data::MissionObjectSet set =
      data::LoadMissionObjects(AssetPaths::Resolve("data/mission_objects.json"));
  return set;
}

const data::MissionObject& MissionObjectOf(data::MissionObjectKind kind) {
  const data::MissionObject* object = SharedMissionObjects().FindKind(kind);
  assert(object && "the mission objects' loader requires every kind");
  return *object;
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
