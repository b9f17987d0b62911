// A town building from its few authored numbers: walls, a dark band of windows per floor, a door
// on the front (+z) and the roof. Roofs are built from primitives: a gable is a three-sided
// cylinder lying along the ridge, a pyramid or spire a four-sided cone turned to the walls' axes.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/data/world_data.h"

namespace sky::data {
namespace {

constexpr glm::vec3 kWindowColour{0.16f, 0.22f, 0.30f};
constexpr glm::vec3 kDoorColour{0.30f, 0.20f, 0.13f};
constexpr float kOverhang = 0.3f;  // roofs reach this far past the walls

ModelPart Shape(std::string name, Primitive primitive, glm::vec3 size, glm::vec3 position, glm::vec3 colour,
                std::string material) {
  ModelPart part;
  part.name = std::move(name);
  part.primitive = primitive;
  part.size = size;
  part.position = position;
  part.colour = colour;
  part.material = std::move(material);
  return part;
}

void AddRoof(const BuildingData& b, std::vector<ModelPart>& parts) {
  const float w = b.footprint.x;
  const float d = b.footprint.y;
  const float h = b.height;
  switch (b.roof) {
    case RoofKind::Flat:
      parts.push_back(Shape("roof", Primitive::Box, {w + 0.4f, 0.6f + b.roofHeight, d + 0.4f},
                            {0.0f, h + (0.6f + b.roofHeight) * 0.5f, 0.0f}, b.roofColour, "matte"));
      break;
    case RoofKind::Gable: {
      // Three sides starting on the local +x axis: lying along the ridge with that corner up, the
      // cross-section is a triangle whose base is 0.866 of the diameter and whose rise is 0.75.
      const bool ridgeAlongX = w >= d;
      const float span = (ridgeAlongX ? d : w) + 2.0f * kOverhang;
      const float ridge = (ridgeAlongX ? w : d) + 2.0f * kOverhang;
      ModelPart roof = Shape("roof", Primitive::Cylinder, {b.roofHeight / 0.75f, ridge, span / 0.8660254f},
                             {0.0f, h + 0.25f * b.roofHeight / 0.75f, 0.0f}, b.roofColour, "matte");
      roof.segments = 3;
      // Roll 90 lays the axis along -x with the first corner up; a further yaw turns the ridge to z.
      roof.rotationDegrees = ridgeAlongX ? glm::vec3(0.0f, 0.0f, 90.0f) : glm::vec3(0.0f, 90.0f, 90.0f);
      parts.push_back(roof);
      break;
    }
    case RoofKind::Pyramid:
    case RoofKind::Spire: {
      // Four sides with corners on x and z; turned 45 degrees the faces meet the walls.
      const float side =
          (b.roof == RoofKind::Pyramid ? std::min(w, d) + 2.0f * kOverhang : std::min(w, d) * 0.8f);
      ModelPart roof = Shape("roof", Primitive::Cone, {side * 1.41421356f, b.roofHeight, side * 1.41421356f},
                             {0.0f, h + b.roofHeight * 0.5f, 0.0f}, b.roofColour, "matte");
      roof.segments = 4;
      roof.rotationDegrees = {0.0f, 45.0f, 0.0f};
      if (b.roof == RoofKind::Spire)
        parts.push_back(Shape("roof_base", Primitive::Box, {w + 0.4f, 0.5f, d + 0.4f},
                              {0.0f, h + 0.25f, 0.0f}, b.roofColour, "matte"));
      parts.push_back(roof);
      break;
    }
    case RoofKind::Dome: {
      const float diameter = std::min(w, d) * 0.9f;
      parts.push_back(Shape("roof_base", Primitive::Box, {w + 0.4f, 0.5f, d + 0.4f}, {0.0f, h + 0.25f, 0.0f},
                            b.roofColour, "matte"));
      parts.push_back(Shape("roof", Primitive::Sphere, {diameter, 2.0f * b.roofHeight, diameter},
                            {0.0f, h, 0.0f}, b.roofColour, "metal"));
      break;
    }
  }
}

}  // namespace

std::vector<ModelPart> BuildingParts(const BuildingData& b) {
  const float w = b.footprint.x;
  const float d = b.footprint.y;
  std::vector<ModelPart> parts;
  parts.push_back(
      Shape("walls", Primitive::Box, {w, b.height, d}, {0.0f, b.height * 0.5f, 0.0f}, b.colour, "matte"));

  const float floorHeight = b.height / float(b.floors);
  const float bandHeight = std::min(1.4f, floorHeight * 0.45f);
  for (int floor = 0; floor < b.floors; ++floor) {
    // The ground floor's band sits higher to leave room for the door.
    const float y = floorHeight * (float(floor) + (floor == 0 ? 0.62f : 0.55f));
    parts.push_back(Shape("windows_" + std::to_string(floor), Primitive::Box,
                          {w + 0.12f, bandHeight, d + 0.12f}, {0.0f, y, 0.0f}, kWindowColour, "glass"));
  }
  const float doorHeight = std::min(2.4f, floorHeight * 0.8f);
  parts.push_back(Shape("door", Primitive::Box, {std::min(1.6f, w * 0.3f), doorHeight, 0.2f},
                        {0.0f, doorHeight * 0.5f, d * 0.5f + 0.08f}, kDoorColour, "matte"));
  AddRoof(b, parts);
  return parts;
}

}  // namespace sky::data
