// The shipped world: what the flight needs of it holds in the data itself (flat runways at their
// stated height above the sea, landing aids where the automatic landing expects them, a closed
// map edge, buildings and props standing on the ground and not inside each other).
#include "content/data/world_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "content/data/building_parts.h"
#include "content/data/height_field.h"
#include "content_test_support.h"

namespace sky::data {
namespace {

// Loads the world and its terrain once for the whole suite, since the tests only read them. Each
// test gets at them through const references, so no test can change what the next one sees.
class ShippedWorld : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    world_ = new WorldData(LoadWorldData(test::DataFile("world.json")));
    // The world must be loaded first: it names the height file and describes the terrain that the
    // file is read against.
    heights_ = new TerrainHeightField(
        TerrainHeightField::Load(test::AssetsDir() / world_->terrain.heightFile, world_->terrain));
  }
  static void TearDownTestSuite() {
    delete world_;
    delete heights_;
  }
  static const WorldData& World() { return *world_; }
  static const TerrainHeightField& Heights() { return *heights_; }

  // Points every `step` metres over a runway's paved rectangle, edges included.
  static std::vector<glm::vec3> RunwayGrid(const RunwayData& r, float step) {
    // Samples run in runway coordinates and are then turned into world space. Across, a
    // quarter-width step gives five columns: a 40 m runway is sampled at -20, -10, 0, 10 and 20.
    // The extra 0.01 keeps rounding in the running sum from dropping the last column or row. The
    // far end is sampled when the length is a multiple of `step`.
    std::vector<glm::vec3> points;
    for (float along = -r.length * 0.5f; along <= r.length * 0.5f + 0.01f; along += step)
      for (float across = -r.width * 0.5f; across <= r.width * 0.5f + 0.01f; across += r.width / 4.0f)
        points.push_back(r.ToWorld({across, along}));
    return points;
  }

private:
  static inline WorldData* world_ = nullptr;
  static inline TerrainHeightField* heights_ = nullptr;
};

// The corners of an upright box, world space.
std::vector<glm::vec3> Corners(const BoxVolume& box) {
  std::vector<glm::vec3> corners;
  // The box turns about the vertical axis only, so two ground vectors are enough: its depth (z)
  // runs along f and its width (x) along r, which is f turned a quarter turn. With f = (0, 0, 1),
  // r is (1, 0, 0).
  const glm::vec3 f = HeadingDirection(box.headingDegrees);
  const glm::vec3 r{f.z, 0.0f, -f.x};
  for (float sx : {-0.5f, 0.5f})
    for (float sy : {-0.5f, 0.5f})
      for (float sz : {-0.5f, 0.5f})
        corners.push_back(box.centre + r * (sx * box.size.x) + glm::vec3(0, sy * box.size.y, 0) +
                          f * (sz * box.size.z));
  return corners;
}

TEST_F(ShippedWorld, TerrainFileMatchesItsDescription) {
  EXPECT_EQ(Heights().Columns(), World().terrain.samplesX);
  EXPECT_EQ(Heights().Rows(), World().terrain.samplesZ);
  // The terrain has to dip at least 10 m below the waterline somewhere, or the sea would have no
  // depth.
  EXPECT_LT(Heights().MinHeight(), World().sea.height - 10.0f) << "no sea floor";
  EXPECT_GT(Heights().MaxHeight(), 300.0f) << "no mountain range";
  EXPECT_TRUE(std::filesystem::exists(test::AssetsDir() / World().terrain.colourFile));
}

TEST_F(ShippedWorld, RunwaysAreFlatAtTheirStatedHeightAboveTheSea) {
  for (const RunwayData& r : World().runways) {
    SCOPED_TRACE(r.name);
    EXPECT_GT(r.SurfaceHeight(), World().sea.height + 2.0f);
    for (const glm::vec3& p : RunwayGrid(r, 10.0f)) {
      ASSERT_NEAR(Heights().HeightAt(p.x, p.z), r.SurfaceHeight(), 0.01f) << "at " << p.x << ", " << p.z;
      // A normal this close to vertical allows a slope of about a quarter of a degree. It catches
      // tilts at a sample that the height check alone would let through.
      ASSERT_GT(Heights().NormalAt(p.x, p.z).y, 0.99999f) << "sloping at " << p.x << ", " << p.z;
    }
  }
}

