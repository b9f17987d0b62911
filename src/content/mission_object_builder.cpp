/*
 * Turns a mission object's data into entities and works out the opening an aircraft has to pass
 * through. The parts are flattened into shapes with bounds in the object's frame, and the object's
 * kind decides how an opening is read from them. BuildMissionObject places the root first, since
 * the feet of a finish gate are computed from its rotation, then adds parts, feet and finally a
 * trigger or collider. Where no opening can be found, the trigger box from the data is used.
 */
#include "content/mission_object_builder.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "content/model_builder.h"
#include "platform/app/asset_paths.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace sky {
namespace {

using data::ModelPart;
using data::Primitive;

// One drawable part with its matrix and bounds in the object's frame. `part` points into the
// MissionObject, which must outlive the list.
struct ShapeOf {
  const ModelPart* part = nullptr;
  glm::mat4 modelFromPart{1.0f};
  data::Bounds bounds;
};

std::vector<ShapeOf> ShapesOf(const data::MissionObject& object) {
  std::vector<ShapeOf> shapes;
  data::VisitParts(object.parts, [&](const ModelPart& part, const glm::mat4& m) {
    // Empty parts have no shape, and their bounds must not count as a post or banner.
    if (part.primitive == Primitive::Empty) return;
    shapes.push_back({&part, m, data::ShapeBoundsOf(part, m)});
  });
  return shapes;
}

// Compares size.x, and the first of equals wins. The result points into `shapes`, so the vector
// must stay alive and unchanged while it is used.
const ShapeOf* LargestTorus(const std::vector<ShapeOf>& shapes) {
  const ShapeOf* best = nullptr;
  for (const ShapeOf& s : shapes) {
    if (s.part->primitive == Primitive::Torus && (!best || s.part->size.x > best->part->size.x)) best = &s;
  }
  return best;
}

// The torus's axis (its local y) in the object's axes.
glm::vec3 AxisOf(const ShapeOf& torus) {
  // The w of 0 keeps the part's translation out of the direction; normalising removes its scale.
  return glm::normalize(glm::vec3(torus.modelFromPart * glm::vec4(0, 1, 0, 0)));
}

std::optional<PassOpening> RingOpening(const std::vector<ShapeOf>& shapes) {
  const ShapeOf* torus = LargestTorus(shapes);
  // The ring must face along z, give or take about 8 degrees (cosine 0.99). The sign does not
  // matter, as a torus looks the same from both sides.
  if (!torus || std::abs(AxisOf(*torus).z) < 0.99f) return std::nullopt;
  const glm::vec2 radii = data::TorusRadii(*torus->part);
  // The hole is the ring's radius less that of its tube: radii of 10 and 1 leave 9.
  return PassOpening{.shape = PassOpening::Shape::Circle,
                     .centre = glm::vec3(torus->modelFromPart[3]),
                     .radius = radii.x - radii.y};
}

// A gate's two posts: the tallest shape either side of its middle.
struct Posts {
  const ShapeOf* left = nullptr;
  const ShapeOf* right = nullptr;
};

Posts PostsOf(const std::vector<ShapeOf>& shapes) {
  Posts posts;
  for (const ShapeOf& s : shapes) {
    const float middle = (s.bounds.min.x + s.bounds.max.x) * 0.5f;
    // `side` is a reference to the chosen pointer, so the assignment below updates `posts`. A
    // shape centred exactly on x = 0, such as a banner, counts as right and holds that place only
    // until a taller one comes.
    const ShapeOf*& side = middle < 0.0f ? posts.left : posts.right;
    if (!side || s.bounds.Size().y > side->bounds.Size().y) side = &s;
  }
  return posts;
}

std::optional<PassOpening> GateOpening(const std::vector<ShapeOf>& shapes) {
  const auto [left, right] = PostsOf(shapes);
  if (!left || !right) return std::nullopt;
  // The opening lies between the posts' inner faces, from the higher foot to the lower top. Inner
  // faces at -10 and 10, posts from 0 to 12 and a banner with its underside at 9 give half sizes
  // of 10 and 4.5, centred at height 4.5.
  const float inner0 = left->bounds.max.x, inner1 = right->bounds.min.x;
  const float bottom = std::max(left->bounds.min.y, right->bounds.min.y);
  float top = std::min(left->bounds.max.y, right->bounds.max.y);
  // A banner across the posts closes the opening from above.
  for (const ShapeOf& s : shapes) {
    const float middle = (s.bounds.min.x + s.bounds.max.x) * 0.5f;
    // Shapes starting at or below the opening's bottom are passed over; otherwise a strip on the
    // ground would bring the top down to it and close the gate.
    if (middle > inner0 && middle < inner1 && s.bounds.min.y > bottom) top = std::min(top, s.bounds.min.y);
  }
  if (inner1 <= inner0 || top <= bottom) return std::nullopt;
  return PassOpening{.shape = PassOpening::Shape::Rect,
                     .centre = {(inner0 + inner1) * 0.5f, (bottom + top) * 0.5f,
                                (left->bounds.min.z + left->bounds.max.z) * 0.5f},
                     .halfSize = {(inner1 - inner0) * 0.5f, (top - bottom) * 0.5f}};
}

std::optional<PassOpening> ColumnOpening(const data::MissionObject& object,
                                         const std::vector<ShapeOf>& shapes) {
  const ShapeOf* torus = LargestTorus(shapes);
  // Here the torus must lie flat, its axis along y. It supplies the column's middle and radius,
  // while the height comes from the bounds of the whole object.
  if (!torus || std::abs(AxisOf(*torus).y) < 0.99f) return std::nullopt;
  const glm::vec2 radii = data::TorusRadii(*torus->part);
  const glm::vec3 centre(torus->modelFromPart[3]);
  return PassOpening{.shape = PassOpening::Shape::Column,
                     .centre = {centre.x, data::ShapeBounds(object.parts).min.y, centre.z},
                     .radius = radii.x - radii.y,
                     .top = data::ShapeBounds(object.parts).max.y};
}

constexpr float kBaseHeight = 2.5f;  // world metres a post's base stands above the highest ground under it
constexpr float kBaseWidth = 2.4f;   // times the post's width
constexpr float kBaseSunk = 0.5f;    // world metres the base reaches below the lowest ground under it
constexpr glm::vec3 kBaseColour{0.62f, 0.62f, 0.6f};

// Centre and size are in the object's frame; as a child of the root, the block takes on the
// placement's scale and heading.
Entity& Block(Scene& scene, Entity& root, const std::string& name, data::Primitive primitive,
              const glm::vec3& centre, const glm::vec3& size, const glm::vec3& colour,
              const std::string& material) {
  data::ModelPart unit;
  unit.primitive = primitive;
  unit.size = {size.x, 1.0f, size.z};  // one mesh per footprint; the height is the entity's scale
  Entity& e = scene.CreateEntity(name, &root);
  e.GetTransform().localPosition = centre;
  e.GetTransform().localScale = {1.0f, size.y, 1.0f};
  e.AddComponent<MeshRenderer>(PartShapeMesh(unit), PartMaterial(colour, material));
  return e;
}

// Carries a post from its foot down to the ground under it, standing on a base. Worked out in the
// parent's metres (the ground's), built in the object's frame.
void AddFoot(Scene& scene, Entity& root, const ShapeOf& post, const MissionObjectPlacement& placement) {
  const glm::vec3 foot{(post.bounds.min.x + post.bounds.max.x) * 0.5f, post.bounds.min.y,
                       (post.bounds.min.z + post.bounds.max.z) * 0.5f};
  const float scale = placement.scale;
  const glm::quat turn = root.GetTransform().localRotation;
  const float width = post.bounds.Size().x;
  const float half = width * kBaseWidth * 0.5f;
  // The ground's lowest and highest points under the base, over a grid across it.
  float low = 1e9f, high = -1e9f;
  constexpr int kSamples = 6;
  // Takes 7 by 7 samples, with both edges included: i = 0, 3 and 6 give -half, 0 and +half.
  for (int i = 0; i <= kSamples; ++i) {
    for (int j = 0; j <= kSamples; ++j) {
      const glm::vec3 across{(2.0f * i / kSamples - 1.0f) * half, 0.0f, (2.0f * j / kSamples - 1.0f) * half};
      // Repeats the root's own transform (scale, turn, move) to find where the sample lands in the
      // parent's frame. The root's rotation must therefore be set before this runs.
      const glm::vec3 at = placement.position + turn * ((foot + across) * scale);
      const float ground = placement.groundAt(at.x, at.z);
      low = std::min(low, ground);
      high = std::max(high, ground);
    }
  }
  // Heights in the object's frame.
  const auto local = [&](float worldY) { return (worldY - placement.position.y) / scale; };
  const float baseBottom = local(low - kBaseSunk), baseTop = local(high + kBaseHeight);
  const std::string& name = post.part->name;
  Block(scene, root, name + "_base", data::Primitive::Box, {foot.x, (baseBottom + baseTop) * 0.5f, foot.z},
        {half * 2.0f, baseTop - baseBottom, half * 2.0f}, kBaseColour, "matte");
  // A leg is needed just where the post ends above the base: a foot at 0 over a base top of -3.75
  // gets one 3.75 high. It copies the post's shape, colour and material to look like its
  // continuation.
  if (foot.y > baseTop) {
    Block(scene, root, name + "_leg", post.part->primitive, {foot.x, (baseTop + foot.y) * 0.5f, foot.z},
          {width, foot.y - baseTop, post.bounds.Size().z}, post.part->colour, post.part->material);
  }
}

}  // namespace

