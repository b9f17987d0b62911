#include "content/world_builder.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/landing_route_link.h"
#include "content/model_builder.h"
#include "content/town_buildings.h"
#include "content/world_clouds.h"
#include "content/world_effects.h"
#include "flight/auto_landing_region.h"
#include "flight/waypoint_circuit.h"
#include "fx/water_anim2.h"
#include "platform/app/asset_paths.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain_chunk.h"
#include "platform/render/terrain_shore.h"
#include "platform/render/texture.h"
#include "platform/render/water_surface.h"

namespace sky {
namespace {

using data::BoxVolume;

constexpr int kTerrainChunkCells = 64;  // terrain cells along a drawn chunk's side
constexpr float kChunkSize = 1024.0f;   // metres of scenery baked into one mesh
constexpr float kSlabThickness = 2.0f;  // paved areas are boxes this deep under their surface
constexpr float kPaintLift = 0.06f;     // markings sit this far above the paving
// Paving sits this far above the ground it was levelled into: the wheels and a hard landing meet
// the paving alone, not the paving and the terrain at once (each contact would cost health).
constexpr float kPaveLift = 0.1f;

glm::quat Heading(float degrees) { return Transform::FromEuler({0.0f, degrees, 0.0f}); }

Entity& Place(Scene& scene, Entity& parent, const std::string& name, const glm::vec3& position,
              float heading = 0.0f) {
  Entity& e = scene.CreateEntity(name, &parent);
  e.GetTransform().localPosition = position;
  e.GetTransform().localRotation = Heading(heading);
  return e;
}

// A box volume as an entity with its box collider (trigger or solid).
Entity& Volume(Scene& scene, Entity& parent, const std::string& name, const BoxVolume& box, bool trigger,
               int layer = kIgnoreRaycastLayer) {
  Entity& e = Place(scene, parent, name, box.centre, box.headingDegrees);
  if (!box.tag.empty()) e.SetTag(box.tag);
  e.SetLayer(layer);
  e.AddComponent<BoxCollider>(BoxColliderDesc{.size = box.size, .isTrigger = trigger});
  return e;
}

// A paved slab as a triangle mesh: ray casts against long thin boxes come out centimetres off,
// enough to jolt a wheel's suspension, while a mesh is hit exactly.
Entity& Slab(Scene& scene, Entity& parent, const std::string& name, const BoxVolume& box) {
  Entity& e = Place(scene, parent, name, box.centre, box.headingDegrees);
  e.SetTag("Ground");
  MeshColliderDesc desc;
  const glm::vec3 h = box.size * 0.5f;
  for (int i = 0; i < 8; ++i)
    desc.vertices.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
  // Outward faces: -x, +x, -y, +y, -z, +z (corner index bits: x 1, y 2, z 4).
  const std::uint32_t faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                     {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const auto& f : faces) {
    desc.indices.insert(desc.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  }
  e.AddComponent<MeshCollider>(std::move(desc));
  return e;
}

void AddBox(Mesh& mesh, const glm::mat4& placement, const glm::vec3& centre, const glm::vec3& size,
            const glm::vec3& colour) {
  static const MeshPtr unit = primitives::Box();
  AppendMesh(mesh, *unit,
             placement * glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), size),
             glm::vec4(colour, 1.0f));
}

// Seven-segment digits painted as bars: no font needed on the ground.
void AddDigits(Mesh& mesh, const glm::mat4& placement, const data::RunwayMarking& marking) {
  static const int kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
  const int count = static_cast<int>(marking.text.size());
  if (count == 0) return;
  const float digitWidth = marking.size.x / float(count);
  const float w = digitWidth * 0.7f, h = marking.size.y, bar = std::max(0.5f, w * 0.18f);
  const glm::mat4 frame = placement *
                          glm::translate(glm::mat4(1.0f), {marking.centre.x, kPaintLift, marking.centre.y}) *
                          glm::mat4_cast(Heading(marking.headingDegrees));
  for (int i = 0; i < count; ++i) {
    const char c = marking.text[i];
    if (c < '0' || c > '9') continue;
    const int bits = kSegments[c - '0'];
    const float x = -marking.size.x * 0.5f + digitWidth * (float(i) + 0.5f);
    // Read by a pilot looking along +z: the top of the digit is the far end, its left is -x.
    const struct {
      int bit;
      glm::vec3 centre, size;
    } segments[] = {
        {0x01, {x, 0, h * 0.5f}, {w, 0.02f, bar}},                      // top
        {0x02, {x + w * 0.5f, 0, h * 0.25f}, {bar, 0.02f, h * 0.5f}},   // top right
        {0x04, {x + w * 0.5f, 0, -h * 0.25f}, {bar, 0.02f, h * 0.5f}},  // bottom right
        {0x08, {x, 0, -h * 0.5f}, {w, 0.02f, bar}},                     // bottom
        {0x10, {x - w * 0.5f, 0, -h * 0.25f}, {bar, 0.02f, h * 0.5f}},  // bottom left
        {0x20, {x - w * 0.5f, 0, h * 0.25f}, {bar, 0.02f, h * 0.5f}},   // top left
        {0x40, {x, 0, 0}, {w, 0.02f, bar}},                             // middle
    };
    for (const auto& s : segments) {
      if (bits & s.bit) AddBox(mesh, frame, s.centre, s.size, glm::vec3(0.95f));
    }
  }
}

void BuildRunway(Scene& scene, Entity& parent, const data::RunwayData& runway, BuiltWorld& built) {
  BoxVolume slab = runway.Slab(kSlabThickness);
  slab.centre.y += kPaveLift;
  Entity& strip = Slab(scene, parent, "Runway " + runway.name, slab);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "runway " + runway.name;
  const glm::mat4 surface = glm::translate(glm::mat4(1.0f), {0.0f, kSlabThickness * 0.5f, 0.0f});
  AddBox(*mesh, glm::mat4(1.0f), glm::vec3(0.0f), slab.size, runway.surfaceColour);
  for (const data::RunwayMarking& marking : runway.markings) {
    if (marking.kind == data::MarkingKind::Number) {
      AddDigits(*mesh, surface, marking);
    } else {
      AddBox(*mesh, surface, {marking.centre.x, kPaintLift * 0.5f, marking.centre.y},
             {marking.size.x, kPaintLift, marking.size.y}, glm::vec3(0.95f));
    }
  }
  mesh->MarkChanged();
  // Flat on the ground: its shadow would fall on nothing but itself, and would fill the shadow map.
  strip.AddComponent<MeshRenderer>(mesh, WhiteMaterial()).castShadows = false;
  BuiltRunway& links = built.runways[runway.name];
  links.strip = &strip;

  // The landing aids are placed in world space, not in the slab's frame.
  Entity& aids = scene.CreateEntity("Landing " + runway.name, &parent);
  Entity& region = Volume(scene, aids, "LandingRegion", runway.landingRegion, true);
  region.AddComponent<AutoLandingRegion>();
  // Named for its runway: colliders end up scene roots (below), and a landing says where it was.
  Entity& zone = Volume(scene, aids, "LandingZone " + runway.name, runway.landingZone, true);
  zone.SetTag("Landing");
  Entity& route = scene.CreateEntity("ApproachRoute", &aids);
  links.landingRegion = &region;
  links.landingZone = &zone;
  links.approachRoute = &route;
  auto& circuit = route.AddComponent<WaypointCircuit>();
  region.AddComponent<LandingRouteLink>().route = &circuit;
  int index = 0;
  for (const glm::vec3& point : runway.approach) {
    Entity& waypoint = Place(scene, route, "Waypoint" + std::to_string(index++), point);
    circuit.waypointList.emplace_back(&waypoint);
  }
  Place(scene, aids, "TakeoffStart", runway.takeoffStart.position, runway.takeoffStart.headingDegrees);
}

// A flat paved box drawn and solid, its top at `box.centre.y`.
void BuildPaving(Scene& scene, Entity& parent, const std::string& name, BoxVolume box,
                 const glm::vec3& colour) {
  box.size.y = kSlabThickness;
  box.centre.y += kPaveLift - kSlabThickness * 0.5f;
  Entity& e = Slab(scene, parent, name, box);
  auto mesh = std::make_shared<Mesh>();
  AddBox(*mesh, glm::mat4(1.0f), glm::vec3(0.0f), box.size, colour);
  mesh->MarkChanged();
  e.AddComponent<MeshRenderer>(mesh, WhiteMaterial()).castShadows = false;  // flat on the ground, as a runway
}

void BuildStrip(Scene& scene, Entity& parent, const std::string& name, glm::vec2 from, glm::vec2 to,
                float width, float height, const glm::vec3& colour) {
  const glm::vec2 d = to - from;
  const float length = glm::length(d);
  if (length < 0.01f) return;
  BoxVolume box;
  box.centre = {(from.x + to.x) * 0.5f, height, (from.y + to.y) * 0.5f};
  box.size = {width, 0.0f, length + width};  // overlapping ends join the corners
  box.headingDegrees = glm::degrees(std::atan2(d.x, d.y));
  BuildPaving(scene, parent, name, box, colour);
}

// What one scenery chunk holds, copied out of the world data so that a dropped mesh can be baked
// again after the data is gone.
struct SceneryContents {
  glm::vec3 origin{0.0f};
  std::vector<std::pair<data::PropInstance, data::PropModel>> props;
  std::vector<data::BuildingData> buildings;
};

// The chunk's drawn parts (lively parts excluded: they move on their own) and, when asked, its solids.
void BakeSceneryChunk(const SceneryContents& contents, Mesh& mesh, MeshColliderDesc* solid) {
  for (const auto& [prop, model] : contents.props) {
    const glm::mat4 placement =
        PropPlacement(prop.position - contents.origin, prop.headingDegrees, prop.scale);
    data::VisitParts(model.parts, [&](const data::ModelPart& part, const glm::mat4& modelFromPart) {
      if (IsLivelyPart(part)) return;
      if (MeshPtr shape = PartShapeMesh(part)) {
        AppendMesh(mesh, *shape, placement * modelFromPart, glm::vec4(part.colour, 1.0f));
      }
    });
    if (solid)
      AppendSolid(*solid, placement, model.collider.shape, model.collider.centre, model.collider.size);
  }
  UsePlainFacade(mesh, 0);  // the props show their vertex colours
  for (const data::BuildingData& building : contents.buildings) {
    const glm::mat4 placement = PropPlacement(building.position - contents.origin, building.headingDegrees);
    AppendBuilding(mesh, building, placement);
    // The walls are the building's solid part; roofs stay within the footprint.
    if (solid) {
      AppendSolid(*solid, placement, data::ColliderShape::Box, {0.0f, building.height * 0.5f, 0.0f},
                  {building.footprint.x, building.height, building.footprint.y});
    }
  }
}

void BakeScenery(WorldAssets& assets) {
  const data::WorldData& world = assets.world;
  std::map<std::pair<int, int>, std::shared_ptr<SceneryContents>> chunks;
  auto chunkFor = [&](const glm::vec3& p) -> SceneryContents& {
    const std::pair<int, int> key{int(std::floor(p.x / kChunkSize)), int(std::floor(p.z / kChunkSize))};
    auto& contents = chunks[key];
    if (!contents) {
      contents = std::make_shared<SceneryContents>();
      contents->origin =
          glm::vec3((float(key.first) + 0.5f) * kChunkSize, 0.0f, (float(key.second) + 0.5f) * kChunkSize);
    }
    return *contents;
  };
  for (const data::PropInstance& prop : world.props) {
    const data::PropModel* model = world.FindPropModel(prop.model);
    if (!model) continue;
    const glm::mat4 placement = PropPlacement(prop.position, prop.headingDegrees, prop.scale);
    data::VisitParts(model->parts, [&](const data::ModelPart& part, const glm::mat4& modelFromPart) {
      if (!IsLivelyPart(part)) return;
      data::ModelPart alone = part;
      alone.children.clear();
      assets.livelyParts.push_back({std::move(alone), model->kind, placement * modelFromPart});
    });
    chunkFor(prop.position).props.emplace_back(prop, *model);
  }
  for (const data::BuildingData& building : world.town.buildings)
    chunkFor(building.position).buildings.push_back(building);
  for (auto& [key, contents] : chunks) {
    auto mesh = std::make_shared<Mesh>();
    MeshColliderDesc solid;
    BakeSceneryChunk(*contents, *mesh, &solid);
    mesh->name = "scenery " + std::to_string(key.first) + "," + std::to_string(key.second);
    mesh->MarkChanged();
    // The chunk's triangles are only for drawing, and a drawn chunk lives on the GPU: its arrays go
    // now, keeping the bounds, and are baked again when a renderer first uploads it. A run that
    // draws nothing never holds them.
    mesh->remakeArrays = [contents = contents](Mesh& dropped) {
      BakeSceneryChunk(*contents, dropped, nullptr);
    };
    mesh->DropArrays();
    assets.scenery.push_back({contents->origin, mesh, {}});
    if (!solid.indices.empty()) assets.solids.push_back({contents->origin, mesh, std::move(solid)});
  }
}

void BuildScenery(Scene& scene, Entity& parent, const WorldAssets& assets) {
  Entity& scenery = scene.CreateEntity("Scenery", &parent);
  for (const WorldAssets::SceneryChunk& chunk : assets.scenery) {
    Entity& e = Place(scene, scenery, chunk.mesh->name, chunk.origin);
    e.AddComponent<MeshRenderer>(chunk.mesh, SceneryMaterial());
  }
  Entity& solids = scene.CreateEntity("Colliders", &scenery);
  for (const WorldAssets::SceneryChunk& chunk : assets.solids) {
    Entity& e = Place(scene, solids, chunk.mesh->name, chunk.origin);
    e.SetTag("Ground");
    e.SetLayer(kIgnoreRaycastLayer);
    e.AddComponent<MeshCollider>(chunk.colliders);
  }
}

void BuildTerrain(Scene& scene, Entity& parent, WorldAssets& assets, BuiltWorld& built) {
  const data::TerrainHeightField& heights = assets.heights;
  if (heights.Heights().empty()) return;  // the world could not be read
  Entity& terrain = scene.CreateEntity("Terrain", &parent);
  terrain.SetTag(assets.world.terrain.tag);
  terrain.GetTransform().localPosition = heights.Corner();
  terrain.AddComponent<TerrainCollider>(TerrainDesc{.columns = heights.Columns(),
                                                    .rows = heights.Rows(),
                                                    .size = heights.Size(),
                                                    .heights = heights.Heights()});
  // Drawn as a grid of chunks, each culled and thinned with distance on its own; the meshes are
  // built when first drawn and kept for later scenes.
  const int columns = heights.Columns(), rows = heights.Rows();
  const int across = (columns - 2) / kTerrainChunkCells + 1, down = (rows - 2) / kTerrainChunkCells + 1;
  if (assets.terrainChunks.empty()) assets.terrainChunks.resize(static_cast<std::size_t>(across * down));
  // The sand of the colour file reaches 3 m; the shore shader paints it from the height instead.
  constexpr float kSandTop = 3.05f;
  auto material = TerrainShoreMaterial({.seaLevel = assets.world.sea.height});
  for (int j = 0; j < down; ++j) {
    for (int i = 0; i < across; ++i) {
      const std::string name = "TerrainChunk " + std::to_string(i) + "," + std::to_string(j);
      Entity& chunk = scene.CreateEntity(name, &terrain);
      auto& renderer = chunk.AddComponent<MeshRenderer>(nullptr, material);
      renderer.castShadows = false;
      const auto slot = static_cast<std::size_t>(j * across + i);
      renderer.makeMesh = [&assets, slot, i, j, name] {
        MeshPtr& mesh = assets.terrainChunks[slot];
        if (!mesh) {
          if (assets.terrainField.heights.empty()) {
            const data::TerrainHeightField& h = assets.heights;
            assets.terrainField = HeightField{
                .columns = h.Columns(), .rows = h.Rows(), .cellSize = h.Spacing().x, .heights = h.Heights()};
          }
          mesh = BuildTerrainChunk({.field = &assets.terrainField,
                                    .colors = &assets.terrainColours,
                                    .firstColumn = i * kTerrainChunkCells,
                                    .firstRow = j * kTerrainChunkCells,
                                    .cells = kTerrainChunkCells,
                                    .arraysOnlyWhenDrawn = true,
                                    .ownColourAbove = kSandTop,
                                    .smoothCoastAt = assets.world.sea.height});
          if (mesh) mesh->name = name;
        }
        return mesh;
      };
    }
  }
  built.terrain = &terrain;
}

void BuildSea(Scene& scene, Entity& parent, WorldAssets& assets, BuiltWorld& built) {
  const data::SeaData& sea = assets.world.sea;
  Entity& e = Place(scene, parent, "Sea", {0.0f, sea.height, 0.0f});
  auto& water = e.AddComponent<WaterSurface>();
  water.size = sea.size;
  // The waves are metres long and the sea kilometres wide: the grid's vertices only shade its broad
  // swell, and more of them cost a software renderer's main thread for no visible gain.
  water.gridResolution = 48;
  if (assets.seaMesh)
    water.mesh = assets.seaMesh;
  else {
    water.Rebuild();
    assets.seaMesh = water.mesh;
  }
  auto material = WaterSurface::DefaultMaterial()->Clone();
  material->sortOrder = -2;  // under every other blended surface: clouds seen from above cover it
  material->color = glm::vec4(sea.shallowColour, material->color.a);
  material->SetColor("_DeepColor", glm::vec4(sea.deepColour, 1.0f));
  material->SetFloat("_WaveHeight", sea.waveHeight);
  if (assets.seaFrames.colours.empty()) assets.seaFrames = MakeSeaFrames({.frames = sea.animationFrames});
  material->textureScale = sea.size / kSeaTileMetres;
  material->mainTexture = assets.seaFrames.colours.front();
  material->SetTexture("_BumpMap", assets.seaFrames.normals.front());
  water.material = material;
  auto& ripples = e.AddComponent<WaterAnim2>();
  ripples.Textures = assets.seaFrames.colours;
  ripples.NormalTextures = assets.seaFrames.normals;
  ripples.NormalMapOn = true;
  ripples.fps = std::max(1, static_cast<int>(std::lround(sea.animationFps)));
  BoxVolume trigger = sea.trigger;
  trigger.centre.y -= sea.height;  // a child of the sea surface
  trigger.tag = "Water";
  Volume(scene, e, "SeaTrigger", trigger, true);
  // The altitude ray stops at the water, not on the sea bed: it meets this flat surface, one
  // triangle pair that a ray finds at once (a ray through the tall trigger box costs a convex cast).
  Entity& surface = Place(scene, e, "SeaSurface", {0.0f, trigger.centre.y + trigger.size.y * 0.5f, 0.0f});
  surface.SetTag("Water");
  const glm::vec2 half{trigger.size.x * 0.5f, trigger.size.z * 0.5f};
  surface.AddComponent<MeshCollider>(MeshColliderDesc{
      .vertices = {{-half.x, 0, -half.y}, {half.x, 0, -half.y}, {half.x, 0, half.y}, {-half.x, 0, half.y}},
      .indices = {0, 2, 1, 0, 3, 2},
      .isTrigger = true});
  built.sea = &e;
}

void BuildClouds(Scene& scene, Entity& parent, WorldAssets& assets, BuiltWorld& built) {
  const data::WorldData& world = assets.world;
  if (world.clouds.empty()) return;
  if (!assets.clouds)
    assets.clouds = std::make_shared<CloudField>(BakeClouds(world.clouds), world.clouds.size());
  Entity& clouds = scene.CreateEntity("Clouds", &parent);
  auto material = std::make_shared<Material>("Clouds", MaterialShader::Cloud);
  material->blend = BlendMode::Transparent;
  material->doubleSided = true;
  material->mainTexture = CloudPuffTexture();
  material->sortOrder = -1;  // over the sea, under every other blended thing (all nearer than clouds)
  auto& renderer = clouds.AddComponent<MeshRenderer>(assets.clouds->AtCover(1.0f), material);
  renderer.castShadows = false;
  auto& look = clouds.AddComponent<SkyClouds>();
  look.field = assets.clouds;
  for (const data::SkyData& sky : world.skies) look.lookBySky[sky.name] = {sky.cloudColour, sky.cloudCover};
  built.clouds = &clouds;
}

void BuildLighting(Scene& scene, Entity& parent, const data::WorldData& world, BuiltWorld& built) {
  for (const data::SkyData& sky : world.skies) built.skies[sky.name] = MakeSky(sky);
  const data::SkyData* sky = world.FindSky(world.defaultSky);
  if (!sky && !world.skies.empty()) sky = &world.skies.front();
  Entity& lighting = scene.CreateEntity("Lighting", &parent);
  auto& look = lighting.AddComponent<RenderSettings>();
  Entity& sun = scene.CreateEntity("Sun", &lighting);
  auto& light = sun.AddComponent<Light>();
  if (!sky) return;
  look.sky = built.skies[sky->name];
  look.ambientColor = sky->ambientColour;
  look.fog.enabled = sky->fog.end > sky->fog.start;
  look.fog.matchSkyHorizon = false;
  look.fog.color = sky->fog.colour;
  look.fog.start = sky->fog.start;
  look.fog.end = sky->fog.end;
  light.color = sky->lightColour;
  light.intensity = sky->lightIntensity;
  sun.GetTransform().localRotation = Transform::LookRotation(sky->sunDirection, {0.0f, 0.0f, 1.0f});
}

}  // namespace

