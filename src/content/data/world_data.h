#pragma once
// The world's layout as authored in assets/data/world.json: terrain files, sea, skies, runways
// with their landing aids, taxiways, the town, props and the map's edge. Plain records: the scene
// builder maps them onto renderers and colliders; every value a collider needs is here.
//
// World axes: x east, y up, z north, metres; the terrain is centred on the origin. Headings are
// degrees clockwise seen from above, 0 along +z and 90 along +x (a turn about +y).

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/box_volume.h"
#include "content/data/model_part.h"

namespace sky::data {

struct TerrainData {
  std::string heightFile;   // assets-relative: little-endian uint16 samples, row-major, row = z
  std::string colourFile;   // assets-relative: 8-bit RGB PNG, one pixel per sample, row = z
  int samplesX = 0;         // columns (along x), at least 2
  int samplesZ = 0;         // rows (along z), at least 2
  glm::vec2 size{0.0f};     // extent along x and z, metres, centred on the origin
  float heightBase = 0.0f;  // metres at sample value 0
  float heightStep = 0.0f;  // metres per sample unit: height = heightBase + value * heightStep
  std::string tag;          // collider tag ("Ground")

  glm::vec2 Spacing() const { return {size.x / float(samplesX - 1), size.y / float(samplesZ - 1)}; }
  float MaxHeight() const { return heightBase + 65535.0f * heightStep; }
};

struct FogData {
  glm::vec3 colour{0.7f};
  float start = 0.0f;  // metres from the camera where fog begins
  float end = 0.0f;    // metres where it is complete (> start)
};

// One look of the sky; a level or a sky-change volume switches between these by name.
struct SkyData {
  std::string name;
  glm::vec3 zenithColour{0.0f};
  glm::vec3 horizonColour{0.0f};
  glm::vec3 groundColour{0.0f};
  glm::vec3 sunColour{1.0f};         // of the disc in the sky
  float sunSize = 2.5f;              // angular diameter, degrees
  float sunGlow = 0.35f;             // 0..1
  float horizonSharpness = 2.5f;     // > 0, larger is a thinner horizon band
  float exposure = 1.0f;             // > 0
  glm::vec3 sunDirection{0, -1, 0};  // unit direction the sunlight travels (from the sun)
  glm::vec3 lightColour{1.0f};       // of the sunlight on the world
  float lightIntensity = 1.0f;       // >= 0
  glm::vec3 ambientColour{0.4f};
  glm::vec3 cloudColour{1.0f};
  float cloudCover = 0.3f;  // 0..1, how much of the cloud field is shown
  FogData fog;
};

// A cloud cluster: an ellipsoid of soft cloud, world space.
struct CloudData {
  glm::vec3 centre{0.0f};
  glm::vec3 size{1.0f};  // diameters, metres
};

struct SeaData {
  float height = 0.0f;   // the water surface, metres
  glm::vec2 size{0.0f};  // extent of the drawn surface along x and z, centred on the origin
  glm::vec3 shallowColour{0.0f};
  glm::vec3 deepColour{0.0f};
  float waveHeight = 0.0f;    // metres, crest above the surface
  int animationFrames = 1;    // water texture frames, >= 1
  float animationFps = 1.0f;  // frames per second of game time, > 0
  BoxVolume trigger;          // tagged "Water": entering it sinks the aircraft
};

enum class MarkingKind { ThresholdBar, CentreDash, Number, TouchdownBar, EdgeLine };

// Paint on a runway, in the runway's own frame: x across (right of the landing direction),
// z along the landing direction, both from the runway's centre.
struct RunwayMarking {
  MarkingKind kind = MarkingKind::CentreDash;
  glm::vec2 centre{0.0f};       // (across, along), metres
  glm::vec2 size{1.0f};         // (width across, length along), metres
  float headingDegrees = 0.0f;  // relative to the runway: 0 reads for a pilot landing, 180 from the far end
  std::string text;             // Number only: the two digits painted
};

struct PlacedPoint {
  glm::vec3 position{0.0f};
  float headingDegrees = 0.0f;
};

struct RunwayData {
  std::string name;             // e.g. "09/27"
  glm::vec3 centre{0.0f};       // on the surface; centre.y is the surface height
  float headingDegrees = 0.0f;  // the landing direction
  float length = 0.0f;          // metres along the heading
  float width = 0.0f;           // metres across
  glm::vec3 surfaceColour{0.2f};
  std::vector<RunwayMarking> markings;
  BoxVolume landingRegion;          // entering it offers the automatic landing
  BoxVolume landingZone;            // tagged "Landing": touching it hands the aircraft to the brakes
  std::vector<glm::vec3> approach;  // the automatic landing's route, from the region to the rollout
  PlacedPoint takeoffStart;         // on the surface at the start of the take-off run

