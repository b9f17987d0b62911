#pragma once
// The authored shape of the world: islands, the mountain ridge, runways, the taxiway, the apron
// and the town site. Everything the generator derives (heights, colours, buildings, props) is
// laid out around these.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace worldgen {

constexpr int kSamples = 513;           // per side
constexpr float kWorldSize = 10240.0f;  // metres per side, centred on the origin
constexpr float kSpacing = kWorldSize / float(kSamples - 1);
constexpr float kHeightBase = -64.0f;
constexpr float kHeightStep = 1.0f / 64.0f;  // exact in binary, so flat sites quantise exactly
constexpr float kSeaLevel = 0.0f;
constexpr float kMapEdge = 4400.0f;  // inner face of the turn-back volumes
constexpr std::uint32_t kSeed = 20240611u;

struct Island {
  std::string name;
  glm::vec2 centre;      // (x, z)
  glm::vec2 radii;       // along its own axes
  float headingDegrees;  // turn of its long axis (radii.y) from +z
  float hillHeight;      // metres of rolling hills in its interior
  std::uint32_t seed;
};

struct Ridge {
  std::vector<glm::vec2> line;  // crest (x, z)
  float peak;                   // metres at the highest points
  float width;                  // metres from the crest to where it has fallen by 1/e
};

struct RunwayPlan {
  std::string name;
  glm::vec2 centre;      // (x, z)
  float height;          // surface, metres (a multiple of kHeightStep)
  float headingDegrees;  // landing direction
  float length;
  float width;
};

// A site flattened to one height: the rectangle (or polyline strip) plus a margin stays exactly
// flat; beyond it the natural ground blends back over `blend` metres.
struct FlatSite {
  std::vector<glm::vec2> line;  // polyline centre (2 points for a rectangle)
  float halfWidth;              // metres either side of the line
  float halfLengthExtra;        // metres added past both ends of the line
  float height;
  float margin;
  float blend;
  std::string surface;  // "asphalt", "concrete", "paving" or "" (grass)
};

struct WorldPlan {
  std::vector<Island> islands;
  Ridge ridge;
  std::vector<RunwayPlan> runways;
  std::vector<glm::vec2> taxiway;  // centre line at the first runway's height
  float taxiwayWidth;
  glm::vec2 apronCentre;
  glm::vec2 apronSize;
  glm::vec2 townCentre;
  glm::vec2 townSize;
  float townHeight;

  // Every flattened site, in the order they are applied.
  std::vector<FlatSite> Sites() const;
};

const WorldPlan& Plan();

glm::vec2 HeadingVector(float headingDegrees);  // (x, z) of a heading
// The distance from p to the segment a-b (x, z).
float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b);

}  // namespace worldgen
