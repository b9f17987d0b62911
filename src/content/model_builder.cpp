/*
 * Turns part trees into drawable geometry in two ways: an entity per part, or one baked mesh with
 * vertex colours. Both ways take their geometry from PartShapeMesh, which scales a basic shape to
 * the part's size and keeps the result in a cache. The entity path also gets cached materials from
 * PartMaterial, while the baked path writes only colours and leaves the material to the caller.
 * Both caches share one mutex and nothing is evicted, so a returned mesh or material must not be
 * edited in place: every other user of it would change too.
 */
#include "content/model_builder.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"

namespace sky {
namespace {

using data::ModelPart;
using data::Primitive;

// Round shapes default to this many sides; the data's 0 means "the renderer's default".
constexpr int kDefaultSegments = 16;

// Fixed dimensions are used for all shapes but the torus; PartShapeMesh brings the result to the
// part's size through ShapeMatrix. Detail follows the segment count: the default 16 gives a sphere
// 8 rings and a torus 32 segments with 8 sides, while 6 gives 4 rings, and 12 segments with 6
// sides, because of the lower limits. Empty yields null, which PartShapeMesh rules out before it
// dereferences the result.
MeshPtr UnitShape(const ModelPart& part) {
  const int segments = part.segments > 0 ? part.segments : kDefaultSegments;
  switch (part.primitive) {
    case Primitive::Box:
      return primitives::Box();
    case Primitive::Sphere:
      return primitives::Sphere({.radius = 0.5f, .segments = segments, .rings = std::max(4, segments / 2)});
    case Primitive::Cylinder:
      return primitives::Cylinder({.radius = 0.5f, .height = 1.0f, .segments = segments});
    case Primitive::Cone:
      return primitives::Cone({.radius = 0.5f, .height = 1.0f, .segments = segments});
    case Primitive::Torus: {
      const glm::vec2 radii = data::TorusRadii(part);
      return primitives::Torus({.majorRadius = radii.x,
                                .minorRadius = radii.y,
                                .segments = std::max(8, segments * 2),
                                .sides = std::max(6, segments / 2)});
    }
    case Primitive::Plane:
      return primitives::Plane({.width = 1.0f, .depth = 1.0f});
    case Primitive::Empty:
      break;
  }
  return nullptr;
}

glm::vec3 ColourOf(const ModelPart& part, const PartColourFn& colourOf) {
  return colourOf ? colourOf(part) : part.colour;
}

// Depth first, with each part recorded before its children. The recorded pointers lead into the
// caller's `parts`, so that tree must outlive the returned list and must not be reallocated
// meanwhile.
void BuildChildren(Scene& scene, Entity& parent, const std::vector<ModelPart>& parts,
                   const PartColourFn& colourOf, std::vector<BuiltPart>& built) {
  for (const ModelPart& part : parts) {
    Entity& entity = scene.CreateEntity(part.name, &parent);
    Transform& t = entity.GetTransform();
    t.localPosition = part.position;
    t.localRotation = Transform::FromEuler(part.rotationDegrees);
    // The part's size is in the mesh vertices and not on the transform; otherwise the child
    // entities below would inherit the stretch.
    if (MeshPtr mesh = PartShapeMesh(part)) {
      entity.AddComponent<MeshRenderer>(std::move(mesh),
                                        PartMaterial(ColourOf(part, colourOf), part.material));
    }
    built.push_back({&part, &entity});
    BuildChildren(scene, entity, part.children, colourOf, built);
  }
}

// Guards the caches of both PartShapeMesh and PartMaterial. It is not recursive, so neither
// function may call the other while holding it.
std::mutex& CacheMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

// The key holds exact floats, so sizes that differ by a rounding error get separate meshes.
// Segments are keyed as written: 0 and 16 give the same geometry but two entries.
MeshPtr PartShapeMesh(const ModelPart& part) {
  if (part.primitive == Primitive::Empty) return nullptr;
  using Key = std::tuple<int, float, float, float, int>;
  static std::map<Key, MeshPtr> cache;
  const Key key{int(part.primitive), part.size.x, part.size.y, part.size.z, part.segments};
  std::lock_guard lock(CacheMutex());
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  MeshPtr unit = UnitShape(part);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::string(data::PrimitiveName(part.primitive));
  mesh->Append(*unit, data::ShapeMatrix(part));
  mesh->MarkChanged();
  cache.emplace(key, mesh);
  return mesh;
}

// Looks are chosen by exact name, and an unknown name gets the same gloss as paint. The colour is
// part of the key, so each colour of "glass" has a material of its own.
MaterialPtr PartMaterial(const glm::vec3& colour, std::string_view materialName) {
  using Key = std::tuple<float, float, float, std::string>;
  static std::map<Key, MaterialPtr> cache;
  const Key key{colour.r, colour.g, colour.b, std::string(materialName)};
  std::lock_guard lock(CacheMutex());
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto material = std::make_shared<Material>(materialName.empty() ? "paint" : std::string(materialName));
  material->color = glm::vec4(colour, 1.0f);
  if (materialName == "metal") {
    material->SetFloat("_Glossiness", 0.8f);
    material->SetColor("_ReflectColor", glm::vec4(0.35f, 0.35f, 0.35f, 1.0f));
  } else if (materialName == "glass") {
    material->blend = BlendMode::Transparent;
    material->color.a = 0.45f;
    material->SetFloat("_Glossiness", 0.95f);
    material->SetColor("_ReflectColor", glm::vec4(0.5f, 0.5f, 0.55f, 1.0f));
  } else if (materialName == "blur") {
    material->blend = BlendMode::Transparent;
    material->color.a = 0.3f;
    material->doubleSided = true;
  } else if (materialName == "emissive") {
    material->SetColor("_EmissionColor", glm::vec4(colour, 1.0f));
  } else if (materialName == "rubber" || materialName == "matte" || materialName == "cloth") {
    material->SetFloat("_Glossiness", 0.05f);
    material->doubleSided = materialName == "cloth";
  } else {
    material->SetFloat("_Glossiness", 0.45f);
  }
  cache.emplace(key, material);
  return material;
}

// Initialised once by the language even when threads arrive together, so it does not need
// CacheMutex.
MaterialPtr WhiteMaterial() {
  static const MaterialPtr white = [] {
    auto material = std::make_shared<Material>("scenery");
    material->SetFloat("_Glossiness", 0.1f);
    return material;
  }();
  return white;
}

std::vector<BuiltPart> BuildPartTree(Scene& scene, Entity& parent, const std::vector<ModelPart>& roots,
                                     const PartColourFn& colourOf) {
  std::vector<BuiltPart> built;
  BuildChildren(scene, parent, roots, colourOf, built);
  return built;
}

// The part's material name plays no role here: a glass part is baked with alpha 1, like the
// others.
void AppendParts(Mesh& mesh, const std::vector<ModelPart>& roots, const glm::mat4& placement,
                 const PartColourFn& colourOf) {
  data::VisitParts(roots, [&](const ModelPart& part, const glm::mat4& modelFromPart) {
    if (MeshPtr shape = PartShapeMesh(part)) {
      AppendMesh(mesh, *shape, placement * modelFromPart, glm::vec4(ColourOf(part, colourOf), 1.0f));
    }
  });
}

// Keeps the vertex arrays of `into` parallel, filling in whatever either mesh lacks. `from` must
// be a different mesh, as the loops read it while `into` grows.
void AppendMesh(Mesh& into, const Mesh& from, const glm::mat4& matrix, const glm::vec4& colour) {
  const auto base = static_cast<std::uint32_t>(into.positions.size());
  // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1, 1) the
  // normal (1, 1, 0) becomes (0.5, 1, 0), then about (0.45, 0.89, 0) once normalised.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  // Pads vertices that were already there, so that the entries pushed below line up with the new
  // positions.
  into.colors.resize(into.positions.size(), glm::vec4(1.0f));
  into.normals.resize(into.positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
  for (std::size_t i = 0; i < from.positions.size(); ++i) {
    into.positions.push_back(glm::vec3(matrix * glm::vec4(from.positions[i], 1.0f)));
    const glm::vec3 n = i < from.normals.size() ? from.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 turned = normalMatrix * n;
    const float length = glm::length(turned);
    into.normals.push_back(length > 1e-12f ? turned / length : n);
    into.colors.push_back((i < from.colors.size() ? from.colors[i] : glm::vec4(1.0f)) * colour);
  }
  // UVs stay absent while neither mesh has them. Otherwise the older vertices are padded with zero
  // up to `base` first.
  if (!into.uvs.empty() || !from.uvs.empty()) {
    into.uvs.resize(base, glm::vec2(0.0f));
    for (std::size_t i = 0; i < from.positions.size(); ++i)
      into.uvs.push_back(i < from.uvs.size() ? from.uvs[i] : glm::vec2(0.0f));
  }
  // A mirroring matrix reverses the winding, so two corners are swapped back to keep front faces
  // in front. With 24 vertices already present, triangle 0, 1, 2 becomes 24, 25, 26, or 24, 26, 25
  // when mirrored.
  const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0.0f;
  for (std::size_t i = 0; i + 2 < from.indices.size(); i += 3) {
    into.indices.push_back(base + from.indices[i]);
    into.indices.push_back(base + from.indices[i + (mirrored ? 2 : 1)]);
    into.indices.push_back(base + from.indices[i + (mirrored ? 1 : 2)]);
  }
}

}  // namespace sky
