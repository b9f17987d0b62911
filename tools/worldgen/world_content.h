#pragma once
// The pieces of world.json, each built from the plan and the generated terrain.

#include "json_out.h"
#include "rng.h"
#include "terrain.h"

namespace worldgen {

// The town: its paved square, street grid and buildings.
json TownJson(const WorldPlan& plan);
// The prop models (trees, hangars, tower, lighthouse, ...) as part trees with colliders.
json PropModelsJson();
// Placed props: airport buildings, lighthouses, the pier, flags and the scattered trees.
json PropsJson(const WorldPlan& plan, const Terrain& terrain);
// Rock spires along the mountain range, shown only near it.
json CliffsJson(const WorldPlan& plan, const Terrain& terrain);
// The whole of world.json.
json WorldJson(const WorldPlan& plan, const Terrain& terrain);

// A placed prop record.
json Prop(const std::string& model, glm::vec3 position, float headingDegrees, float scale = 1.0f);

}  // namespace worldgen
