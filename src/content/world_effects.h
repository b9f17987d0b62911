#pragma once
// The parts of the world that move or switch, built apart from the static scenery:
//
//   SkyChange <n> <sky>   trigger volumes (layer 2) with SkyboxTransition to that sky
//   Cliffs                the nearby terrain's rock spires: one mesh and their static mesh collider
//                         (tag "Ground", layer 2) on one entity, hidden until the aircraft is near
//   NearbyTerrain         trigger volume (layer 2) with HideObjectIfAltitude showing Cliffs inside it
//   Lively <model> <part> the moving parts of props, cut out of the baked scenery: "flag" parts wave
//                         (PlaneFlagAnimation), "spinner" parts turn (SimpleRotator) and "beacon"
//                         parts change colour (ChangeColorRandomly)
//
// All of them are scene roots: the physics reads a root collider's pose without parents.
#include "content/world_builder.h"

namespace sky {

// Parts of prop models that move: left out of the baked scenery and built on their own.
bool IsLivelyPart(const data::ModelPart& part);

// Bakes the nearby terrain's cliffs into assets.cliffs (drawn mesh and solid colliders).
void BakeCliffs(WorldAssets& assets);

// Builds the sky changes, the cliffs and their volume, and the lively prop parts into `scene`.
// Needs the skies of `built` (the lighting is built first).
void BuildWorldEffects(Scene& scene, WorldAssets& assets, BuiltWorld& built);

}  // namespace sky
