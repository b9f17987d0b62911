#include "content/world_maps.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "content/data/building_parts.h"
#include "content/world_builder.h"
#include "platform/render/texture.h"

namespace sky {
namespace {

constexpr int kWidth = 440;  // the tile's picture, pixels
constexpr int kHeight = 170;
constexpr float kMetresAcross = 3600.0f;  // of ground across the picture

glm::vec3 TerrainColour(const WorldAssets& assets, float x, float z) {
  const data::TerrainHeightField& field = assets.heights;
  const glm::vec3 corner = field.Corner();
  const glm::vec2 spacing = field.Spacing();
  const float u = std::clamp((x - corner.x) / spacing.x, 0.0f, static_cast<float>(field.Columns() - 1));
  const float v = std::clamp((z - corner.z) / spacing.y, 0.0f, static_cast<float>(field.Rows() - 1));
  const int c0 = static_cast<int>(u), r0 = static_cast<int>(v);
  const int c1 = std::min(c0 + 1, field.Columns() - 1), r1 = std::min(r0 + 1, field.Rows() - 1);
  const auto at = [&](int c, int r) {
    const std::size_t i =
        static_cast<std::size_t>(r) * static_cast<std::size_t>(field.Columns()) + static_cast<std::size_t>(c);
    return i < assets.terrainColours.size() ? glm::vec3(assets.terrainColours[i])
                                            : glm::vec3(0.35f, 0.55f, 0.25f);
  };
  const float fu = u - static_cast<float>(c0), fv = v - static_cast<float>(r0);
  return glm::mix(glm::mix(at(c0, r0), at(c1, r0), fu), glm::mix(at(c0, r1), at(c1, r1), fu), fv);
}

// Whether `p` lies on a rectangle centred on `centre`, `size` (across, along) turned to `heading`.
bool OnRectangle(const glm::vec2& p, const glm::vec2& centre, const glm::vec2& size, float headingDegrees,
                 glm::vec2* local = nullptr) {
  const float a = glm::radians(headingDegrees);
  const glm::vec2 along{std::sin(a), std::cos(a)}, across{along.y, -along.x};
  const glm::vec2 d = p - centre;
  const glm::vec2 l{glm::dot(d, across), glm::dot(d, along)};
  if (local) *local = l;
  return std::abs(l.x) <= size.x * 0.5f && std::abs(l.y) <= size.y * 0.5f;
}

Texture::Painted PaintAirfield(const std::string& runwayName) {
  const WorldAssets& assets = WorldAssets::Shared();
  const data::WorldData& world = assets.world;
  const data::RunwayData* home = world.FindRunway(runwayName);
  Texture::Painted picture{.width = kWidth, .height = kHeight};
  picture.rgba.resize(static_cast<std::size_t>(kWidth * kHeight * 4));
  if (!home || assets.heights.Heights().empty()) {
    spdlog::error("airfield picture: no runway '{}' or no terrain in the world", runwayName);
    return {};
  }
  const float metresPerPixel = kMetresAcross / static_cast<float>(kWidth);
  const glm::vec3 toSun = glm::normalize(glm::vec3(-0.5f, 0.8f, 0.4f));
  std::vector<glm::vec3> roofs;  // as the town draws them
  for (const data::BuildingData& building : world.town.buildings)
    roofs.push_back(data::LookOf(building).roof);
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      // North (+z) up.
      const float x = home->centre.x + (static_cast<float>(px) - kWidth * 0.5f) * metresPerPixel;
      const float z = home->centre.z + (kHeight * 0.5f - static_cast<float>(py)) * metresPerPixel;
      const float h = assets.heights.HeightAt(x, z);
      glm::vec3 colour;
      if (h < world.sea.height) {
        const float depth = std::clamp((world.sea.height - h) / 25.0f, 0.0f, 1.0f);
        colour = glm::mix(world.sea.shallowColour * 1.15f, world.sea.deepColour, depth);
      } else {
        const float e = metresPerPixel;
        const glm::vec3 normal = glm::normalize(
            glm::vec3(assets.heights.HeightAt(x - e, z) - assets.heights.HeightAt(x + e, z), 2.0f * e,
                      assets.heights.HeightAt(x, z - e) - assets.heights.HeightAt(x, z + e)));
        colour = TerrainColour(assets, x, z) * (0.55f + 0.55f * std::max(glm::dot(normal, toSun), 0.0f));
      }
      const glm::vec2 p{x, z};
      for (std::size_t i = 0; i < world.town.buildings.size(); ++i) {
        const data::BuildingData& building = world.town.buildings[i];
        if (OnRectangle(p, {building.position.x, building.position.z}, building.footprint,
                        building.headingDegrees))
          colour = roofs[i];
      }
      for (const data::RunwayData& runway : world.runways) {
        glm::vec2 local;
        if (!OnRectangle(p, {runway.centre.x, runway.centre.z}, {runway.width * 2.0f, runway.length},
                         runway.headingDegrees, &local))
          continue;
        // Drawn twice its width so that it reads at this scale, with a dashed centre line.
        const bool centreLine =
            std::abs(local.x) < runway.width * 0.25f && std::fmod(std::abs(local.y), 120.0f) < 60.0f;
        colour = centreLine ? glm::vec3(0.92f) : runway.surfaceColour;
        if (&runway == home && !centreLine) colour = glm::mix(colour, glm::vec3(0.95f, 0.62f, 0.15f), 0.35f);
      }
      const glm::vec3 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
      std::uint8_t* out = &picture.rgba[static_cast<std::size_t>((py * kWidth + px) * 4)];
      out[0] = static_cast<std::uint8_t>(c.r);
      out[1] = static_cast<std::uint8_t>(c.g);
      out[2] = static_cast<std::uint8_t>(c.b);
      out[3] = 255;
    }
  }
  return picture;
}

}  // namespace

std::string AirfieldMapSprite(const std::string& runwayName) {
  std::string sprite = runwayName;
  std::replace(sprite.begin(), sprite.end(), '/', '-');
  sprite = "generated/airfield_" + sprite;
  Texture::RegisterPainter(sprite, [runwayName] { return PaintAirfield(runwayName); });
  return sprite;
}

}  // namespace sky
