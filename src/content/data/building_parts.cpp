// A town building from its few authored numbers and a stable random. Roofs are built from
// primitives: a gable is a three-sided cylinder lying along the ridge, a pyramid a four-sided cone
// turned to the walls' axes, and a hip on an oblong footprint a gable between two pyramids (the
// pyramid swept along the ridge, so the slopes meet exactly).
#include "content/data/building_parts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sky::data {
namespace {

constexpr float kOverhang = 0.3f;  // pitched roofs reach this far past the walls
constexpr float kSlab = 0.3f;      // a flat roof's deck above the eaves, at least
constexpr float kParapetWidth = 0.35f;

// Palettes, linear RGB. Plaster and paint for houses and low blocks, stone and concrete for offices,
// glass tints for curtain walls (the facade texture darkens the glass itself).
constexpr glm::vec3 kPlaster[] = {{0.94f, 0.90f, 0.80f}, {0.93f, 0.80f, 0.56f}, {0.86f, 0.56f, 0.42f},
                                  {0.90f, 0.70f, 0.64f}, {0.74f, 0.83f, 0.70f}, {0.70f, 0.80f, 0.90f},
                                  {0.96f, 0.95f, 0.92f}, {0.97f, 0.89f, 0.64f}, {0.80f, 0.74f, 0.86f},
                                  {0.74f, 0.48f, 0.38f}};
constexpr glm::vec3 kStone[] = {{0.80f, 0.79f, 0.76f}, {0.88f, 0.82f, 0.68f}, {0.68f, 0.42f, 0.33f},
                                {0.62f, 0.66f, 0.72f}, {0.92f, 0.91f, 0.88f}, {0.66f, 0.58f, 0.50f},
                                {0.78f, 0.70f, 0.60f}};
constexpr glm::vec3 kGlass[] = {{0.55f, 0.70f, 0.86f},
                                {0.52f, 0.78f, 0.78f},
                                {0.78f, 0.70f, 0.56f},
                                {0.66f, 0.72f, 0.78f},
                                {0.50f, 0.62f, 0.80f}};
constexpr glm::vec3 kShopFronts[] = {{0.20f, 0.42f, 0.30f}, {0.20f, 0.28f, 0.50f}, {0.56f, 0.18f, 0.18f},
                                     {0.28f, 0.28f, 0.30f}, {0.80f, 0.62f, 0.20f}, {0.92f, 0.92f, 0.90f},
                                     {0.20f, 0.50f, 0.56f}};
constexpr glm::vec3 kTiles[] = {{0.64f, 0.30f, 0.19f}, {0.72f, 0.40f, 0.24f}, {0.55f, 0.24f, 0.17f},
                                {0.30f, 0.32f, 0.37f}, {0.40f, 0.40f, 0.44f}, {0.46f, 0.33f, 0.25f},
                                {0.64f, 0.30f, 0.19f}};
constexpr glm::vec3 kTowerRoofs[] = {
    {0.30f, 0.32f, 0.37f}, {0.36f, 0.58f, 0.50f}, {0.24f, 0.26f, 0.30f}, {0.60f, 0.30f, 0.20f}};
constexpr glm::vec3 kDecks[] = {{0.36f, 0.36f, 0.37f}, {0.44f, 0.43f, 0.40f}, {0.30f, 0.31f, 0.33f},
                                {0.50f, 0.47f, 0.42f}, {0.60f, 0.58f, 0.54f}, {0.40f, 0.50f, 0.32f},
                                {0.52f, 0.40f, 0.34f}};
constexpr glm::vec3 kCopper{0.38f, 0.62f, 0.54f};
constexpr glm::vec3 kBrick{0.55f, 0.32f, 0.25f};

std::uint64_t SeedOf(const BuildingData& b) {
  // Centimetres: the same footprint gives the same seed however its numbers were written.
  const auto x = std::uint64_t(std::int64_t(std::lround(b.position.x * 100.0f)));
  const auto z = std::uint64_t(std::int64_t(std::lround(b.position.z * 100.0f)));
  StableRandom mix(x * 0x100000001b3ull ^ (z + 0x5851f42d4c957f2dull));
  return mix.Next();
}

ModelPart Shape(std::string name, Primitive primitive, glm::vec3 size, glm::vec3 position, glm::vec3 colour,
                std::string material = "matte") {
  ModelPart part;
  part.name = std::move(name);
  part.primitive = primitive;
  part.size = size;
  part.position = position;
  part.colour = colour;
  part.material = std::move(material);
  return part;
}

// A gable prism of `length` along x (or z) whose triangle is `span` wide and `rise` tall, base at `y`.
ModelPart Gable(std::string name, float length, float span, float rise, float y, bool alongX,
                const glm::vec3& colour) {
  // Three sides starting on the local +x axis: lying along the ridge with that corner up, the
  // cross-section is a triangle whose base is 0.866 of the diameter and whose rise is 0.75.
  ModelPart roof = Shape(std::move(name), Primitive::Cylinder, {rise / 0.75f, length, span / 0.8660254f},
                         {0.0f, y + 0.25f * rise / 0.75f, 0.0f}, colour);
  roof.segments = 3;
  // Roll 90 lays the axis along -x with the first corner up; a further yaw turns the ridge to z.
  roof.rotationDegrees = alongX ? glm::vec3(0.0f, 0.0f, 90.0f) : glm::vec3(0.0f, 90.0f, 90.0f);
  return roof;
}

// A square pyramid of base `side` and height `rise`, base at `y`, faces towards the walls.
ModelPart Pyramid(std::string name, float side, float rise, glm::vec3 base, const glm::vec3& colour) {
  base.y += rise * 0.5f;
  ModelPart roof =
      Shape(std::move(name), Primitive::Cone, {side * 1.41421356f, rise, side * 1.41421356f}, base, colour);
  roof.segments = 4;
  roof.rotationDegrees = {0.0f, 45.0f, 0.0f};
  return roof;
}

void AddHip(const BuildingData& b, const BuildingLook& look, std::vector<ModelPart>& parts) {
  const bool alongX = b.footprint.x >= b.footprint.y;
  const float span = std::min(b.footprint.x, b.footprint.y) + 2.0f * kOverhang;
  const float length = std::max(b.footprint.x, b.footprint.y) + 2.0f * kOverhang;
  const float between = length - span;  // ridge length
  if (between < 0.05f) {
    parts.push_back(Pyramid("roof", span, b.roofHeight, {0.0f, b.height, 0.0f}, look.roof));
    return;
  }
  parts.push_back(Gable("roof", between, span, b.roofHeight, b.height, alongX, look.roof));
  for (float end : {-0.5f, 0.5f}) {
    const glm::vec3 at =
        alongX ? glm::vec3(end * between, b.height, 0.0f) : glm::vec3(0.0f, b.height, end * between);
    parts.push_back(Pyramid(end < 0.0f ? "roof_hip_0" : "roof_hip_1", span, b.roofHeight, at, look.roof));
  }
}

void AddChimney(const BuildingData& b, const BuildingLook& look, StableRandom& random,
                std::vector<ModelPart>& parts) {
  const bool alongX = b.footprint.x >= b.footprint.y;
  const float span = std::min(b.footprint.x, b.footprint.y) + 2.0f * kOverhang;
  const float length = std::max(b.footprint.x, b.footprint.y);
  const float along = random.Between(-0.3f, 0.3f) * length;
  const float across = random.Between(0.15f, 0.3f) * span * (random.Chance(0.5f) ? 1.0f : -1.0f);
  // Rising a metre out of the slope where it stands; its foot is hidden in the roof.
  const float slope = b.height + b.roofHeight * (1.0f - std::abs(across) / (span * 0.5f));
  const float top = slope + 1.0f, bottom = b.height + 0.2f;
  const glm::vec3 at = alongX ? glm::vec3(along, (top + bottom) * 0.5f, across)
                              : glm::vec3(across, (top + bottom) * 0.5f, along);
  parts.push_back(Shape("chimney", Primitive::Box, {0.7f, top - bottom, 0.7f}, at,
                        random.Chance(0.5f) ? kBrick : look.trim));
}

// The deck, a parapet round it and plant on it: one item per quarter of the roof at most, so
// nothing overlaps and nothing stands on the parapet.
void AddFlatRoof(const BuildingData& b, const BuildingLook& look, StableRandom& random,
                 std::vector<ModelPart>& parts) {
  const float w = b.footprint.x, d = b.footprint.y, h = b.height;
  // The deck stands at the authored roof height, where whatever is set on the roof stands.
  const float slab = std::max(kSlab, b.roofHeight);
  const float parapet = slab + 0.6f, o = 0.1f, t = kParapetWidth;
  parts.push_back(Shape("roof", Primitive::Box, {w, slab, d}, {0.0f, h + slab * 0.5f, 0.0f}, look.roof));
  for (float side : {-1.0f, 1.0f}) {
    parts.push_back(Shape(side < 0 ? "parapet_back" : "parapet_front", Primitive::Box,
                          {w + 2 * o, parapet, t},
                          {0.0f, h + parapet * 0.5f, side * (d * 0.5f + o - t * 0.5f)}, look.trim));
    parts.push_back(Shape(side < 0 ? "parapet_left" : "parapet_right", Primitive::Box,
                          {t, parapet, d + 2 * o - 2 * t},
                          {side * (w * 0.5f + o - t * 0.5f), h + parapet * 0.5f, 0.0f}, look.trim));
  }
  // Quarters of the deck inside the parapet, each with a margin.
  const glm::vec2 quarter{w * 0.5f - t - 1.0f, d * 0.5f - t - 1.0f};
  if (quarter.x < 1.5f || quarter.y < 1.5f) return;
  const float deck = h + slab;
  int corners[4] = {0, 1, 2, 3};
  for (int i = 3; i > 0; --i) std::swap(corners[i], corners[random.Next() % std::uint64_t(i + 1)]);
  auto centreOf = [&](int corner, glm::vec2 size) {
    const float sx = corner & 1 ? 1.0f : -1.0f, sz = corner & 2 ? 1.0f : -1.0f;
    return glm::vec2{sx * (t + 0.5f + quarter.x - size.x * 0.5f),
                     sz * (t + 0.5f + quarter.y - size.y * 0.5f)};
  };
  const bool tall = b.floors >= 5;
  // The plant room or lift housing: most roofs have one.
  if (random.Chance(0.85f)) {
    const glm::vec2 size{std::min(quarter.x, random.Between(0.45f, 0.9f) * quarter.x),
                         std::min(quarter.y, random.Between(0.45f, 0.9f) * quarter.y)};
    const float height = tall ? random.Between(2.6f, 3.6f) : random.Between(1.2f, 2.2f);
    const glm::vec2 c = centreOf(corners[0], size);
    parts.push_back(Shape("plant_room", Primitive::Box, {size.x, height, size.y},
                          {c.x, deck + height * 0.5f, c.y}, look.trim * 0.92f));
  }
  if (tall && random.Chance(0.55f)) {
    const float diameter = std::min({quarter.x, quarter.y, random.Between(2.4f, 3.6f)});
    const float height = random.Between(2.4f, 3.4f);
    const glm::vec2 c = centreOf(corners[1], glm::vec2(diameter));
    ModelPart tank = Shape(
        "water_tank", Primitive::Cylinder, {diameter, height, diameter}, {c.x, deck + height * 0.5f, c.y},
        random.Chance(0.5f) ? glm::vec3(0.42f, 0.34f, 0.28f) : glm::vec3(0.62f, 0.64f, 0.66f));
    tank.segments = 8;
    parts.push_back(tank);
  }
  if (random.Chance(0.6f)) {
    const glm::vec2 size{std::min(quarter.x, random.Between(1.2f, 2.6f)),
                         std::min(quarter.y, random.Between(1.2f, 2.6f))};
    const float height = random.Between(0.8f, 1.4f);
    const glm::vec2 c = centreOf(corners[2], size);
    parts.push_back(Shape("vent", Primitive::Box, {size.x, height, size.y}, {c.x, deck + height * 0.5f, c.y},
                          glm::vec3(0.58f, 0.6f, 0.62f)));
  }
  // Now and then a copper cupola on a drum.
  if (b.floors >= 4 && random.Chance(0.12f)) {
    const float diameter = std::min({quarter.x, quarter.y, 5.0f});
    const glm::vec2 c = centreOf(corners[3], glm::vec2(diameter));
    ModelPart drum = Shape("cupola_drum", Primitive::Cylinder, {diameter, 1.6f, diameter},
                           {c.x, deck + 0.8f, c.y}, look.trim);
    drum.segments = 12;
    // A sphere on the drum's top: its lower half is inside the drum and the building.
    ModelPart dome =
        Shape("cupola", Primitive::Sphere, glm::vec3(diameter), {c.x, deck + 1.6f, c.y}, kCopper, "metal");
    dome.segments = 12;
    parts.push_back(drum);
    parts.push_back(dome);
  }
}

void AddRoof(const BuildingData& b, const BuildingLook& look, StableRandom& random,
             std::vector<ModelPart>& parts) {
  const float w = b.footprint.x;
  const float d = b.footprint.y;
  const float h = b.height;
  switch (look.roofKind) {
    case RoofKind::Flat:
      AddFlatRoof(b, look, random, parts);
      break;
    case RoofKind::Gable: {
      const bool ridgeAlongX = w >= d;
      const float span = (ridgeAlongX ? d : w) + 2.0f * kOverhang;
      const float ridge = (ridgeAlongX ? w : d) + 2.0f * kOverhang;
      parts.push_back(Gable("roof", ridge, span, b.roofHeight, h, ridgeAlongX, look.roof));
      if (random.Chance(0.6f)) AddChimney(b, look, random, parts);
      break;
    }
    case RoofKind::Pyramid:
      AddHip(b, look, parts);
      if (b.floors <= 3 && random.Chance(0.5f)) AddChimney(b, look, random, parts);
      break;
    case RoofKind::Spire:
      parts.push_back(
          Shape("roof_base", Primitive::Box, {w + 0.4f, 0.5f, d + 0.4f}, {0.0f, h + 0.25f, 0.0f}, look.trim));
      parts.push_back(Pyramid("roof", std::min(w, d) * 0.8f, b.roofHeight, {0.0f, h, 0.0f}, look.roof));
      break;
    case RoofKind::Dome: {
      const float diameter = std::min(w, d) * 0.9f;
      parts.push_back(
          Shape("roof_base", Primitive::Box, {w + 0.4f, 0.5f, d + 0.4f}, {0.0f, h + 0.25f, 0.0f}, look.trim));
      parts.push_back(Shape("roof", Primitive::Sphere, {diameter, 2.0f * b.roofHeight, diameter},
                            {0.0f, h, 0.0f}, look.roof, "metal"));
      break;
    }
  }
}

}  // namespace