TEST_F(ShippedWorld, TaxiwaysApronsAndTownSiteAreFlatAtTheirHeights) {
  for (const TaxiwayData& t : World().taxiways)
    for (std::size_t i = 0; i + 1 < t.points.size(); ++i)
      for (float f = 0.0f; f <= 1.0f; f += 0.05f) {
        const glm::vec2 p = t.points[i] + (t.points[i + 1] - t.points[i]) * f;
        for (float side : {-0.5f, 0.5f}) {
          const glm::vec2 d = glm::normalize(t.points[i + 1] - t.points[i]);
          // Swapping the components and negating one gives the direction across the taxiway, so q
          // lies on its left or right edge. With d = (0, 1) and a width of 10 the offsets are 5
          // and -5 in x. Neighbouring points must differ, because a segment of zero length has no
          // direction to normalise.
          const glm::vec2 q = p + glm::vec2(d.y, -d.x) * (side * t.width);
          ASSERT_NEAR(Heights().HeightAt(q.x, q.y), t.height, 0.01f)
              << t.name << " at " << q.x << ", " << q.y;
        }
      }
  std::vector<PavedArea> areas = World().aprons;
  // The town square is held to the same rule as the aprons, so it joins a copy of their list. Only
  // the corners of these areas are sampled.
  areas.push_back(World().town.square);
  for (const PavedArea& area : areas)
    for (const glm::vec3& c : Corners(area.area))
      ASSERT_NEAR(Heights().HeightAt(c.x, c.z), area.area.centre.y, 0.01f)
          << area.name << " corner " << c.x << ", " << c.z;
}

TEST_F(ShippedWorld, LandingAidsLeadFromTheRegionOntoTheRunway) {
  for (const RunwayData& r : World().runways) {
    SCOPED_TRACE(r.name);
    ASSERT_GE(r.approach.size(), 3u);
    EXPECT_TRUE(r.landingRegion.Contains(r.approach.front()))
        << "the route starts outside the landing region";
    const BoxVolume paved = r.Slab(1.0f);
    const glm::vec3 last = r.approach.back();
    // The subtraction puts the point half a metre below the surface whatever its own height, so
    // only its place on the map matters. A last point at 12 over a runway at 10 is lowered by 2.5,
    // to 9.5.
    EXPECT_TRUE(paved.Contains(last - glm::vec3(0, last.y - r.SurfaceHeight() + 0.5f, 0)))
        << "the route ends off the runway";
    // The landing zone lies over the runway, within reach of the wheels.
    for (const glm::vec3& c : Corners(r.landingZone)) {
      EXPECT_TRUE(paved.Contains({c.x, r.SurfaceHeight() - 0.5f, c.z})) << "zone corner off the runway";
    }
    // Together these two make the zone span from no more than 0.5 m above the surface to more than
    // 3 m above it, so an aircraft rolling on the runway is inside it.
    EXPECT_LT(r.landingZone.centre.y - r.landingZone.size.y * 0.5f, r.SurfaceHeight() + 0.5f);
    EXPECT_GT(r.landingZone.centre.y + r.landingZone.size.y * 0.5f, r.SurfaceHeight() + 3.0f);
    // The route flies downhill towards the landing direction and stays clear of the ground
    // until it is over the runway: 15 m out on the approach, closing to 3 m at the threshold.
    for (std::size_t i = 0; i + 1 < r.approach.size(); ++i) {
      const glm::vec3 a = r.approach[i];
      const glm::vec3 b = r.approach[i + 1];
      // Level legs are allowed; the centimetre only absorbs rounding.
      EXPECT_GE(a.y + 0.01f, b.y) << "waypoint " << i + 1 << " climbs";
      // A positive dot product means that the leg heads within 90 degrees of the landing
      // direction.
      EXPECT_GT(glm::dot(b - a, r.Forward()), 0.0f) << "waypoint " << i + 1 << " turns back";
      for (float f = 0.0f; f <= 1.0f; f += 0.02f) {
        const glm::vec3 p = a + (b - a) * f;
        const bool overRunway = paved.Contains({p.x, r.SurfaceHeight() - 0.5f, p.z});
        if (!overRunway) {
          // The threshold is the near end of the centre line, half a length behind the runway's
          // middle.
          const glm::vec3 threshold = r.ToWorld({0.0f, -r.length * 0.5f});
          // The required clearance grows by 5 cm for each metre still to go before the threshold.
          // At 100 m out it is 3 + 5 = 8 m, and from 240 m outwards it stays at 15 m.
          const float clearance =
              std::clamp(3.0f + 0.05f * glm::dot(threshold - p, r.Forward()), 3.0f, 15.0f);
          // Over water the height counts from the sea surface, since the terrain there is the sea
          // floor and would make a low route look high.
          EXPECT_GT(p.y - std::max(Heights().HeightAt(p.x, p.z), World().sea.height), clearance)
              << "the route is low at " << p.x << ", " << p.z;
        }
      }
    }
    EXPECT_NEAR(Heights().HeightAt(r.takeoffStart.position.x, r.takeoffStart.position.z), r.SurfaceHeight(),
                0.01f);
  }
}

