#pragma once
// The one world every level is flown in, built from src/content/data's records of
// assets/data/world.json: terrain, sea, runways with their markings and landing aids, the
// taxiway and aprons, the town, props and cliffs, and the map's edge. What is drawn and what
// collides come from the same numbers, so a collider is where its shape is drawn.
//
//   World                      the root
//     Lighting                 RenderSettings (sky, ambient, fog) and the sun's Light
//     Clouds                   the cloud clusters in one soft mesh, coloured and thinned to the sky shown
//                              (no collider)
//     Terrain                  tag "Ground": the height-field collider; its children
//       TerrainChunk <i>,<j>   draw the terrain piece by piece, with coarser meshes far away
//     Sea                      WaterSurface stepped through ripple frames by WaterAnim2; its child
//                              "SeaTrigger" is the "Water" trigger
//     Runway <name>            tag "Ground": the paved slab (drawn and solid) with its markings
//     Landing <name>           the runway's landing aids:
//       LandingRegion          the automatic-landing region (AutoLandingRegion, button set later;
//                              it also hands the aircraft this runway's route)
//       LandingZone            tag "Landing" trigger
//       ApproachRoute          the automatic landing's WaypointCircuit
//       TakeoffStart           where a take-off run starts, facing along the runway
//     Taxiway <name>, Apron <name>, Town   tag "Ground": paved and solid
//     Scenery                  buildings and props baked into a few meshes; their solid
//                              parts (walls, trunks, rocks) as one static triangle mesh per area
//                              (tag "Ground"), so the physics has a few objects instead of hundreds
//     (scene roots) sky change volumes, the cliffs and their volume, lively prop parts: see
//                              content/world_effects.h
//     MapEdge                  "EndOfTerrain" triggers inside "EndOfTerrainOLd" walls (not drawn)
//
// Static colliders and triggers other than the sea sit on layer 2 (the altitude ray looks through
// them to the terrain, the runways and the water).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/data/height_field.h"
#include "content/data/world_data.h"
#include "content/world_water.h"
#include "platform/physics/collider.h"
#include "platform/render/height_field.h"
#include "platform/render/mesh.h"
#include "platform/render/sky_material.h"
#include "platform/scene/scene.h"

namespace sky {

class CloudField;

// Everything read and baked from the world's files, once per process.
struct WorldAssets {
  data::WorldData world;
  data::TerrainHeightField heights;
  std::vector<glm::vec4> terrainColours;  // one per height sample
  struct SceneryChunk {
    glm::vec3 origin{0.0f};
    MeshPtr mesh;                // what is drawn
    MeshColliderDesc colliders;  // what is solid (solid chunks only), relative to origin
  };
  std::vector<SceneryChunk> scenery;  // buildings, props and cliffs, by area
  std::vector<SceneryChunk> solids;   // the same areas' colliders as static triangle meshes
  SceneryChunk cliffs;                // the nearby terrain's rock spires, drawn and solid
  struct LivelyPart {
    data::ModelPart part;           // a prop's moving part (flag, spinner, beacon)
    std::string model;              // the prop model it belongs to
    glm::mat4 worldFromPart{1.0f};  // where it stands
  };
  std::vector<LivelyPart> livelyParts;  // cut out of the scenery, built as entities of their own
  HeightField terrainField;             // the heights as the terrain's chunks are built from them
  std::vector<MeshPtr> terrainChunks;   // each built when first drawn, then shared
  MeshPtr seaMesh;
  std::shared_ptr<CloudField> clouds;  // every cloud cluster and each cover's share, made with the first sky
  SeaFrames seaFrames;                 // the sea's ripple animation, made with the first sea

  // Reads the world files under the assets folder; DataError naming the file on any fault.
  static std::unique_ptr<WorldAssets> Load();
  // The process's world, loaded on first use.
  static WorldAssets& Shared();
};

// One runway's objects.
struct BuiltRunway {
  Entity* strip = nullptr;          // the paved slab
  Entity* landingRegion = nullptr;  // AutoLandingRegion
  Entity* landingZone = nullptr;    // "Landing" trigger
  Entity* approachRoute = nullptr;  // WaypointCircuit
};

struct BuiltWorld {
  Entity* root = nullptr;
  Entity* terrain = nullptr;
  Entity* sea = nullptr;
  Entity* clouds = nullptr;
  std::map<std::string, BuiltRunway> runways;   // by runway name
  std::map<std::string, SkyMaterialPtr> skies;  // by sky name
};

// The solid part of a prop or building as triangles appended to `solid`: a box, or a cylinder as
// an eight-sided prism, in the prop model's frame placed by `placement`.
void AppendSolid(MeshColliderDesc& solid, const glm::mat4& placement, data::ColliderShape shape,
                 const glm::vec3& centre, const glm::vec3& size);
// A prop instance's placement: position, heading (degrees about +y) and uniform scale.
glm::mat4 PropPlacement(const glm::vec3& position, float heading, float scale = 1.0f);

// The sky material of a sky record.
SkyMaterialPtr MakeSky(const data::SkyData& sky);

// Builds the world into `scene`.
BuiltWorld BuildWorld(Scene& scene, WorldAssets& assets = WorldAssets::Shared());

}  // namespace sky