std::optional<PassOpening> OpeningOf(const data::MissionObject& object) {
  const std::vector<ShapeOf> shapes = ShapesOf(object);
  switch (object.kind) {
    case data::MissionObjectKind::CheckpointRing:
      return RingOpening(shapes);
    case data::MissionObjectKind::FinishGate:
      return GateOpening(shapes);
    case data::MissionObjectKind::MissionPoint:
      return ColumnOpening(object, shapes);
    default:
      return std::nullopt;
  }
}

const data::MissionObjectSet& SharedMissionObjects() {
  // Loaded on first use and kept for the whole run. A failed load is kept too, as an empty set, so
  // the file is not tried again and the error is logged once.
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
  // Both possible results live in statics, so callers may keep the reference.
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
  // Feet need a ground function; without one the gate stands as modelled. They are added as
  // entities and not to object.parts, so the opening measured below is unaffected.
  if (object.kind == data::MissionObjectKind::FinishGate && placement.groundAt) {
    const std::vector<ShapeOf> shapes = ShapesOf(object);
    const auto [left, right] = PostsOf(shapes);
    for (const ShapeOf* post : {left, right}) {
      if (post) AddFoot(scene, root, *post, placement);
    }
  }
  const std::optional<PassOpening> opening = OpeningOf(object);
  // One volume at most: the measured opening if there is one, else the trigger box, and a solid
  // collider just for objects without a trigger.
  if (object.hasTrigger && opening) {
    if (!object.trigger.tag.empty()) root.SetTag(object.trigger.tag);
    root.AddComponent<OpeningPass>().opening = *opening;
  } else if (object.hasTrigger) {
    if (!object.trigger.tag.empty()) root.SetTag(object.trigger.tag);
    root.AddComponent<BoxCollider>(
        BoxColliderDesc{.size = object.trigger.size, .center = object.trigger.centre, .isTrigger = true});
  } else if (object.hasCollider) {
    root.AddComponent<BoxCollider>(
        BoxColliderDesc{.size = object.colliderSize, .center = object.colliderCentre});
  }
  if (!placement.active) root.SetActive(false);
  return root;
}

}  // namespace sky