BuildingLook LookOf(const BuildingData& b) {
  BuildingLook look;
  look.seed = SeedOf(b);
  StableRandom random(look.seed);
  look.roofKind = b.roof;
  const bool house = b.floors <= 3 && (b.roof == RoofKind::Gable || b.roof == RoofKind::Pyramid);
  const bool landmark = b.roof == RoofKind::Dome || b.roof == RoofKind::Spire;
  if (house) {
    look.style = random.Chance(0.7f) ? FacadeStyle::Sash : FacadeStyle::Shutter;
    if (b.roof == RoofKind::Gable && random.Chance(0.35f)) look.roofKind = RoofKind::Pyramid;
  } else if (b.floors <= 3) {
    look.style = random.Chance(0.5f) ? FacadeStyle::Sash : FacadeStyle::Paired;
  } else if (b.floors <= 7) {
    constexpr FacadeStyle kMid[] = {FacadeStyle::Sash, FacadeStyle::Paired, FacadeStyle::Shutter,
                                    FacadeStyle::Ribbon, FacadeStyle::Paired};
    look.style = random.Pick(kMid);
  } else {
    constexpr FacadeStyle kTall[] = {FacadeStyle::Ribbon, FacadeStyle::Curtain, FacadeStyle::Paired,
                                     FacadeStyle::Curtain, FacadeStyle::Ribbon};
    look.style = random.Pick(kTall);
  }
  switch (look.style) {
    case FacadeStyle::Curtain:
      look.walls = random.Pick(kGlass);
      look.bayWidth = 2.2f;
      break;
    case FacadeStyle::Ribbon:
      look.walls = random.Pick(kStone);
      look.bayWidth = 3.6f;
      break;
    default:
      look.walls = b.floors <= 5 ? random.Pick(kPlaster) : random.Pick(kStone);
      look.bayWidth = look.style == FacadeStyle::Paired ? 3.4f : 3.0f;
      break;
  }
  if (landmark) look.walls = b.colour;  // the town's landmarks keep their authored colours
  look.trim = look.style == FacadeStyle::Curtain ? glm::vec3(0.62f, 0.64f, 0.66f) : look.walls * 0.82f;
  look.groundFloor = house                                                ? GroundFloor::Door
                     : b.floors >= 3 && !landmark && random.Chance(0.75f) ? GroundFloor::Shops
                                                                          : GroundFloor::Windows;
  look.groundColour = look.groundFloor == GroundFloor::Shops ? random.Pick(kShopFronts) : look.walls;
  switch (look.roofKind) {
    case RoofKind::Flat:
      look.roof = random.Pick(kDecks);
      break;
    case RoofKind::Gable:
      look.roof = random.Pick(kTiles);
      break;
    case RoofKind::Pyramid:
      look.roof = house ? random.Pick(kTiles) : random.Pick(kTowerRoofs);
      break;
    case RoofKind::Dome:
    case RoofKind::Spire:
      look.roof = b.roofColour;
      break;
  }
  return look;
}

std::vector<ModelPart> BuildingParts(const BuildingData& b) {
  const BuildingLook look = LookOf(b);
  // The roof's own stream: adding a look choice above does not move every chimney.
  StableRandom random(look.seed ^ 0x726f6f6673ull);
  std::vector<ModelPart> parts;
  parts.push_back(Shape("walls", Primitive::Box, {b.footprint.x, b.height, b.footprint.y},
                        {0.0f, b.height * 0.5f, 0.0f}, look.walls));
  AddRoof(b, look, random, parts);
  return parts;
}

}  // namespace sky::data
