#pragma once
// The town's buildings as scenery: walls drawn as facades from one shared picture of window
// styles, roofs as primitive parts (content/data/building_parts.h). Windows are texture, not
// geometry: each storey of each wall is one quad whose UVs span as many window bays as fit, so a
// building costs a few triangles a storey and the whole scenery chunk stays one draw call.
//
// The facade picture is an atlas of rows, one storey tall each, of eight bays that tile side by
// side: a style's windows with panes lighter and darker, the shop fronts, the house doors, and
// plain white. Everything else in a scenery mesh samples the plain row, so its vertex colour shows.

#include <glm/glm.hpp>

#include "content/data/world_data.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace sky {

// Appends `building`'s facades and roof to `mesh`, placed by `placement` (the building's frame to
// the mesh's), with UVs into the facade picture. Draw with SceneryMaterial().
void AppendBuilding(Mesh& mesh, const data::BuildingData& building, const glm::mat4& placement);

// Sets the UVs of the mesh's vertices from `first` on to the facade picture's plain white, so that
// props baked beside the buildings show their vertex colours only.
void UsePlainFacade(Mesh& mesh, std::size_t first);

// Lit, vertex-coloured, with the facade picture (painted when first drawn): shared by every
// scenery chunk.
MaterialPtr SceneryMaterial();

}  // namespace sky
