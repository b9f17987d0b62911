#pragma once
// How a town building looks, from its few authored numbers and a stable random drawn from where it
// stands: the same building looks the same in every run, and neighbours differ. The look picks the
// wall, roof and shop colours from palettes, the window style of the facade and what the ground
// floor holds; BuildingParts turns the roof into primitive parts (the facades are drawn from the
// look by the town's builder, content/town_buildings.h).

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "content/data/model_part.h"
#include "content/data/world_data.h"

namespace sky::data {

// A well-mixed stream of numbers from one seed (splitmix64), the same on every platform.
class StableRandom {
public:
  explicit StableRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  float Unit() { return float(Next() >> 40) / float(1u << 24); }  // [0, 1)
  float Between(float low, float high) { return low + (high - low) * Unit(); }
  bool Chance(float p) { return Unit() < p; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[std::size_t(Next() % N)];
  }

private:
  std::uint64_t state_;
};

enum class FacadeStyle {
  Sash,     // one framed window per bay with a cross of glazing bars (houses, low blocks)
  Paired,   // two narrow windows per bay
  Shutter,  // a tall window between shutters under a lintel
  Ribbon,   // a band of glass across each storey (offices)
  Curtain,  // glass from floor to floor between mullions (towers)
};

enum class GroundFloor {
  Windows,  // the upper storeys' windows go down to the ground
  Door,     // a front door in the middle of the front (+z) wall, windows elsewhere
  Shops,    // shop windows and glass doors under a fascia, all round
};

struct BuildingLook {
  std::uint64_t seed = 0;  // the building's stable random: picks each storey's windows too
  FacadeStyle style = FacadeStyle::Sash;
  GroundFloor groundFloor = GroundFloor::Windows;
  float bayWidth = 3.0f;         // metres of wall per window bay (whole bays fill each wall)
  glm::vec3 walls{0.8f};         // the upper storeys (a curtain wall's glass tint)
  glm::vec3 groundColour{0.8f};  // the ground floor: the walls, or the shops' fascia and frames
  glm::vec3 roof{0.5f};
  glm::vec3 trim{0.7f};                // parapets, chimneys and rooftop plant
  RoofKind roofKind = RoofKind::Flat;  // as authored, except that some gabled houses are hipped
};

// The look of `building`: a function of its footprint's position and its authored numbers only.
BuildingLook LookOf(const BuildingData& building);

// A building as a part tree, origin at the footprint's centre on the ground, in the building's
// axes (apply its position and heading to place it): the "walls" box (the building's collider,
// drawn as its facades instead) and the roof with the look's colours. A flat roof gets a parapet
// and rooftop plant; a "pyramid" roof is hipped on an oblong footprint. Roofs stay within the
// footprint and its overhang.
std::vector<ModelPart> BuildingParts(const BuildingData& building);

// Rooftop plant on a flat roof stands at most this far above its authored roof height (or 0.6 m
// above the eaves, whichever is higher), metres.
inline constexpr float kRooftopPlantHeight = 4.2f;

}  // namespace sky::data