void AppendSolid(MeshColliderDesc& solid, const glm::mat4& placement, data::ColliderShape shape,
                 const glm::vec3& centre, const glm::vec3& size) {
  if (shape == data::ColliderShape::None) return;
  const auto base = static_cast<std::uint32_t>(solid.vertices.size());
  const int sides = shape == data::ColliderShape::Box ? 4 : 8;
  const glm::vec3 h = size * 0.5f;
  for (int k = 0; k < sides; ++k) {
    // A box's corners sit at 45 degrees; a prism's corners go round the cylinder.
    const float a = 6.2831853f * (float(k) + (sides == 4 ? 0.5f : 0.0f)) / float(sides);
    const float scale = sides == 4 ? 1.41421356f : 1.0f;
    const glm::vec2 ring{std::cos(a) * h.x * scale, std::sin(a) * h.z * scale};
    for (float y : {-h.y, h.y})
      solid.vertices.push_back(glm::vec3(placement * glm::vec4(centre + glm::vec3(ring.x, y, ring.y), 1.0f)));
  }
  for (int k = 0; k < sides; ++k) {
    const std::uint32_t b0 = base + 2 * k, t0 = b0 + 1, b1 = base + 2 * ((k + 1) % sides), t1 = b1 + 1;
    solid.indices.insert(solid.indices.end(), {b0, t0, t1, b0, t1, b1});
  }
  for (int k = 1; k + 1 < sides; ++k) {
    solid.indices.insert(solid.indices.end(), {base + 1, base + 2 * k + 3, base + 2 * k + 1});  // top
    solid.indices.insert(solid.indices.end(), {base, base + 2 * k, base + 2 * k + 2});          // bottom
  }
}

