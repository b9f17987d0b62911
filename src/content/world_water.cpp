#include "content/world_water.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace sky {
namespace {

constexpr float kTwoPi = 6.2831853f;

// A ripple: whole cycles across the tile (so it tiles) and whole cycles per loop (so the last
// frame leads back into the first). Several directions keep the repeat from lining up.
struct Ripple {
  int cyclesU, cyclesV;  // across the tile along u and v
  int cyclesPerLoop;     // in time, over all the frames
  float amplitude;       // relative height
  float phase;           // radians
};

constexpr Ripple kRipples[] = {
    {3, 1, 1, 0.16f, 0.0f},   {-2, 3, 1, 0.15f, 1.7f},   {1, -4, -1, 0.14f, 4.1f},  {5, 3, 2, 0.13f, 2.3f},
    {-6, -5, 2, 0.12f, 0.6f}, {7, -4, -3, 0.10f, 5.2f},  {-9, 8, 3, 0.08f, 3.3f},   {11, 6, -4, 0.07f, 1.1f},
    {-4, 11, 3, 0.07f, 2.9f}, {13, -9, -5, 0.05f, 0.3f}, {-15, -4, 5, 0.04f, 4.6f}, {6, 17, -6, 0.04f, 3.8f},
};

std::uint8_t Byte(float unit) {
  return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

SeaFrames MakeSeaFrames(const SeaFramesDesc& desc) {
  const int frames = std::max(desc.frames, 1);
  const int size = std::clamp(desc.size, 4, 1024);
  float amplitudeSum = 0.0f;
  for (const Ripple& r : kRipples) amplitudeSum += r.amplitude;
  SeaFrames result;
  for (int f = 0; f < frames; ++f) {
    const float loop = kTwoPi * float(f) / float(frames);
    std::vector<std::uint8_t> colour(std::size_t(size) * size * 4), normal(colour.size());
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const float u = float(x) / float(size), v = float(y) / float(size);
        float height = 0.0f;
        glm::vec2 slope{0.0f};  // d height / d (u, v) in tile units
        for (const Ripple& r : kRipples) {
          const float a = kTwoPi * (float(r.cyclesU) * u + float(r.cyclesV) * v) +
                          float(r.cyclesPerLoop) * loop + r.phase;
          height += r.amplitude * std::sin(a);
          slope += r.amplitude * kTwoPi * std::cos(a) * glm::vec2(float(r.cyclesU), float(r.cyclesV));
        }
        const float crest = height / amplitudeSum;  // -1..1
        // Slopes per tile become slopes per metre-ish: a ripple of height ~0.1 m over the tile.
        const glm::vec2 s = slope * (0.02f * desc.bumpiness);
        const glm::vec3 n = glm::normalize(glm::vec3(-s.x, -s.y, 1.0f));
        const std::size_t i = (std::size_t(y) * size + x) * 4;
        // Crests catch a little more light; troughs a little less. Kept faint so the tile does not show.
        const float shade = 0.93f + 0.07f * crest + 0.04f * std::max(crest - 0.4f, 0.0f);
        colour[i] = Byte(shade);
        colour[i + 1] = Byte(shade);
        colour[i + 2] = Byte(shade * 1.01f);
        colour[i + 3] = 255;
        normal[i] = Byte(n.x * 0.5f + 0.5f);
        normal[i + 1] = Byte(n.y * 0.5f + 0.5f);
        normal[i + 2] = Byte(n.z * 0.5f + 0.5f);
        normal[i + 3] = 255;
      }
    }
    const std::string index = std::to_string(f);
    result.colours.push_back(Texture::FromPixels(size, size, std::move(colour), "sea ripples " + index));
    result.normals.push_back(Texture::FromPixels(size, size, std::move(normal), "sea normals " + index));
    result.colours.back()->wrap = TextureWrap::Repeat;
    result.normals.back()->wrap = TextureWrap::Repeat;
  }
  return result;
}

}  // namespace sky
