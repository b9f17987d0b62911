#pragma once
// Mission objects of assets/data/mission_objects.json placed in a level: the part tree drawn,
// with the object's trigger volume or solid collider on the object's root (so the root's
// components hear its trigger), scaled as a whole.

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "content/data/mission_object_data.h"
#include "gameplay/opening_pass.h"
#include "platform/scene/scene.h"

namespace sky {

struct MissionObjectPlacement {
  std::string name;
  glm::vec3 position{0.0f};
  float headingDegrees = 0.0f;
  float scale = 1.0f;
  bool active = true;
  int layer = 2;  // the altitude ray looks through mission objects
  // The ground height (metres) at a point (x, z) of the parent's frame. When given, a gate's posts
  // are carried down to it on a base each, whatever the ground does under them.
  std::function<float(float x, float z)> groundAt = nullptr;
};

// The opening a ring, gate or mission point is flown through, read off its drawn parts: a ring's
// largest torus gives the circle inside it, a gate's two tallest parts and what spans them the
// rectangle between, a mission point's largest torus the column of light above it. None for
// other kinds, or when the parts do not show one (the object then keeps its trigger volume).
std::optional<PassOpening> OpeningOf(const data::MissionObject& object);

// The object under `parent`; returns its root. An object with an opening counts passes through
// it (OpeningPass) instead of a trigger volume. A gate's feet ("<post>_leg" and "<post>_base"
// under the root) are drawn only: its opening stays the one its own parts show.
Entity& BuildMissionObject(Scene& scene, Entity& parent, const data::MissionObject& object,
                           const MissionObjectPlacement& placement);

// The shared set of assets/data/mission_objects.json, read once.
const data::MissionObjectSet& SharedMissionObjects();
// The first object of a kind in the shared set; a plain box when the file could not be read.
const data::MissionObject& MissionObjectOf(data::MissionObjectKind kind);

}  // namespace sky