  float SurfaceHeight() const { return centre.y; }
  glm::vec3 Forward() const { return HeadingDirection(headingDegrees); }
  // A point given in the runway's frame (across, along) on its surface, world space.
  glm::vec3 ToWorld(glm::vec2 acrossAlong) const;
  // The runway's paved rectangle as a box `thickness` metres deep under the surface.
  BoxVolume Slab(float thickness) const;
};

struct TaxiwayData {
  std::string name;
  std::vector<glm::vec2> points;  // centre line (x, z), at least 2
  float width = 0.0f;
  float height = 0.0f;  // surface height, metres
  glm::vec3 surfaceColour{0.2f};
};

// A paved rectangle (aprons, squares).
struct PavedArea {
  std::string name;
  BoxVolume area;  // centre.y is the surface height; size.y is ignored
  glm::vec3 surfaceColour{0.5f};
};

enum class RoofKind { Flat, Gable, Pyramid, Dome, Spire };

struct BuildingData {
  glm::vec3 position{0.0f};   // centre of the footprint at ground level
  glm::vec2 footprint{1.0f};  // width (x) and depth (z) in the building's axes, metres
  float height = 0.0f;        // walls, ground to eaves, metres
  float headingDegrees = 0.0f;
  RoofKind roof = RoofKind::Flat;
  float roofHeight = 0.0f;  // above the eaves (0 for Flat)
  int floors = 1;           // storeys of windows on the walls
  // A landmark's (dome, spire) walls and roof; other buildings take theirs from the palettes of
  // content/data/building_parts.h.
  glm::vec3 colour{0.8f};  // walls
  glm::vec3 roofColour{0.5f};
};

struct StreetData {
  glm::vec2 from{0.0f};  // (x, z)
  glm::vec2 to{0.0f};
  float width = 0.0f;
};

struct TownData {
  std::string name;
  PavedArea square;  // the flattened, paved town site
  std::vector<StreetData> streets;
  std::vector<BuildingData> buildings;
};

enum class ColliderShape { None, Box, Cylinder };

// A prop's collider in the prop model's frame (scaled with the instance).
struct PropCollider {
  ColliderShape shape = ColliderShape::None;
  glm::vec3 centre{0.0f};
  glm::vec3 size{1.0f};  // Box: edge lengths; Cylinder: diameter x (= z), height y
};

struct PropModel {
  std::string kind;              // the name instances refer to
  std::vector<ModelPart> parts;  // origin at the foot of the prop
  PropCollider collider;
};

struct PropInstance {
  std::string model;         // PropModel kind
  glm::vec3 position{0.0f};  // where the model's origin stands
  float headingDegrees = 0.0f;
  float scale = 1.0f;  // uniform, > 0
};

struct MapEdgeData {
  std::vector<BoxVolume> turnBack;  // triggers tagged "EndOfTerrain", inside the walls
  std::vector<BoxVolume> walls;     // solid, tagged "EndOfTerrainOLd"
};

// The volume that shows extra terrain detail (cliffs) while the aircraft is inside it.
struct NearbyTerrainData {
  BoxVolume volume;
  std::vector<PropInstance> cliffs;
};

struct SkyChangeData {
  BoxVolume volume;
  std::string sky;  // SkyData name
};

struct WorldData {
  TerrainData terrain;
  SeaData sea;
  std::vector<SkyData> skies;
  std::string defaultSky;
  std::vector<CloudData> clouds;
  std::vector<RunwayData> runways;  // at least 3
  std::vector<TaxiwayData> taxiways;
  std::vector<PavedArea> aprons;
  TownData town;
  std::vector<PropModel> propModels;
  std::vector<PropInstance> props;
  MapEdgeData mapEdge;
  NearbyTerrainData nearbyTerrain;
  std::vector<SkyChangeData> skyChanges;

  const SkyData* FindSky(std::string_view name) const;
  const PropModel* FindPropModel(std::string_view kind) const;
  const RunwayData* FindRunway(std::string_view name) const;
};

// Reads world.json; DataError naming the file and the JSON path of the first bad value.
WorldData LoadWorldData(const std::filesystem::path& file);
// The same from text; `fileName` names it in errors.
WorldData ParseWorldData(std::string_view jsonText, const std::string& fileName);

std::string_view RoofKindName(RoofKind kind);

}  // namespace sky::data