TEST_F(ShippedWorld, MapEdgeTurnsBackInsideItsWallsAroundEverythingThatIsFlown) {
  const MapEdgeData& edge = World().mapEdge;
  // Inner faces of the turn-back volumes along each axis, and of the walls.
  auto innerFace = [](const std::vector<BoxVolume>& boxes, int axis, float sign) {
    // The start value means that no box was found on this side; the callers assert a result below
    // 1e8 to catch that.
    float face = 1e9f;
    for (const BoxVolume& b : boxes) {
      if (b.headingDegrees != 0.0f) ADD_FAILURE() << "edge volumes are axis aligned";
      // Skips boxes on the other side of the origin and boxes longer along this axis than across
      // it, which close the neighbouring sides. Axis 0 is compared with 2 and axis 2 with 0.
      if (sign * b.centre[axis] <= 0.0f || b.size[axis] > b.size[axis == 0 ? 2 : 0]) continue;
      // The distance is measured outwards from the origin on either side. A box centred at x =
      // -4000 and 200 thick, with sign -1, gives 4000 - 100 = 3900. The nearest box wins.
      face = std::min(face, sign * b.centre[axis] - b.size[axis] * 0.5f);
    }
    return face;
  };
  std::vector<glm::vec3> flown;
  for (const RunwayData& r : World().runways) {
    for (const glm::vec3& c : Corners(r.Slab(1.0f))) flown.push_back(c);
    for (const glm::vec3& c : Corners(r.landingRegion)) flown.push_back(c);
  }
  for (const glm::vec3& c : Corners(World().town.square.area)) flown.push_back(c);
  for (int axis : {0, 2}) {
    for (float sign : {-1.0f, 1.0f}) {
      const float trigger = innerFace(edge.turnBack, axis, sign);
      const float wall = innerFace(edge.walls, axis, sign);
      ASSERT_LT(trigger, 1e8f) << "no turn-back volume on this side";
      ASSERT_LT(wall, 1e8f) << "no wall on this side";
      EXPECT_GT(wall, trigger) << "the wall is met before the turn-back volume";
      // The shorter terrain side is used for both axes, which is the stricter limit on a terrain
      // that is not square.
      EXPECT_LT(wall, std::min(World().terrain.size.x, World().terrain.size.y) * 0.5f)
          << "the wall stands off the terrain";
      // Checks runway corners, landing regions and the town square, so normal flying there does
      // not set off the turn-back.
      for (const glm::vec3& p : flown) EXPECT_LT(sign * p[axis], trigger) << "outside the map edge";
    }
  }
  // Every side is closed along its whole length and from the sea floor up.
  for (const auto* boxes : {&edge.turnBack, &edge.walls})
    for (const BoxVolume& b : *boxes) {
      // The volumes must reach down to the lowest terrain and up to at least 2000 m, so they
      // cannot be passed below or above in that range.
      EXPECT_LE(b.centre.y - b.size.y * 0.5f, Heights().MinHeight());
      EXPECT_GE(b.centre.y + b.size.y * 0.5f, 2000.0f);
      // A side centred at 4000 on one axis and 0 on the other must be at least 7999 long, which
      // lets it meet its neighbours at the corners. A metre of slack is allowed.
      EXPECT_GE(std::max(b.size.x, b.size.z), 2.0f * (std::abs(b.centre.x) + std::abs(b.centre.z)) - 1.0f);
    }
}

