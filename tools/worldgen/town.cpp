// The town: a grid of streets on its flattened site, a plaza with the town hall and church beside
// it, taller blocks in the middle and houses towards the edges.
#include <cmath>
#include <vector>

#include "world_content.h"

namespace worldgen {
namespace {

// A block's ground rectangle. x0 and z0 must be the lower edges, or the sizes turn negative; the
// centre holds z in its y.
struct Box2 {
  float x0, x1, z0, z1;
  float Width() const { return x1 - x0; }
  float Depth() const { return z1 - z0; }
  glm::vec2 Centre() const { return {(x0 + x1) * 0.5f, (z0 + z1) * 0.5f}; }
};

// The palette sizes are repeated as literal bounds where a colour is drawn, 0 to 7 here and 0 to 2
// for the towers, so changing a list means changing those draws too.
const glm::vec3 kWalls[] = {{0.93f, 0.91f, 0.86f}, {0.95f, 0.87f, 0.70f}, {0.82f, 0.52f, 0.40f},
                            {0.70f, 0.80f, 0.88f}, {0.96f, 0.82f, 0.55f}, {0.78f, 0.78f, 0.76f},
                            {0.88f, 0.70f, 0.62f}, {0.72f, 0.84f, 0.72f}};
const glm::vec3 kTowerWalls[] = {{0.70f, 0.72f, 0.75f}, {0.60f, 0.66f, 0.72f}, {0.80f, 0.78f, 0.72f}};
const glm::vec3 kTerracotta{0.64f, 0.30f, 0.19f};
const glm::vec3 kSlate{0.30f, 0.32f, 0.37f};
const glm::vec3 kFlatRoof{0.36f, 0.36f, 0.37f};
const glm::vec3 kCopper{0.38f, 0.62f, 0.54f};

// The ground height comes from Plan(), not from an argument, so buildings match the square only
// when TownJson is given that same plan. A heading or roof height of 0 is left out of the output,
// so a missing key stands for zero.
json Building(glm::vec2 centre, float height, glm::vec2 footprint, float heading, const std::string& roof,
              float roofHeight, int floors, glm::vec3 colour, glm::vec3 roofColour) {
  json b;
  b["position"] = J(glm::vec3(centre.x, Plan().townHeight, centre.y));
  b["footprint"] = J(footprint);
  b["height"] = R(height);
  if (heading != 0.0f) b["heading"] = R(heading);
  b["roof"] = roof;
  if (roofHeight > 0.0f) b["roof_height"] = R(roofHeight);
  b["floors"] = floors;
  b["colour"] = J(colour);
  b["roof_colour"] = J(roofColour);
  return b;
}

// Fills one block with buildings: rows of lots facing the streets on its north and south sides.
void FillBlock(const Box2& block, float distanceFromCentre, Rng& rng, json& buildings) {
  // Distance from the centre picks one of three kinds: towers under 160 m, mid-rise blocks under
  // 270 m, houses beyond. Each draw moves the shared generator on, so adding or removing one
  // changes the buildings that come after it.
  const float setback = 3.0f;
  const bool core = distanceFromCentre < 160.0f;
  const bool middle = !core && distanceFromCentre < 270.0f;
  const int rows = block.Depth() > 60.0f ? 2 : 1;
  // A block between two cross streets is 85 - 10 = 75 deep, so it gets two rows of (75 - 6) / 2 =
  // 34.5.
  const float rowDepth = (block.Depth() - 2.0f * setback) / float(rows);
  for (int row = 0; row < rows; ++row) {
    const float z0 = block.z0 + setback + rowDepth * float(row);
    // With two rows, the one at higher z faces north and the other south, so they stand back to
    // back. A single row picks its side at random.
    const bool facesNorth = rows == 1 ? rng.Chance(0.5) : row == rows - 1;
    const int lots = core ? rng.Int(2, 3) : (middle ? rng.Int(2, 3) : rng.Int(3, 4));
    const float lotWidth = (block.Width() - 2.0f * setback) / float(lots);
    for (int lot = 0; lot < lots; ++lot) {
      const float x0 = block.x0 + setback + lotWidth * float(lot);
      const float gap = core ? 3.0f : 5.0f;
      float width = lotWidth - gap;
      float depth = rowDepth - gap;
      // Towers fill their lots; elsewhere the random shrink varies the buildings and leaves yards.
      if (!core) {
        width *= float(rng.Range(0.7, 1.0));
        depth *= float(rng.Range(0.6, 0.95));
      }
      // Keep the building against its street, the leftover space behind it.
      const float cx = x0 + lotWidth * 0.5f;
      // Half the gap stays on the street side. With rowDepth 34.5, gap 5 and depth 20, the centre
      // lies 22 from z0 facing north and 12.5 facing south.
      const float cz =
          facesNorth ? z0 + rowDepth - gap * 0.5f - depth * 0.5f : z0 + gap * 0.5f + depth * 0.5f;
      const float heading = facesNorth ? 0.0f : 180.0f;
      if (core) {
        const int floors = rng.Int(4, 12);
        const float height = float(floors) * 3.3f;
        // Only tall, nearly square towers get a pyramid. In a block 80 by 75, two lots give 34 by
        // 31.5, which passes; three give about 21.7 by 31.5, which does not.
        const bool square = std::abs(width - depth) < 8.0f && floors >= 8;
        if (square) {
          const float side = std::min(width, depth);
          buildings.push_back(Building({cx, cz}, height, {side, side}, heading, "pyramid", side * 0.35f,
                                       floors, kTowerWalls[rng.Int(0, 2)], kSlate));
        } else {
          buildings.push_back(Building({cx, cz}, height, {width, depth}, heading, "flat",
                                       float(rng.Range(0.0, 1.2)), floors, kTowerWalls[rng.Int(0, 2)],
                                       kFlatRoof));
        }
      } else if (middle) {
        const int floors = rng.Int(2, 5);
        // A gable rises 0.38 of the shorter side. A flat roof passes 0, so its roof height is left
        // out.
        const bool gable = rng.Chance(0.55);
        const float span = std::min(width, depth);
        buildings.push_back(Building({cx, cz}, float(floors) * 3.1f, {width, depth}, heading,
                                     gable ? "gable" : "flat", gable ? span * 0.38f : 0.0f, floors,
                                     kWalls[rng.Int(0, 7)], gable ? kTerracotta : kFlatRoof));
      } else {
        const int floors = rng.Int(1, 2);
        // Capping the depth moves the centre, so z is worked out again below from the new depth;
        // reusing cz would pull the house back from its street. The x centre is the middle of the
        // lot and stays valid.
        width = std::min(width, 16.0f);
        depth = std::min(depth, 13.0f);
        const float span = std::min(width, depth);
        buildings.push_back(Building(
            {cx, facesNorth ? z0 + rowDepth - gap * 0.5f - depth * 0.5f : z0 + gap * 0.5f + depth * 0.5f},
            float(floors) * 3.0f, {width, depth}, heading, "gable", span * 0.45f, floors,
            kWalls[rng.Int(0, 7)], rng.Chance(0.7) ? kTerracotta : kSlate));
      }
    }
  }
}

}  // namespace

json TownJson(const WorldPlan& plan) {
  Rng rng(kSeed + 101u);
  const glm::vec2 c = plan.townCentre;
  const glm::vec2 half = plan.townSize * 0.5f;
  const float streetWidth = 10.0f;
  const float edge = 8.0f;
  // Both lists must stay in rising order, because the block edges below are built from them in
  // sequence.
  const std::vector<float> streetsX = {c.x - 180.0f, c.x - 90.0f, c.x, c.x + 90.0f, c.x + 180.0f};
  const std::vector<float> streetsZ = {c.y - 85.0f, c.y, c.y + 85.0f};

  json town;
  town["name"] = "Harbourtown";
  json square;
  square["name"] = "town";
  square["area"] = {{"centre", J(glm::vec3(c.x, plan.townHeight, c.y))},
                    {"size", J(glm::vec3(plan.townSize.x, 1.0f, plan.townSize.y))}};
  // The same colour as the town's ground in the terrain's colour map; change both together, or the
  // square will stand out from its surroundings.
  square["surface_colour"] = J(glm::vec3(0.62f, 0.58f, 0.52f));
  town["square"] = square;

  json streets = json::array();
  // Streets run the full size of the site, while the blocks stop 8 m inside it.
  for (float x : streetsX)
    streets.push_back({{"from", J(glm::vec2(x, c.y - half.y))},
                       {"to", J(glm::vec2(x, c.y + half.y))},
                       {"width", streetWidth}});
  for (float z : streetsZ)
    streets.push_back({{"from", J(glm::vec2(c.x - half.x, z))},
                       {"to", J(glm::vec2(c.x + half.x, z))},
                       {"width", streetWidth}});
  town["streets"] = streets;

  // Block edges: the town's edge, then both sides of every street.
  std::vector<float> xs = {c.x - half.x + edge};
  for (float x : streetsX) xs.insert(xs.end(), {x - streetWidth * 0.5f, x + streetWidth * 0.5f});
  xs.push_back(c.x + half.x - edge);
  std::vector<float> zs = {c.y - half.y + edge};
  for (float z : streetsZ) zs.insert(zs.end(), {z - streetWidth * 0.5f, z + streetWidth * 0.5f});
  zs.push_back(c.y + half.y - edge);

  json buildings = json::array();
  // Steps by two so that each pair spans a block; the pairs skipped are the streets. Five streets
  // by three give 6 x 4 = 24 blocks.
  for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
    for (std::size_t j = 0; j + 1 < zs.size(); j += 2) {
      const Box2 block{xs[i], xs[i + 1], zs[j], zs[j + 1]};
      const glm::vec2 centre = block.Centre();
      // Exactly one block has its centre in each of these ranges: the plaza at (-45, 42.5) from
      // the town centre and the civic block at (45, 42.5).
      const bool plaza = centre.x > c.x - 90.0f && centre.x < c.x && centre.y > c.y && centre.y < c.y + 85.0f;
      const bool civic = centre.x > c.x && centre.x < c.x + 90.0f && centre.y > c.y && centre.y < c.y + 85.0f;
      if (plaza) continue;  // the plaza keeps its fountain and flag
      if (civic) {
        // Town hall with a dome on the plaza's east side, church with its spire behind it.
        buildings.push_back(Building({centre.x, block.z0 + 24.0f}, 14.0f, {60.0f, 36.0f}, 180.0f, "dome",
                                     9.0f, 3, {0.94f, 0.92f, 0.85f}, kCopper));
        buildings.push_back(Building({centre.x - 18.0f, block.z1 - 15.0f}, 12.0f, {30.0f, 18.0f}, 0.0f,
                                     "gable", 8.0f, 2, {0.86f, 0.84f, 0.78f}, kSlate));
        buildings.push_back(Building({centre.x + 22.0f, block.z1 - 13.0f}, 26.0f, {10.0f, 10.0f}, 0.0f,
                                     "spire", 16.0f, 6, {0.86f, 0.84f, 0.78f}, kSlate));
        continue;
      }
      // The zone is chosen once for the whole block, by its centre: one at (135, 42.5) is about
      // 141 m out and still gets towers.
      FillBlock(block, glm::length(centre - c), rng, buildings);
    }
  }
  town["buildings"] = buildings;
  return town;
}

}  // namespace worldgen
