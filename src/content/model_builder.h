#pragma once
// Turns the primitive part trees of the data files (aircraft, mission objects, props, buildings)
// into things the renderer draws. Two ways:
//   BuildPartTree  one entity per part, named after it, each drawing its own shape: for models
//                  whose parts move, hide or break off (aircraft, mission objects).
//   AppendParts    the whole tree baked into one vertex-coloured mesh: for scenery that never
//                  changes (buildings, props), so the world draws in a few batches; call
//                  MarkChanged on the mesh once everything is appended.
// Shape meshes and materials are made once per process and shared.

#include <functional>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "content/data/model_part.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene.h"

namespace sky {

// The colour a part is drawn with; null draws each part's own colour.
using PartColourFn = std::function<glm::vec3(const data::ModelPart&)>;

struct BuiltPart {
  const data::ModelPart* part = nullptr;
  Entity* entity = nullptr;
};

// One entity per part under `parent`, in tree order (parents before children). Each is placed by
// the part's pose; a part with a shape carries a MeshRenderer whose mesh is the shape in the
// part's own frame (so its bounds are the part's size). Returns every built part.
std::vector<BuiltPart> BuildPartTree(Scene& scene, Entity& parent, const std::vector<data::ModelPart>& roots,
                                     const PartColourFn& colourOf = {});

// Appends every shape of the trees to `mesh`, placed by `placement` (model to mesh space), with the
// part colours as vertex colours. Draw the result with WhiteMaterial().
void AppendParts(Mesh& mesh, const std::vector<data::ModelPart>& roots, const glm::mat4& placement,
                 const PartColourFn& colourOf = {});

// Appends `from` placed by `matrix` and tinted by `colour` (vertex colours), without recomputing
// the bounds: call into.MarkChanged() once the mesh is complete.
void AppendMesh(Mesh& into, const Mesh& from, const glm::mat4& matrix,
                const glm::vec4& colour = glm::vec4(1.0f));

// The shape of one part in its own frame (shared between equal shapes); null for an empty part.
MeshPtr PartShapeMesh(const data::ModelPart& part);
// The material of a colour and a material name of the data files ("paint", "glass", ...), shared.
MaterialPtr PartMaterial(const glm::vec3& colour, std::string_view materialName);
// Lit white: vertex colours show as they are.
MaterialPtr WhiteMaterial();

}  // namespace sky