TEST_F(ShippedWorld, SeaTriggerCoversTheWaterSurfaceButNoRunway) {
  const BoxVolume& water = World().sea.trigger;
  const float top = water.centre.y + water.size.y * 0.5f;
  EXPECT_GE(top, World().sea.height);
  // The trigger's top may stand less than a metre above the water. The next check then keeps each
  // runway more than 2 m above that top, so a parked aircraft does not touch it.
  EXPECT_LT(top, World().sea.height + 1.0f);
  for (const RunwayData& r : World().runways) EXPECT_GT(r.SurfaceHeight(), top + 2.0f);
  EXPECT_GE(water.size.x, 2.0f * 4000.0f);
  EXPECT_GE(water.size.z, 2.0f * 4000.0f);
}

TEST_F(ShippedWorld, BuildingsStandOnTheGroundApartFromEachOtherAndTheStreets) {
  const TownData& town = World().town;
  ASSERT_GE(town.buildings.size(), 30u);
  std::set<RoofKind> roofs;
  std::set<int> heights;
  for (const BuildingData& b : town.buildings) {
    roofs.insert(b.roof);
    // Heights are grouped in 3 m steps, so small differences do not count as variety: 9 m and 11 m
    // both give 3, while 12 m gives 4.
    heights.insert(int(b.height / 3.0f));
    // The footprint's y is the building's depth and becomes the box's z. The box is 1 m high as a
    // placeholder, since the corner checks use only x and z.
    const BoxVolume footprint{b.position, {b.footprint.x, 1.0f, b.footprint.y}, b.headingDegrees, ""};
    for (const glm::vec3& c : Corners(footprint))
      ASSERT_NEAR(Heights().HeightAt(c.x, c.z), b.position.y, 0.05f)
          << "building at " << b.position.x << ", " << b.position.z;
    // The square's own height is used so that only the building's place on the map decides. Its
    // centre is tested here, not its corners.
    EXPECT_TRUE(town.square.area.Contains({b.position.x, town.square.area.centre.y, b.position.z}));
  }
  EXPECT_GE(roofs.size(), 4u) << "the town needs varied roofs";
  EXPECT_GE(heights.size(), 5u) << "the town needs varied heights";

  // Footprints as boxes; streets as boxes along their centre lines.
  std::vector<BoxVolume> lots;
  for (const BuildingData& b : town.buildings)
    lots.push_back({b.position, {b.footprint.x, 1.0f, b.footprint.y}, b.headingDegrees, ""});
  // The boxes are apart as soon as one axis shows a gap between their projections, and overlap
  // only if none of the four does. The axes are horizontal, so heights play no part.
  auto overlaps = [](const BoxVolume& a, const BoxVolume& b) {
    // Separating axes of two upright boxes: their four ground axes.
    for (const BoxVolume* box : {&a, &b}) {
      const glm::vec3 f = HeadingDirection(box->headingDegrees);
      for (const glm::vec3& axis : {f, glm::vec3(f.z, 0.0f, -f.x)}) {
        // Projects the eight corners onto the axis and keeps the lowest and highest value, the
        // stretch the box covers along it.
        auto extent = [&axis](const BoxVolume& v) {
          float lo = 1e9f, hi = -1e9f;
          for (const glm::vec3& c : Corners(v)) {
            lo = std::min(lo, glm::dot(c, axis));
            hi = std::max(hi, glm::dot(c, axis));
          }
          return std::pair{lo, hi};
        };
        const auto [alo, ahi] = extent(a);
        const auto [blo, bhi] = extent(b);
        // Boxes that touch, or overlap by up to a centimetre, count as apart, so terraced houses
        // may share a wall line. A stretch ending at 10 and one starting at 10 pass.
        if (ahi <= blo + 0.01f || bhi <= alo + 0.01f) return false;
      }
    }
    return true;
  };
  for (std::size_t i = 0; i < lots.size(); ++i)
    for (std::size_t j = i + 1; j < lots.size(); ++j)
      EXPECT_FALSE(overlaps(lots[i], lots[j])) << "buildings " << i << " and " << j << " overlap";
  for (const StreetData& s : town.streets) {
    // The street becomes a box centred on its midpoint, with its length along local z. The second
    // component of these points is world z, so the heading is atan2(x, z): a street running along
    // z gets 0 degrees and one along positive x gets 90.
    const glm::vec2 mid = (s.from + s.to) * 0.5f;
    const glm::vec2 d = s.to - s.from;
    const BoxVolume street{{mid.x, town.square.area.centre.y, mid.y},
                           {s.width, 1.0f, glm::length(d)},
                           glm::degrees(std::atan2(d.x, d.y)),
                           ""};
    for (std::size_t i = 0; i < lots.size(); ++i)
      EXPECT_FALSE(overlaps(lots[i], street)) << "building " << i << " stands in a street";
  }
}