glm::mat4 PropPlacement(const glm::vec3& position, float heading, float scale) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(Heading(heading)) *
         glm::scale(glm::mat4(1.0f), glm::vec3(scale));
}

SkyMaterialPtr MakeSky(const data::SkyData& sky) {
  auto material = std::make_shared<SkyMaterial>();
  material->name = sky.name;
  material->zenithColor = sky.zenithColour;
  material->horizonColor = sky.horizonColour;
  material->groundColor = sky.groundColour;
  material->sunColor = sky.sunColour;
  material->sunSize = sky.sunSize;
  material->sunGlow = sky.sunGlow;
  material->horizonSharpness = sky.horizonSharpness;
  material->exposure = sky.exposure;
  return material;
}

std::unique_ptr<WorldAssets> WorldAssets::Load() {
  auto assets = std::make_unique<WorldAssets>();
  assets->world = data::LoadWorldData(AssetPaths::Resolve("data/world.json"));
  assets->heights = data::TerrainHeightField::Load(AssetPaths::Resolve(assets->world.terrain.heightFile),
                                                   assets->world.terrain);
  TexturePtr colours = Texture::Load(assets->world.terrain.colourFile);
  if (!colours->IsPlaceholder() && colours->Width() == assets->heights.Columns() &&
      colours->Height() == assets->heights.Rows()) {
    const std::vector<std::uint8_t>& pixels = colours->Pixels();
    assets->terrainColours.reserve(pixels.size() / 4);
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
      assets->terrainColours.push_back(glm::vec4(pixels[i], pixels[i + 1], pixels[i + 2], 255.0f) / 255.0f);
    }
  }
  BakeScenery(*assets);
  BakeCliffs(*assets);
  return assets;
}

