#pragma once
// Mission objects of assets/data/mission_objects.json placed in a level: the part tree drawn,
// with the object's trigger volume or solid collider on the object's root (so the root's
// components hear its trigger), scaled as a whole.

#include <glm/glm.hpp>
#include <string>

#include "content/data/mission_object_data.h"
#include "platform/scene/scene.h"

namespace sky {

struct MissionObjectPlacement {
  std::string name;
  glm::vec3 position{0.0f};
  float headingDegrees = 0.0f;
  float scale = 1.0f;
  bool active = true;
  int layer = 2;  // the altitude ray looks through mission objects
};

// The object under `parent`; returns its root.
Entity& BuildMissionObject(Scene& scene, Entity& parent, const data::MissionObject& object,
                           const MissionObjectPlacement& placement);

// The shared set of assets/data/mission_objects.json, read once.
const data::MissionObjectSet& SharedMissionObjects();
// The first object of a kind in the shared set; a plain box when the file could not be read.
const data::MissionObject& MissionObjectOf(data::MissionObjectKind kind);

}  // namespace sky