TEST_F(ShippedWorld, BuildingPartsKeepTheirRoofsOnTheWalls) {
  for (const BuildingData& b : World().town.buildings) {
    const std::vector<ModelPart> parts = BuildingParts(b);
    const ModelPart* walls = FindPart(parts, "walls");
    ASSERT_NE(walls, nullptr);
    // Exact equality is intended: the walls take the authored numbers unchanged, and the facades
    // rely on them.
    EXPECT_EQ(walls->size, glm::vec3(b.footprint.x, b.height, b.footprint.y));
    const BuildingLook look = LookOf(b);
    const Bounds all = ShapeBounds(parts);
    EXPECT_NEAR(all.min.y, 0.0f, 1e-4f) << "a building sinks into the ground";
    // Pitched roofs rise as authored; a flat roof's plant stands on it, no higher than a storey.
    const float top = b.height + std::max(b.roofHeight, 0.6f);
    // For a 12 m building with a 4 m pitched roof, top is 16 and the highest point must lie
    // between 15.25 and 16.75. With a flat roof of height 0, top is 12.6 and the upper limit
    // becomes 12.6 plus the plant height.
    EXPECT_GT(all.max.y, top - 0.75f) << RoofKindName(look.roofKind) << " roof height";
    EXPECT_LT(all.max.y, top + (look.roofKind == RoofKind::Flat ? kRooftopPlantHeight : 0.75f))
        << RoofKindName(look.roofKind) << " roof height";
    // Half the footprint is the wall's distance from the building's origin, so the eaves may reach
    // less than 0.8 m beyond it. Only the positive sides are measured.
    EXPECT_LT(all.max.x, b.footprint.x * 0.5f + 0.8f)
        << RoofKindName(look.roofKind) << " roof overhangs too far";
    EXPECT_LT(all.max.z, b.footprint.y * 0.5f + 0.8f)
        << RoofKindName(look.roofKind) << " roof overhangs too far";
  }
}

// The town reads as many buildings, not one repeated: the looks differ between neighbours and stay
// the same from run to run (a function of the building alone).
TEST_F(ShippedWorld, BuildingLooksVaryAndAreStable) {
  const std::vector<BuildingData>& buildings = World().town.buildings;
  std::set<std::tuple<float, float, float>> wallColours;
  std::set<RoofKind> roofs;
  std::set<FacadeStyle> styles;
  std::set<GroundFloor> groundFloors;
  int plantRooms = 0;
  for (const BuildingData& b : buildings) {
    const BuildingLook look = LookOf(b);
    // The second call with the same building catches any hidden state, such as a running random
    // generator, that would change the look between calls.
    const BuildingLook again = LookOf(b);
    EXPECT_EQ(look.seed, again.seed);
    EXPECT_EQ(look.walls, again.walls);
    EXPECT_EQ(look.style, again.style);
    wallColours.insert({look.walls.r, look.walls.g, look.walls.b});
    roofs.insert(look.roofKind);
    styles.insert(look.style);
    groundFloors.insert(look.groundFloor);
    if (FindPart(BuildingParts(b), "plant_room")) ++plantRooms;
    BuildingData moved = b;
    // Only the position differs in this copy, so a changed seed proves that the position feeds
    // into it. Neighbours with equal sizes can then still look different.
    moved.position.x += 23.0f;
    EXPECT_NE(LookOf(moved).seed, look.seed) << "the look ignores where the building stands";
  }
  EXPECT_GE(wallColours.size(), 12u);
  // These two counts are exact, so a style or ground floor added to the enums and used in the town
  // needs the number raised here.
  EXPECT_EQ(styles.size(), 5u) << "a window style is never used";
  EXPECT_EQ(groundFloors.size(), 3u) << "no shops, no front doors or no plain ground floors";
  for (RoofKind kind : {RoofKind::Flat, RoofKind::Gable, RoofKind::Pyramid, RoofKind::Dome})
    EXPECT_TRUE(roofs.count(kind)) << "no " << RoofKindName(kind) << " roof in the town";
  EXPECT_GT(plantRooms, 10) << "flat roofs stand bare";
}

