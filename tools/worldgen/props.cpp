// Props: the models (part trees in their own axes, origin at the foot) and where they stand.
#include <cmath>
#include <vector>

#include "noise.h"
#include "part_builder.h"
#include "world_content.h"

namespace worldgen {
namespace {

const glm::vec3 kBark{0.38f, 0.26f, 0.16f};
const glm::vec3 kPine{0.16f, 0.36f, 0.20f};
const glm::vec3 kLeaf{0.28f, 0.50f, 0.20f};
const glm::vec3 kPalmLeaf{0.30f, 0.56f, 0.22f};
const glm::vec3 kWhite{0.93f, 0.93f, 0.91f};
const glm::vec3 kRed{0.78f, 0.16f, 0.13f};
const glm::vec3 kSteel{0.62f, 0.66f, 0.70f};
const glm::vec3 kDark{0.12f, 0.14f, 0.17f};
const glm::vec3 kRock{0.47f, 0.43f, 0.39f};
const glm::vec3 kWood{0.52f, 0.38f, 0.24f};

json Collider(const std::string& shape, glm::vec3 centre, glm::vec3 size) {
  return {{"shape", shape}, {"centre", J(centre)}, {"size", J(size)}};
}

json Model(const std::string& kind, const std::vector<Part>& parts, json collider) {
  return {{"kind", kind}, {"parts", ToJson(parts)}, {"collider", std::move(collider)}};
}

// The parts overlap so that no gap shows: the trunk ends at 2.4 inside the lower crown, which
// starts at 1.6, and the upper crown starts at 5.8, below the lower one's tip at 7.6.
std::vector<Part> Conifer() {
  return {Shape("trunk", "cylinder", {0.5f, 2.4f, 0.5f}, {0, 1.2f, 0}, kBark).Mat("matte"),
          Shape("lower_crown", "cone", {3.4f, 6.0f, 3.4f}, {0, 4.6f, 0}, kPine).Mat("matte").Seg(8),
          Shape("upper_crown", "cone", {2.4f, 4.4f, 2.4f}, {0, 8.0f, 0}, kPine).Mat("matte").Seg(8)};
}

std::vector<Part> Broadleaf() {
  return {Shape("trunk", "cylinder", {0.6f, 3.2f, 0.6f}, {0, 1.6f, 0}, kBark).Mat("matte"),
          Shape("crown", "sphere", {5.0f, 4.2f, 5.0f}, {0, 5.0f, 0}, kLeaf).Mat("matte").Seg(10),
          Shape("crown_top", "sphere", {3.4f, 3.0f, 3.4f}, {0.8f, 6.6f, 0.4f}, kLeaf * 1.1f)
              .Mat("matte")
              .Seg(10)};
}

std::vector<Part> Palm() {
  std::vector<Part> parts = {Shape("trunk", "cylinder", {0.42f, 7.0f, 0.42f}, {0.35f, 3.5f, 0}, kWood)
                                 .Mat("matte")
                                 .Rot({0, 0, 6.0f})};
  // Six fronds, 60 degrees apart and centred 1.5 from the crown's middle. Pitch is applied before
  // yaw, so all tilt by the same 25 degrees whichever way they point.
  for (int i = 0; i < 6; ++i) {
    const float yaw = float(i) * 60.0f;
    const glm::vec2 out = HeadingVector(yaw) * 1.5f;
    parts.push_back(Shape("frond_" + std::to_string(i), "box", {0.9f, 0.08f, 3.2f},
                          {0.7f + out.x, 6.9f, out.y}, kPalmLeaf)
                        .Mat("matte")
                        .Rot({25.0f, yaw, 0}));
  }
  return parts;
}

// The roof is a flattened cylinder laid along z: after the 90 degree turn its y size of 30.4 is
// the length and its z size of 12 the height. Its axis lies level with the wall tops at 12, so the
// lower half is hidden and the upper half rises to 18, the collider's height. The door marks +z as
// the front.
std::vector<Part> Hangar() {
  return {Shape("walls", "box", {40.0f, 12.0f, 30.0f}, {0, 6.0f, 0}, {0.66f, 0.70f, 0.74f}).Mat("metal"),
          Shape("roof", "cylinder", {40.0f, 30.4f, 12.0f}, {0, 12.0f, 0}, {0.52f, 0.56f, 0.60f})
              .Mat("metal")
              .Rot({90.0f, 0, 0}),
          Shape("door", "box", {32.0f, 10.5f, 0.3f}, {0, 5.25f, 15.1f}, {0.36f, 0.40f, 0.44f}).Mat("metal"),
          Shape("door_stripe", "box", {32.2f, 0.8f, 0.35f}, {0, 10.9f, 15.1f}, {0.92f, 0.62f, 0.12f})};
}

// Stacked from the ground up, each centre being the level below plus half the part's height: shaft
// to 22, floor to 22.8, cab to 26.8, roof to 27.6. Raising one means raising those above it. The
// radar is a part of its own so that it spins without its mast.
std::vector<Part> ControlTower() {
  Part beacon =
      Shape("beacon", "sphere", {0.7f, 0.7f, 0.7f}, {0, 32.0f, 0}, kRed).Mat("emissive").Role("beacon");
  return {
      Shape("shaft", "cylinder", {5.0f, 22.0f, 5.0f}, {0, 11.0f, 0}, kWhite).Mat("matte"),
      Shape("cab_floor", "cylinder", {9.6f, 0.8f, 9.6f}, {0, 22.4f, 0}, kWhite).Seg(8),
      Shape("cab", "cylinder", {9.0f, 4.0f, 9.0f}, {0, 24.8f, 0}, {0.20f, 0.30f, 0.38f}).Mat("glass").Seg(8),
      Shape("cab_roof", "cylinder", {10.0f, 0.8f, 10.0f}, {0, 27.2f, 0}, kWhite).Seg(8),
      Shape("antenna", "cylinder", {0.2f, 4.4f, 0.2f}, {0, 29.6f, 0}, kSteel).Mat("metal"),
      // The approach radar on the roof's edge turns all the time (the game spins "spinner" parts).
      Shape("radar_mast", "cylinder", {0.35f, 1.6f, 0.35f}, {3.2f, 28.4f, 0}, kSteel).Mat("metal"),
      Shape("radar", "box", {3.4f, 0.6f, 0.3f}, {3.2f, 29.5f, 0}, kWhite).Mat("metal").Role("spinner"),
      beacon};
}

// The red bands are 5.1 wide on a tower of 5.0, so they stand 0.05 proud and don't share its
// surface. The stack ends at 22.2 + 1.1 = 23.3, the height its collider is given in
// PropModelsJson.
std::vector<Part> Lighthouse() {
  return {Shape("tower", "cylinder", {5.0f, 18.0f, 5.0f}, {0, 9.0f, 0}, kWhite).Mat("matte"),
          Shape("band_low", "cylinder", {5.1f, 2.6f, 5.1f}, {0, 6.0f, 0}, kRed),
          Shape("band_high", "cylinder", {5.1f, 2.6f, 5.1f}, {0, 12.5f, 0}, kRed),
          Shape("gallery", "cylinder", {6.6f, 0.5f, 6.6f}, {0, 18.25f, 0}, kDark).Mat("metal"),
          Shape("lantern", "cylinder", {3.2f, 2.6f, 3.2f}, {0, 19.8f, 0}, {1.0f, 0.92f, 0.55f})
              .Mat("emissive")
              .Seg(8),
          Shape("cap", "cone", {3.9f, 2.2f, 3.9f}, {0, 22.2f, 0}, kRed).Seg(8)};
}

std::vector<Part> Windsock() {
  return {Shape("pole", "cylinder", {0.16f, 6.0f, 0.16f}, {0, 3.0f, 0}, kSteel).Mat("metal"),
          Shape("sock", "cone", {0.9f, 3.6f, 0.9f}, {0, 5.6f, 1.9f}, {0.98f, 0.45f, 0.10f})
              .Mat("cloth")
              .Rot({90.0f, 0, 0})};
}

std::vector<Part> Flagpole() {
  return {Shape("pole", "cylinder", {0.2f, 10.0f, 0.2f}, {0, 5.0f, 0}, kSteel).Mat("metal"),
          Shape("knob", "sphere", {0.35f, 0.35f, 0.35f}, {0, 10.1f, 0}, {0.85f, 0.70f, 0.25f}).Mat("metal"),
          Shape("flag", "plane", {3.0f, 0.0f, 2.0f}, {1.6f, 8.9f, 0}, {0.15f, 0.38f, 0.75f})
              .Mat("cloth")
              .Role("flag")
              .Rot({90.0f, 0, 0})};
}

std::vector<Part> FuelTank() {
  return {Shape("tank", "cylinder", {8.0f, 7.0f, 8.0f}, {0, 3.5f, 0}, kWhite).Mat("metal"),
          Shape("top", "sphere", {8.0f, 2.2f, 8.0f}, {0, 7.0f, 0}, kWhite).Mat("metal"),
          Shape("stripe", "cylinder", {8.1f, 0.6f, 8.1f}, {0, 5.0f, 0}, kRed)};
}

// The origin is the shore end and the deck runs 120 along +z, so a heading of 180 sends it out
// towards -z. The piles stand from z = 2 to 2 + 6 * 19.3 = 117.8 and reach from -6 up to 2, just
// into the deck's underside at 1.9.
std::vector<Part> Pier() {
  std::vector<Part> parts = {
      Shape("deck", "box", {8.0f, 0.6f, 120.0f}, {0, 2.2f, 60.0f}, kWood).Mat("matte")};
  for (int i = 0; i <= 6; ++i)
    for (int side = -1; side <= 1; side += 2)
      parts.push_back(Shape("pile_" + std::to_string(i) + (side < 0 ? "_left" : "_right"), "cylinder",
                            {0.5f, 8.0f, 0.5f}, {3.4f * float(side), -2.0f, 2.0f + float(i) * 19.3f},
                            kBark * 0.8f)
                          .Mat("matte"));
  return parts;
}

std::vector<Part> RockSpire() {
  return {Shape("spire", "cone", {14.0f, 32.0f, 12.0f}, {0, 14.0f, 0}, kRock).Mat("matte").Seg(5),
          Shape("boulder", "box", {11.0f, 8.0f, 9.0f}, {3.0f, 3.0f, 1.0f}, kRock * 0.9f)
              .Mat("matte")
              .Rot({18.0f, 30.0f, 12.0f}),
          Shape("shard", "cone", {6.0f, 14.0f, 6.0f}, {-5.0f, 6.0f, -3.0f}, kRock * 1.08f)
              .Mat("matte")
              .Seg(4)
              .Rot({-12.0f, 0, 15.0f})};
}

std::vector<Part> Fountain() {
  return {Shape("basin", "torus", {8.0f, 0.9f, 8.0f}, {0, 0.45f, 0}, {0.75f, 0.72f, 0.66f}).Mat("matte"),
          Shape("water", "cylinder", {7.2f, 0.5f, 7.2f}, {0, 0.35f, 0}, {0.30f, 0.55f, 0.70f}).Mat("glass"),
          Shape("column", "cylinder", {0.8f, 2.6f, 0.8f}, {0, 1.3f, 0}, {0.75f, 0.72f, 0.66f}),
          Shape("bowl", "sphere", {2.4f, 0.7f, 2.4f}, {0, 2.6f, 0}, {0.75f, 0.72f, 0.66f})};
}

// The waterline met walking from `from` (on land) along `direction`, to a few centimetres.
glm::vec2 CoastFrom(const Terrain& terrain, glm::vec2 from, glm::vec2 direction) {
  // direction must have length 1 for the steps to be 2 long. After the break, land is the last
  // point above sea level and sea the first at or below it, so the shore lies between them. If no
  // water is met in 4000 steps, both are equal and that far point is returned.
  glm::vec2 land = from;
  glm::vec2 sea = from;
  for (int i = 0; i < 4000; ++i) {
    sea = land + direction * 2.0f;
    if (terrain.HeightAt(sea.x, sea.y) <= kSeaLevel) break;
    land = sea;
  }
  // Each round halves the gap and keeps the shore between the two points. Returning land means the
  // result is on the dry side.
  for (int i = 0; i < 20; ++i) {
    const glm::vec2 mid = (land + sea) * 0.5f;
    (terrain.HeightAt(mid.x, mid.y) > kSeaLevel ? land : sea) = mid;
  }
  return land;
}

// p.y is the world's z. A sink above zero pushes the foot into the ground, so that on a slope the
// downhill side doesn't hang in the air.
glm::vec3 OnGround(const Terrain& terrain, glm::vec2 p, float sink = 0.0f) {
  return {p.x, terrain.HeightAt(p.x, p.y) - sink, p.y};
}

// Compares the distance to the site's line, lengthened at both ends by halfLengthExtra, with the
// half width plus clearance: 30 and 70 keep p 100 away. Lengthening works on a copy and needs at
// least two distinct points. Moving the front end first doesn't disturb a two-point line, as its
// direction stays the same.
bool NearSite(const WorldPlan& plan, glm::vec2 p, float clearance) {
  for (const FlatSite& site : plan.Sites()) {
    std::vector<glm::vec2> line = site.line;
    if (site.halfLengthExtra > 0.0f) {
      line.front() -= glm::normalize(line[1] - line[0]) * site.halfLengthExtra;
      line.back() += glm::normalize(line[line.size() - 1] - line[line.size() - 2]) * site.halfLengthExtra;
    }
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
      if (DistanceToSegment(p, line[i], line[i + 1]) < site.halfWidth + clearance) return true;
  }
  return false;
}

// Draws random points and keeps those that pass every test, until 480 trees stand or the tries run
// out, so there may be fewer. The clump test asks for less noise the higher the ground is: at
// least 0.10 at height 20, but just -0.10 at 220, so woods cover more of the upper slopes.
void ScatterTrees(const WorldPlan& plan, const Terrain& terrain, json& props) {
  Rng rng(kSeed + 7u);
  std::vector<glm::vec2> placed;
  for (int attempt = 0; attempt < 400000 && placed.size() < 480; ++attempt) {
    const glm::vec2 p{float(rng.Range(-4200.0, 4200.0)), float(rng.Range(-4200.0, 4200.0))};
    const float h = terrain.HeightAt(p.x, p.y);
    if (h < 3.0f || h > 240.0f) continue;
    // For a unit normal, y under 0.9 means steeper than about 26 degrees.
    if (terrain.NormalAt(p.x, p.y).y < 0.9f) continue;
    // Woods grow in clumps; open meadow between them.
    if (Fbm(p.x / 520.0, p.y / 520.0, 3, kSeed + 61u) < 0.12 - 0.001 * h) continue;
    if (NearSite(plan, p, 70.0f)) continue;
    bool crowded = false;
    for (const glm::vec2& other : placed) crowded = crowded || glm::length(other - p) < 9.0f;
    if (crowded) continue;
    placed.push_back(p);
    // Below 7 there are just palms, above 110 just conifers; between them about three in ten are
    // conifers.
    const std::string kind =
        h < 7.0f ? "tree_palm" : (h > 110.0f || rng.Chance(0.3) ? "tree_conifer" : "tree_broadleaf");
    props.push_back(
        Prop(kind, OnGround(terrain, p, 0.3f), float(rng.Range(0.0, 360.0)), float(rng.Range(0.8, 1.3))));
  }
}

}  // namespace

json Prop(const std::string& model, glm::vec3 position, float headingDegrees, float scale) {
  json p{{"model", model}, {"position", J(position)}};
  if (headingDegrees != 0.0f) p["heading"] = R(headingDegrees);
  if (scale != 1.0f) p["scale"] = R(scale);
  return p;
}

// Each kind here is the name that Prop is given as its model, so renaming one means changing its
// placements too. The tree colliders are narrower than the crowns, 2.6 against 3.4 for the
// conifer, so brushing the outer foliage is no hit.
json PropModelsJson() {
  json models = json::array();
  models.push_back(Model("tree_conifer", Conifer(), Collider("cylinder", {0, 5.0f, 0}, {2.6f, 10.2f, 2.6f})));
  models.push_back(
      Model("tree_broadleaf", Broadleaf(), Collider("cylinder", {0, 4.0f, 0}, {4.6f, 8.0f, 4.6f})));
  models.push_back(Model("tree_palm", Palm(), Collider("cylinder", {0, 4.0f, 0}, {1.2f, 8.0f, 1.2f})));
  models.push_back(Model("hangar", Hangar(), Collider("box", {0, 9.0f, 0}, {40.0f, 18.0f, 30.4f})));
  models.push_back(
      Model("control_tower", ControlTower(), Collider("cylinder", {0, 15.0f, 0}, {10.0f, 30.0f, 10.0f})));
  models.push_back(
      Model("lighthouse", Lighthouse(), Collider("cylinder", {0, 11.65f, 0}, {6.6f, 23.3f, 6.6f})));
  models.push_back(Model("windsock", Windsock(), {{"shape", "none"}}));
  models.push_back(Model("flagpole", Flagpole(), {{"shape", "none"}}));
  models.push_back(Model("fuel_tank", FuelTank(), Collider("cylinder", {0, 4.05f, 0}, {8.1f, 8.1f, 8.1f})));
  models.push_back(Model("pier", Pier(), Collider("box", {0, 2.2f, 60.0f}, {8.0f, 0.6f, 120.0f})));
  models.push_back(Model("rock_spire", RockSpire(), Collider("box", {0, 14.0f, 0}, {13.0f, 30.0f, 12.0f})));
  models.push_back(Model("fountain", Fountain(), Collider("cylinder", {0, 1.5f, 0}, {8.0f, 3.0f, 8.0f})));
  return models;
}

// Relies on plan.runways holding at least three entries in a fixed order: the airport's, the
// second one and the one on the east island. The airport's x and z are fixed numbers while its
// height comes from the plan, so moving that runway doesn't move its buildings.
json PropsJson(const WorldPlan& plan, const Terrain& terrain) {
  json props = json::array();
  const float airport = plan.runways[0].height;
  // The apron's hangars face the taxiway; tower and fuel tanks at its east end.
  for (float x : {-820.0f, -760.0f, -700.0f}) props.push_back(Prop("hangar", {x, airport, -733.0f}, 0.0f));
  props.push_back(Prop("control_tower", {-615.0f, airport, -725.0f}, 0.0f));
  props.push_back(Prop("fuel_tank", {-575.0f, airport, -738.0f}, 0.0f));
  props.push_back(Prop("fuel_tank", {-562.0f, airport, -724.0f}, 0.0f, 0.8f));
  props.push_back(Prop("flagpole", {-850.0f, airport, -650.0f}, 0.0f));
  props.push_back(Prop("windsock", {330.0f, airport, -500.0f}, 0.0f));
  // Second runway: a small hangar beside it.
  const RunwayPlan& west = plan.runways[1];
  props.push_back(Prop("hangar", {west.centre.x - 45.0f, west.height, west.centre.y + 200.0f}, 90.0f, 0.6f));
  props.push_back(Prop("windsock", {west.centre.x + 45.0f, west.height, west.centre.y - 560.0f}, 0.0f));
  // Third runway on the east island: hangar facing it and a fuel tank.
  const RunwayPlan& east = plan.runways[2];
  // across is along turned by a quarter, so offsets in these two follow the runway's heading,
  // unlike the second runway's, which stay on the world's axes. For along {0, 1} across is {1, 0},
  // and the hangar stands at centre.x - 60.
  const glm::vec2 along = HeadingVector(east.headingDegrees);
  const glm::vec2 across{along.y, -along.x};
  const glm::vec2 hangarAt = east.centre - across * 60.0f;
  props.push_back(Prop("hangar", {hangarAt.x, east.height, hangarAt.y}, east.headingDegrees + 90.0f, 0.7f));
  const glm::vec2 tankAt = east.centre - across * 62.0f + along * 45.0f;
  props.push_back(Prop("fuel_tank", {tankAt.x, east.height, tankAt.y}, 0.0f, 0.8f));
  // The town's plaza and its harbour: pier, lighthouse on the headland east of the town.
  const glm::vec2 plaza = plan.townCentre + glm::vec2(-45.0f, 42.5f);
  props.push_back(Prop("fountain", {plaza.x, plan.townHeight, plaza.y}, 0.0f));
  props.push_back(Prop("flagpole", {plaza.x + 20.0f, plan.townHeight, plaza.y + 20.0f}, 0.0f));
  const glm::vec2 shore =
      CoastFrom(terrain, plan.townCentre - glm::vec2(0.0f, plan.townSize.y * 0.5f), {0.0f, -1.0f});
  props.push_back(Prop("pier", {shore.x, kSeaLevel, shore.y}, 180.0f));
  // {0.6, -0.8} has length 1, as CoastFrom needs. The walk finds the waterline, and going 25 back
  // along the same line puts the lighthouse inland of it.
  const glm::vec2 headland =
      CoastFrom(terrain, plan.townCentre + glm::vec2(plan.townSize.x * 0.5f, 0.0f), {0.6f, -0.8f}) -
      glm::vec2(0.6f, -0.8f) * 25.0f;
  props.push_back(Prop("lighthouse", OnGround(terrain, headland, 0.5f), 0.0f));
  for (const Island& island : plan.islands)
    if (island.name == "Gull Rock")
      props.push_back(Prop("lighthouse", OnGround(terrain, island.centre, 0.5f), 0.0f));
  ScatterTrees(plan, terrain, props);
  return props;
}

// Takes the ridge's segments in turn, so short ones get as many tries as long ones, and picks a
// point up to 380 to either side. The line needs at least two points, as the remainder is taken by
// size - 1. Tries rejected for low ground count towards the 10000, so fewer than 36 may come out.
json CliffsJson(const WorldPlan& plan, const Terrain& terrain) {
  Rng rng(kSeed + 13u);
  json cliffs = json::array();
  const auto& line = plan.ridge.line;
  for (int i = 0; cliffs.size() < 36 && i < 10000; ++i) {
    const std::size_t segment = std::size_t(i) % (line.size() - 1);
    const glm::vec2 a = line[segment];
    const glm::vec2 b = line[segment + 1];
    const glm::vec2 dir = glm::normalize(b - a);
    const glm::vec2 side{dir.y, -dir.x};
    const glm::vec2 p = a + (b - a) * float(rng.Range(0.05, 0.95)) + side * float(rng.Range(-380.0, 380.0));
    if (terrain.HeightAt(p.x, p.y) < 20.0f) continue;  // on the mountainside, not on the shore
    // The spire's own foot lies 2 below its origin (14 - 16), so with a sink of 3 it ends 5 under
    // the ground at scale 1.
    cliffs.push_back(Prop("rock_spire", OnGround(terrain, p, 3.0f), float(rng.Range(0.0, 360.0)),
                          float(rng.Range(0.8, 1.7))));
  }
  return cliffs;
}

}  // namespace worldgen
