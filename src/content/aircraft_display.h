#pragma once
// Display models of the aircraft, built from the parts of assets/data/aircraft_models.json: the
// clean hangar pose (gear down, no effects, blades instead of the blur disc), scaled and turned
// as the model's display settings say, with the wheels resting on the root's height.

#include "content/data/aircraft_model_data.h"
#include "platform/scene/scene.h"

namespace sky {

// Builds the model under a new root entity named `name` in `scene`; returns the root.
Entity& BuildDisplayAircraft(Scene& scene, const data::AircraftModel& model,
                             const std::string& name = "DisplayAircraft");

// A prefab of the display model (the model data is copied into it).
Prefab DisplayAircraftPrefab(const data::AircraftModel& model);

}  // namespace sky