TEST_F(ShippedWorld, PropsStandOnTheGroundAndKeepOffTheRunways) {
  std::vector<PropInstance> props = World().props;
  // Cliffs are checked by the same rules as props, on a copy, so the loaded world stays unchanged.
  props.insert(props.end(), World().nearbyTerrain.cliffs.begin(), World().nearbyTerrain.cliffs.end());
  std::set<std::string> kinds;
  for (const PropInstance& p : props) {
    kinds.insert(p.model);
    const float ground = Heights().HeightAt(p.position.x, p.position.z);
    const float sink = p.model == "rock_spire" ? 4.0f : 0.6f;  // rocks are set into their slopes
    // The pier is measured against the waterline instead of the ground, and the `continue` also
    // skips the runway check for it.
    if (p.model == "pier") {
      EXPECT_NEAR(p.position.y, World().sea.height, 0.01f) << "the pier stands at the waterline";
      EXPECT_NEAR(ground, World().sea.height, 0.5f) << "the pier starts on the shore";
      continue;
    }
    EXPECT_LE(p.position.y, ground + 0.05f)
        << p.model << " floats at " << p.position.x << ", " << p.position.z;
    EXPECT_GE(p.position.y, ground - sink)
        << p.model << " is buried at " << p.position.x << ", " << p.position.z;
    for (const RunwayData& r : World().runways) {
      BoxVolume clear = r.Slab(40.0f);
      // Sizes are full widths, so adding 20 leaves a margin of 10 m on each side and at each end
      // of the runway.
      clear.size.x += 20.0f;
      clear.size.z += 20.0f;
      EXPECT_FALSE(clear.Contains(p.position)) << p.model << " stands on runway " << r.name;
    }
  }
  for (const char* kind :
       {"hangar", "control_tower", "lighthouse", "tree_conifer", "tree_broadleaf", "tree_palm"})
    EXPECT_TRUE(kinds.count(kind)) << "no " << kind << " placed";
  // Each model described in the data must be placed at least once, so removing the last instance
  // of a kind means removing its model too.
  for (const PropModel& model : World().propModels)
    EXPECT_TRUE(kinds.count(model.kind)) << model.kind << " is never used";
}

TEST_F(ShippedWorld, LevelVolumesNameSkiesAndDoNotOverlap) {
  EXPECT_NE(World().FindSky(World().defaultSky), nullptr);
  EXPECT_GE(World().skies.size(), 2u);
  const auto& changes = World().skyChanges;
  ASSERT_GE(changes.size(), 2u);
  // Entering one sky volume must not also mean entering another.
  for (std::size_t i = 0; i < changes.size(); ++i)
    for (std::size_t j = i + 1; j < changes.size(); ++j) {
      const BoxVolume& a = changes[i].volume;
      const BoxVolume& b = changes[j].volume;
      // The volumes are compared as axis-aligned boxes. Widths of 400 and 600 need centres at
      // least 500 apart on x, or the same on z. Height is left out, so stacked volumes count as
      // overlapping.
      const bool apart = std::abs(a.centre.x - b.centre.x) >= (a.size.x + b.size.x) * 0.5f ||
                         std::abs(a.centre.z - b.centre.z) >= (a.size.z + b.size.z) * 0.5f;
      EXPECT_TRUE(apart) << changes[i].sky << " and " << changes[j].sky << " volumes overlap";
    }
  EXPECT_FALSE(World().nearbyTerrain.cliffs.empty());
  // The point tested is 1 m above the rock's position, so a rock set slightly into the slope still
  // counts as inside.
  for (const PropInstance& rock : World().nearbyTerrain.cliffs)
    EXPECT_TRUE(World().nearbyTerrain.volume.Contains(rock.position + glm::vec3(0, 1, 0)));
}

}  // namespace
}  // namespace sky::data
