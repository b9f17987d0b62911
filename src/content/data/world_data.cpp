/*
 * Builds a WorldData from a JSON document given as text or as a file. Both entry points pass the
 * root node to ParseWorld, which hands each section to a small parser that first lists the keys it
 * accepts and then reads and checks the values. Names of skies and kinds of prop models are
 * collected in sets while their lists are read, and later references are checked against those
 * sets, so definitions must be parsed before their uses. The finished world answers lookups by
 * name with a linear scan and computes runway geometry on request.
 */
#include "content/data/world_data.h"

#include <set>

#include "content/data/data_node.h"

namespace sky::data {
namespace {

// A non-empty requiredTag makes the tag mandatory, and it must match exactly, including case. With
// an empty requiredTag the tag is optional and is stored as written.
BoxVolume ParseVolume(const DataNode& node, std::string_view requiredTag) {
  node.ExpectObject({"centre", "size", "heading", "tag"});
  BoxVolume v;
  v.centre = node.Vec3("centre");
  v.size = node.PositiveVec3("size");
  v.headingDegrees = node.NumberOr("heading", 0.0f);
  if (!requiredTag.empty()) {
    v.tag = node.String("tag");
    if (v.tag != requiredTag) node.FailAt("tag", "expected the tag \"" + std::string(requiredTag) + "\"");
  } else {
    v.tag = node.StringOr("tag", "");
  }
  return v;
}

TerrainData ParseTerrain(const DataNode& node) {
  node.ExpectObject({"height_file", "colour_file", "samples", "size", "height_base", "height_step", "tag"});
  TerrainData t;
  t.heightFile = node.String("height_file");
  t.colourFile = node.String("colour_file");
  const DataNode samples = node.Member("samples");
  const auto counts = samples.Elements();
  if (counts.size() != 2) samples.Fail("expected [columns, rows]");
  // The range is checked as long long before narrowing to int, because a value such as 4294967298
  // could otherwise wrap round to 2 and pass. A number written as 2.0 is refused, since JSON
  // treats it as floating point. Two is the least that gives a grid one cell along an axis.
  auto count = [](const DataNode& n) {
    if (!n.Json().is_number_integer() || n.Json().get<long long>() < 2 || n.Json().get<long long>() > 8193)
      n.Fail("expected a whole number of samples from 2 to 8193");
    return static_cast<int>(n.Json().get<long long>());
  };
  t.samplesX = count(counts[0]);
  t.samplesZ = count(counts[1]);
  t.size = node.PositiveVec2("size");
  t.heightBase = node.Number("height_base");
  t.heightStep = node.PositiveNumber("height_step");
  t.tag = node.String("tag");
  // RunwayData::Slab gives its box the same tag, so terrain and runway slabs carry one common
  // ground tag.
  if (t.tag != "Ground") node.FailAt("tag", "expected the tag \"Ground\"");
  return t;
}

FogData ParseFog(const DataNode& node) {
  node.ExpectObject({"colour", "start", "end"});
  FogData f;
  f.colour = node.Colour("colour");
  f.start = node.NonNegativeNumber("start");
  f.end = node.PositiveNumber("end");
  // Equal distances are refused as well, so end - start is above zero for any later division by
  // the length of the fog range. A start of 0 is valid.
  if (f.end <= f.start) node.FailAt("end", "fog must end beyond where it starts");
  return f;
}

SkyData ParseSky(const DataNode& node) {
  node.ExpectObject({"name", "zenith_colour", "horizon_colour", "ground_colour", "sun_colour", "sun_size",
                     "sun_glow", "horizon_sharpness", "exposure", "sun_direction", "light_colour",
                     "light_intensity", "ambient_colour", "cloud_colour", "cloud_cover", "fog"});
  SkyData s;
  s.name = node.String("name");
  s.zenithColour = node.Colour("zenith_colour");
  s.horizonColour = node.Colour("horizon_colour");
  s.groundColour = node.Colour("ground_colour");
  s.sunColour = node.Colour("sun_colour");
  s.sunSize = node.NumberIn("sun_size", 0.0f, 45.0f);
  s.sunGlow = node.NumberIn("sun_glow", 0.0f, 1.0f);
  s.horizonSharpness = node.PositiveNumber("horizon_sharpness");
  s.exposure = node.PositiveNumber("exposure");
  s.sunDirection = node.Direction("sun_direction");
  s.lightColour = node.Colour("light_colour");
  s.lightIntensity = node.NonNegativeNumber("light_intensity");
  s.ambientColour = node.Colour("ambient_colour");
  s.cloudColour = node.Colour("cloud_colour");
  s.cloudCover = node.NumberIn("cloud_cover", 0.0f, 1.0f);
  // Fog belongs to the sky and not to the world, so a change of sky can bring its own fog colour
  // and distances.
  s.fog = ParseFog(node.Member("fog"));
  return s;
}

SeaData ParseSea(const DataNode& node) {
  node.ExpectObject({"height", "size", "shallow_colour", "deep_colour", "wave_height", "animation_frames",
                     "animation_fps", "trigger"});
  SeaData s;
  s.height = node.Number("height");
  s.size = node.PositiveVec2("size");
  s.shallowColour = node.Colour("shallow_colour");
  s.deepColour = node.Colour("deep_colour");
  s.waveHeight = node.NonNegativeNumber("wave_height");
  s.animationFrames = node.Integer("animation_frames", 1, 64);
  s.animationFps = node.PositiveNumber("animation_fps");
  // The trigger is a separate volume with its own centre and size; nothing here ties it to the
  // sea's height or size.
  s.trigger = ParseVolume(node.Member("trigger"), "Water");
  return s;
}

RunwayMarking ParseMarking(const DataNode& node) {
  node.ExpectObject({"kind", "centre", "size", "heading", "text"});
  RunwayMarking m;
  m.kind = node.Choice<MarkingKind>("kind",
                                    {{"threshold_bar", MarkingKind::ThresholdBar},
                                     {"centre_dash", MarkingKind::CentreDash},
                                     {"number", MarkingKind::Number},
                                     {"touchdown_bar", MarkingKind::TouchdownBar},
                                     {"edge_line", MarkingKind::EdgeLine}},
                                    "marking kind");
  m.centre = node.Vec2("centre");
  m.size = node.PositiveVec2("size");
  m.headingDegrees = node.NumberOr("heading", 0.0f);
  // Text on any other kind is an error and is not silently dropped, which catches a marking given
  // the wrong kind.
  if (m.kind == MarkingKind::Number) {
    m.text = node.String("text");
  } else if (node.Has("text")) {
    node.FailAt("text", "only number markings have text");
  }
  return m;
}

// The heading has no default here, unlike the headings of volumes, buildings and props, which fall
// back to 0.
PlacedPoint ParsePlacedPoint(const DataNode& node) {
  node.ExpectObject({"position", "heading"});
  return {node.Vec3("position"), node.Number("heading")};
}

RunwayData ParseRunway(const DataNode& node) {
  node.ExpectObject({"name", "centre", "heading", "length", "width", "surface_colour", "markings",
                     "landing_region", "landing_zone", "approach", "takeoff_start"});
  RunwayData r;
  r.name = node.String("name");
  r.centre = node.Vec3("centre");
  // Limited to one turn, while volume and marking headings are read without a range.
  r.headingDegrees = node.NumberIn("heading", 0.0f, 360.0f);
  r.length = node.PositiveNumber("length");
  r.width = node.PositiveNumber("width");
  // A square runway fails too: a width of 45 needs a length above 45. This also catches the two
  // values being swapped.
  if (r.width >= r.length) node.FailAt("width", "a runway must be longer than it is wide");
  r.surfaceColour = node.Colour("surface_colour");
  for (const DataNode& marking : node.Array("markings", 1)) r.markings.push_back(ParseMarking(marking));
  // No particular tag is asked of the region, while the landing zone below must be tagged
  // "Landing".
  r.landingRegion = ParseVolume(node.Member("landing_region"), "");
  r.landingZone = ParseVolume(node.Member("landing_zone"), "Landing");
  for (const DataNode& point : node.Array("approach", 3)) r.approach.push_back(point.AsVec3());
  r.takeoffStart = ParsePlacedPoint(node.Member("takeoff_start"));
  return r;
}

TaxiwayData ParseTaxiway(const DataNode& node) {
  node.ExpectObject({"name", "points", "width", "height", "surface_colour"});
  TaxiwayData t;
  t.name = node.String("name");
  // The points have two coordinates, so the single height below serves for the whole taxiway.
  for (const DataNode& point : node.Array("points", 2)) t.points.push_back(point.AsVec2());
  t.width = node.PositiveNumber("width");
  t.height = node.Number("height");
  t.surfaceColour = node.Colour("surface_colour");
  return t;
}

PavedArea ParsePaved(const DataNode& node) {
  node.ExpectObject({"name", "area", "surface_colour"});
  PavedArea p;
  p.name = node.String("name");
  p.area = ParseVolume(node.Member("area"), "");
  p.surfaceColour = node.Colour("surface_colour");
  return p;
}

BuildingData ParseBuilding(const DataNode& node) {
  node.ExpectObject({"position", "footprint", "height", "heading", "roof", "roof_height", "floors", "colour",
                     "roof_colour"});
  BuildingData b;
  b.position = node.Vec3("position");
  b.footprint = node.PositiveVec2("footprint");
  b.height = node.PositiveNumber("height");
  b.headingDegrees = node.NumberOr("heading", 0.0f);
  b.roof = node.Choice<RoofKind>("roof",
                                 {{"flat", RoofKind::Flat},
                                  {"gable", RoofKind::Gable},
                                  {"pyramid", RoofKind::Pyramid},
                                  {"dome", RoofKind::Dome},
                                  {"spire", RoofKind::Spire}},
                                 "roof kind");
  // A flat roof may leave roof_height out and gets 0. The other kinds need a height above zero, as
  // a gable or spire of height 0 would be flat.
  b.roofHeight = b.roof == RoofKind::Flat ? node.NonNegativeNumberOr("roof_height", 0.0f)
                                          : node.PositiveNumber("roof_height");
  b.floors = node.Integer("floors", 1, 200);
  b.colour = node.Colour("colour");
  b.roofColour = node.Colour("roof_colour");
  return b;
}

StreetData ParseStreet(const DataNode& node) {
  node.ExpectObject({"from", "to", "width"});
  return {node.Vec2("from"), node.Vec2("to"), node.PositiveNumber("width")};
}

TownData ParseTown(const DataNode& node) {
  node.ExpectObject({"name", "square", "streets", "buildings"});
  TownData t;
  t.name = node.String("name");
  t.square = ParsePaved(node.Member("square"));
  for (const DataNode& street : node.Array("streets", 1)) t.streets.push_back(ParseStreet(street));
  for (const DataNode& building : node.Array("buildings", 1)) t.buildings.push_back(ParseBuilding(building));
  return t;
}

PropCollider ParsePropCollider(const DataNode& node) {
  node.ExpectObject({"shape", "centre", "size"});
  PropCollider c;
  c.shape = node.Choice<ColliderShape>(
      "shape",
      {{"none", ColliderShape::None}, {"box", ColliderShape::Box}, {"cylinder", ColliderShape::Cylinder}},
      "collider shape");
  // With shape "none", centre and size are not read and keep their defaults, so code using the
  // collider must look at the shape first.
  if (c.shape != ColliderShape::None) {
    c.centre = node.Vec3("centre");
    c.size = node.PositiveVec3("size");
  }
  return c;
}

PropModel ParsePropModel(const DataNode& node) {
  node.ExpectObject({"kind", "parts", "collider"});
  PropModel m;
  m.kind = node.String("kind");
  // Livery slots are switched off, so a prop part must give its colour as numbers. Part names have
  // to be unique within this model but may be repeated in another one.
  m.parts = ParsePartTrees(node, "parts", false);
  m.collider = ParsePropCollider(node.Member("collider"));
  return m;
}

// The kinds set must already hold all the prop models, or a valid reference would be refused.
PropInstance ParseProp(const DataNode& node, const std::set<std::string>& kinds) {
  node.ExpectObject({"model", "position", "heading", "scale"});
  PropInstance p;
  p.model = node.String("model");
  if (!kinds.count(p.model)) node.FailAt("model", "no prop model \"" + p.model + "\"");
  p.position = node.Vec3("position");
  p.headingDegrees = node.NumberOr("heading", 0.0f);
  // A missing scale means 1, but a scale that is given must be positive, so zero and mirrored
  // props are refused.
  p.scale = node.Has("scale") ? node.PositiveNumber("scale") : 1.0f;
  return p;
}

// Used for both the world's props and the cliffs of the nearby terrain, so both draw on the same
// prop models.
std::vector<PropInstance> ParseProps(const DataNode& node, std::string_view key,
                                     const std::set<std::string>& kinds) {
  std::vector<PropInstance> out;
  for (const DataNode& prop : node.Array(key)) out.push_back(ParseProp(prop, kinds));
  return out;
}

// Fills a local WorldData, so a caller gets either a complete world or none. The "about" key is
// accepted but its value is not kept.
WorldData ParseWorld(const DataNode& root) {
  root.ExpectObject({"about", "terrain", "sea", "skies", "default_sky", "clouds", "runways", "taxiways",
                     "aprons", "town", "prop_models", "props", "map_edge", "nearby_terrain", "sky_changes"});
  WorldData w;
  w.terrain = ParseTerrain(root.Member("terrain"));
  w.sea = ParseSea(root.Member("sea"));

  std::set<std::string> skyNames;
  for (const DataNode& sky : root.Array("skies", 1)) {
    w.skies.push_back(ParseSky(sky));
    // The name is known once the sky has been parsed, hence the check after push_back. Failing on
    // the element's own node ties the error to the second sky of that name and not to the whole
    // list.
    if (!skyNames.insert(w.skies.back().name).second) sky.FailAt("name", "sky name used twice");
  }
  w.defaultSky = root.String("default_sky");
  // Can be checked only after the whole list is read, because the default may be any sky in it.
  // After this, FindSky(defaultSky) finds an entry.
  if (!skyNames.count(w.defaultSky)) root.FailAt("default_sky", "no sky named \"" + w.defaultSky + "\"");

  for (const DataNode& cloud : root.Array("clouds")) {
    cloud.ExpectObject({"centre", "size"});
    w.clouds.push_back({cloud.Vec3("centre"), cloud.PositiveVec3("size")});
  }

  // Used just to refuse duplicates, which keeps FindRunway unambiguous.
  std::set<std::string> runwayNames;
  for (const DataNode& runway : root.Array("runways", 3)) {
    w.runways.push_back(ParseRunway(runway));
    if (!runwayNames.insert(w.runways.back().name).second) runway.FailAt("name", "runway name used twice");
  }
  for (const DataNode& taxiway : root.Array("taxiways", 1)) w.taxiways.push_back(ParseTaxiway(taxiway));
  for (const DataNode& apron : root.Array("aprons")) w.aprons.push_back(ParsePaved(apron));
  w.town = ParseTown(root.Member("town"));

  // Collects the kinds that ParseProps checks against for the props and, further down, for the
  // cliffs. Both calls must stay below this loop.
  std::set<std::string> kinds;
  for (const DataNode& model : root.Array("prop_models", 1)) {
    w.propModels.push_back(ParsePropModel(model));
    if (!kinds.insert(w.propModels.back().kind).second) model.FailAt("kind", "prop model kind used twice");
  }
  w.props = ParseProps(root, "props", kinds);

  const DataNode edge = root.Member("map_edge");
  edge.ExpectObject({"turn_back", "walls"});
  // The turn-back volumes and the walls are told apart by their tags as well as by their lists, so
  // an entry moved from one list to the other must have its tag changed.
  for (const DataNode& v : edge.Array("turn_back", 4))
    w.mapEdge.turnBack.push_back(ParseVolume(v, "EndOfTerrain"));
  // The comparison is exact, so data must spell this tag with the same mix of capitals.
  for (const DataNode& v : edge.Array("walls", 4))
    w.mapEdge.walls.push_back(ParseVolume(v, "EndOfTerrainOLd"));

  const DataNode nearby = root.Member("nearby_terrain");
  nearby.ExpectObject({"volume", "cliffs"});
  w.nearbyTerrain.volume = ParseVolume(nearby.Member("volume"), "");
  w.nearbyTerrain.cliffs = ParseProps(nearby, "cliffs", kinds);

  for (const DataNode& change : root.Array("sky_changes")) {
    change.ExpectObject({"volume", "sky"});
    // Braced initialisers run from left to right, so the volume is read before the sky name.
    SkyChangeData c{ParseVolume(change.Member("volume"), ""), change.String("sky")};
    if (!skyNames.count(c.sky)) change.FailAt("sky", "no sky named \"" + c.sky + "\"");
    // The sky name is checked above, before the move, because c.sky must not be relied on
    // afterwards.
    w.skyChanges.push_back(std::move(c));
  }
  return w;
}

}  // namespace

// Takes metres across the runway in x and along it in y. With forward (0, 0, 1), right is (1, 0,
// 0), so (10, 200) lands 10 to the right and 200 ahead of the centre. The right vector has no y
// part, so moving across does not change the height.
glm::vec3 RunwayData::ToWorld(glm::vec2 acrossAlong) const {
  const glm::vec3 forward = Forward();
  const glm::vec3 right{forward.z, 0.0f, -forward.x};
  return centre + right * acrossAlong.x + forward * acrossAlong.y;
}

// The box is lowered by half its thickness so that its top face stays level with the runway: at a
// centre height of 10 and a thickness of 2, the box is centred at 9 and reaches up to 10. The
// values follow the field order of BoxVolume.
BoxVolume RunwayData::Slab(float thickness) const {
  return {
      centre - glm::vec3(0.0f, thickness * 0.5f, 0.0f), {width, thickness, length}, headingDegrees, "Ground"};
}

// Returns null for an unknown name. The pointer refers into skies, so it is lost when that vector
// changes or the world is destroyed.
const SkyData* WorldData::FindSky(std::string_view name) const {
  for (const SkyData& sky : skies)
    if (sky.name == name) return &sky;
  return nullptr;
}

// Kinds are unique in a parsed world, so the first match is the only one. Null means there is no
// such kind.
const PropModel* WorldData::FindPropModel(std::string_view kind) const {
  for (const PropModel& model : propModels)
    if (model.kind == kind) return &model;
  return nullptr;
}

const RunwayData* WorldData::FindRunway(std::string_view name) const {
  for (const RunwayData& runway : runways)
    if (runway.name == name) return &runway;
  return nullptr;
}

// The names must stay the same as those ParseBuilding accepts for "roof". With no default case, a
// compiler can warn when a new kind is missing here; the final return covers values outside the
// enum.
std::string_view RoofKindName(RoofKind kind) {
  switch (kind) {
    case RoofKind::Flat:
      return "flat";
    case RoofKind::Gable:
      return "gable";
    case RoofKind::Pyramid:
      return "pyramid";
    case RoofKind::Dome:
      return "dome";
    case RoofKind::Spire:
      return "spire";
  }
  return "?";
}

// The parsed document is a named local, so it outlives the nodes that ParseWorld makes from it.
// The file name goes to both the text parser and the root node.
WorldData ParseWorldData(std::string_view jsonText, const std::string& fileName) {
  const nlohmann::json document = ParseJsonText(jsonText, fileName);
  return ParseWorld(DataNode(document, fileName));
}

// Differs from ParseWorldData just in where the JSON comes from; the same checks apply to both.
WorldData LoadWorldData(const std::filesystem::path& file) {
  const nlohmann::json document = ReadJsonFile(file);
  return ParseWorld(DataNode(document, file.string()));
}

}  // namespace sky::data