WorldAssets& WorldAssets::Shared() {
  static std::unique_ptr<WorldAssets> shared = [] {
    try {
      return Load();
    } catch (const std::exception& error) {
      // DataError for the world file, AssetError for the height file.
      spdlog::error("world: {}; flying over an empty sea", error.what());
      return std::make_unique<WorldAssets>();
    }
  }();
  return *shared;
}

BuiltWorld BuildWorld(Scene& scene, WorldAssets& assets) {
  const data::WorldData& world = assets.world;
  BuiltWorld built;
  Entity& root = scene.CreateEntity("World");
  built.root = &root;
  BuildLighting(scene, root, world, built);
  BuildClouds(scene, root, assets, built);
  BuildTerrain(scene, root, assets, built);
  BuildSea(scene, root, assets, built);
  for (const data::RunwayData& runway : world.runways) BuildRunway(scene, root, runway, built);
  for (const data::TaxiwayData& taxiway : world.taxiways) {
    for (std::size_t i = 0; i + 1 < taxiway.points.size(); ++i) {
      BuildStrip(scene, root, "Taxiway " + taxiway.name + " " + std::to_string(i), taxiway.points[i],
                 taxiway.points[i + 1], taxiway.width, taxiway.height, taxiway.surfaceColour);
    }
  }
  for (const data::PavedArea& apron : world.aprons) {
    BuildPaving(scene, root, "Apron " + apron.name, apron.area, apron.surfaceColour);
  }
  Entity& town = scene.CreateEntity("Town", &root);
  BuildPaving(scene, town, "Square", world.town.square.area, world.town.square.surfaceColour);
  int street = 0;
  for (const data::StreetData& s : world.town.streets) {
    BuildStrip(scene, town, "Street " + std::to_string(street++), s.from, s.to, s.width,
               world.town.square.area.centre.y + 0.02f, world.town.square.surfaceColour * 0.55f);
  }
  BuildScenery(scene, root, assets);
  BuildWorldEffects(scene, assets, built);
  Entity& edge = scene.CreateEntity("MapEdge", &root);
  int index = 0;
  for (const BoxVolume& volume : world.mapEdge.turnBack) {
    BoxVolume tagged = volume;
    tagged.tag = "EndOfTerrain";
    Volume(scene, edge, "TurnBack" + std::to_string(index++), tagged, true);
  }
  index = 0;
  for (const BoxVolume& volume : world.mapEdge.walls) {
    BoxVolume tagged = volume;
    tagged.tag = "EndOfTerrainOLd";
    Volume(scene, edge, "Wall" + std::to_string(index++), tagged, false);
  }
  // The physics reads every collider's world pose each step; for a scene root that is its own
  // pose, with no parents to multiply through.
  for (Collider* collider : root.GetComponentsInChildren<Collider>(true)) {
    Entity& owner = collider->GetEntity();
    if (owner.Parent()) owner.SetParent(nullptr, true);
  }
  return built;
}

}  // namespace sky
