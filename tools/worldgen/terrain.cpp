/*
 * Builds the world's height field and colour map from the plan and writes both to disk. Each
 * sample starts from the natural island shape, is cut down under the runway approaches, is
 * levelled towards the flat sites and is then rounded to the 16-bit steps of the height file.
 * Colours come in a second pass, because they depend on slopes and so on neighbouring heights that
 * must already be final. Samples, heights and colours share one row-by-row index, with rows
 * running along z.
 */
#include "terrain.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "noise.h"

namespace worldgen {
namespace {

// The edges may be given in falling order, which reverses the ramp: with edges 0.88 and 0.74, x =
// 0.81 gives t = 0.5 and larger x gives less. The two edges must differ.
double Smoothstep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// How far inside an island (x, z) lies: 1 at its centre, 0 on its coast, negative at sea.
double Inland(const Island& island, double x, double z) {
  // The offset is split along and across the heading and divided by the radii, so before noise e
  // is 1 on the ellipse itself. A point 500 m along an island with a radius of 1000 m there gives
  // e = 0.5 and inland = 0.5.
  const glm::vec2 along = HeadingVector(island.headingDegrees);
  const glm::vec2 across{along.y, -along.x};
  const glm::vec2 d = glm::vec2(float(x), float(z)) - island.centre;
  const double a = glm::dot(d, across) / island.radii.x;
  const double b = glm::dot(d, along) / island.radii.y;
  double e = std::sqrt(a * a + b * b);
  // Ragged coasts: bays and headlands at two scales, the larger one on warped coordinates so the
  // coast does not follow the ellipse.
  const double wx = x + 350.0 * Fbm(x / 1600.0, z / 1600.0, 2, island.seed + 11u);
  // The shifted coordinates and another seed keep the z warp independent of the x warp; otherwise
  // both would push along one diagonal.
  const double wz = z + 350.0 * Fbm(x / 1600.0 + 7.3, z / 1600.0 - 2.1, 2, island.seed + 13u);
  // Small islands get finer coast noise, so that bays stay smaller than the island: a least radius
  // of 200 m gives 160 m instead of 300 m.
  const double detail = std::min(300.0, 0.8 * std::min(island.radii.x, island.radii.y));
  e += 0.30 * Fbm(wx / 1300.0, wz / 1300.0, 4, island.seed) +
       0.12 * Fbm(x / detail, z / detail, 3, island.seed + 7u);
  return 1.0 - e;
}

double IslandHeight(const Island& island, double x, double z, double inland) {
  // Offshore the ground slopes from -1.5 at the coast to the seabed at inland -0.3. On land it
  // starts at 0.4, so the height steps across zero at the coast.
  if (inland < 0.0) {
    const double seabed = -47.0 + 6.0 * Fbm(x / 1500.0, z / 1500.0, 3, island.seed + 5u);
    return Lerp(-1.5, seabed, Smoothstep(0.0, 0.3, -inland));
  }
  // The beach has risen to 2.8 by inland 0.05, where the hills start from nothing; they reach full
  // strength at 0.35.
  const double beach = 0.4 + 2.4 * Smoothstep(0.0, 0.05, inland);
  const double hills = island.hillHeight * (0.55 + 0.45 * Fbm(x / 650.0, z / 650.0, 5, island.seed + 3u)) *
                       Smoothstep(0.05, 0.35, inland);
  return beach + hills;
}

double RidgeHeight(const Ridge& ridge, double x, double z, double inland) {
  // A line of fewer than two points leaves this huge, the falloff becomes 0 and no ridge is added.
  float distance = 1e9f;
  for (std::size_t i = 0; i + 1 < ridge.line.size(); ++i)
    distance = std::min(distance, DistanceToSegment({float(x), float(z)}, ridge.line[i], ridge.line[i + 1]));
  // At one width from the line about 37% of the height is left, at two widths about 2%.
  const double falloff = std::exp(-std::pow(distance / ridge.width, 2.0));
  const double crags = 0.5 + 0.5 * Ridged(x / 750.0, z / 750.0, 5, kSeed + 17u);
  // The inland factor is 0 on the coast and at sea, so a ridge line that runs offshore raises
  // nothing there.
  return ridge.peak * falloff * crags * Smoothstep(0.0, 0.25, inland);
}

// Distance from p to a polyline whose two ends are stretched by `extra` metres.
float DistanceToLine(glm::vec2 p, const std::vector<glm::vec2>& line, float extra) {
  // Works on a copy so that the ends can move. When `extra` is positive, the first two points must
  // differ, and so must the last two, or normalising has no direction. Fewer than two points
  // return 1e9, which counts as far from everything.
  std::vector<glm::vec2> pts = line;
  if (pts.size() >= 2 && extra > 0.0f) {
    pts.front() -= glm::normalize(pts[1] - pts[0]) * extra;
    pts.back() += glm::normalize(pts[pts.size() - 1] - pts[pts.size() - 2]) * extra;
  }
  float best = 1e9f;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    best = std::min(best, DistanceToSegment(p, pts[i], pts[i + 1]));
  return best;
}

// The first half extent is measured across the heading and the second along it; points exactly on
// the border count as inside.
bool InRectangle(glm::vec2 p, glm::vec2 centre, float headingDegrees, glm::vec2 halfAcrossAlong) {
  const glm::vec2 along = HeadingVector(headingDegrees);
  const glm::vec2 across{along.y, -along.x};
  const glm::vec2 d = p - centre;
  return std::abs(glm::dot(d, across)) <= halfAcrossAlong.x &&
         std::abs(glm::dot(d, along)) <= halfAcrossAlong.y;
}

glm::vec3 Mix(glm::vec3 a, glm::vec3 b, double t) { return a + (b - a) * float(std::clamp(t, 0.0, 1.0)); }

// The paint of one sample: paved sites first, then by height, slope and a little noise.
glm::vec3 SampleColour(const WorldPlan& plan, glm::vec2 p, float height, float slopeUp) {
  // The first match wins, so a runway is painted over a taxiway that crosses it, and both over the
  // apron and town.
  for (const RunwayPlan& r : plan.runways)
    if (InRectangle(p, r.centre, r.headingDegrees, {r.width * 0.5f + 4.0f, r.length * 0.5f + 4.0f}))
      return {0.22f, 0.22f, 0.23f};
  if (DistanceToLine(p, plan.taxiway, 0.0f) <= plan.taxiwayWidth * 0.5f + 2.0f) return {0.25f, 0.25f, 0.26f};
  if (InRectangle(p, plan.apronCentre, 90.0f, {plan.apronSize.y * 0.5f, plan.apronSize.x * 0.5f}))
    return {0.56f, 0.56f, 0.54f};
  if (InRectangle(p, plan.townCentre, 90.0f, {plan.townSize.y * 0.5f, plan.townSize.x * 0.5f}))
    return {0.62f, 0.58f, 0.52f};

  const double n = Fbm(p.x / 300.0, p.y / 300.0, 3, kSeed + 29u);
  const glm::vec3 seabed{0.55f, 0.52f, 0.40f};
  const glm::vec3 sand{0.87f, 0.80f, 0.60f};
  const glm::vec3 grass{0.32f, 0.54f, 0.22f};
  const glm::vec3 meadow{0.46f, 0.60f, 0.27f};
  const glm::vec3 forest{0.22f, 0.40f, 0.18f};
  const glm::vec3 rock{0.48f, 0.44f, 0.40f};
  const glm::vec3 snow{0.95f, 0.96f, 0.98f};
  // The seabed darkens with depth to 55% of its colour at -40.
  if (height < -0.5f) return Mix(seabed, seabed * 0.55f, -height / 40.0);
  if (height < 2.6f + 0.8f * float(n)) return sand;
  // Each mix covers the one before, so this order decides what shows: rock hides forest, and snow
  // hides rock.
  glm::vec3 c = Mix(grass, meadow, 0.5 + 0.8 * n);
  c = Mix(c, forest, Smoothstep(60.0, 160.0, height));
  c = Mix(c, rock, Smoothstep(200.0, 270.0, height + 25.0 * n));
  // slopeUp is the y of the unit normal, 1 on flat ground. Rock starts at slopes of about 28
  // degrees (0.88) and is complete at about 42 (0.74).
  c = Mix(c, rock, Smoothstep(0.88, 0.74, slopeUp));
  if (height > 330.0f + 25.0f * float(n) && slopeUp > 0.72f)
    c = Mix(c, snow, Smoothstep(330.0, 360.0, height));
  return c;
}

// Hills under a runway's approach are cut down into a valley so the glide path (about 1 in 10)
// keeps well clear of them.
double UnderApproaches(const WorldPlan& plan, glm::vec2 p, double h) {
  for (const RunwayPlan& r : plan.runways) {
    const glm::vec2 f = HeadingVector(r.headingDegrees);
    const glm::vec2 threshold = r.centre - f * (r.length * 0.5f);
    // Metres still to fly to the threshold along the runway's heading; it is negative once past
    // it, where nothing is cut.
    const double before = glm::dot(threshold - p, f);
    if (before < 0.0) continue;
    const double lateral = std::abs(glm::dot(p - threshold, glm::vec2(f.y, -f.x)));
    // The cut is full within 150 m of the centre line and 2400 m of the threshold, and fades out
    // by 450 m and 2800 m.
    const double w = (1.0 - Smoothstep(150.0, 450.0, lateral)) * (1.0 - Smoothstep(2400.0, 2800.0, before));
    // The cap stays at runway height for the first 350 m, then rises 1 in 10: at 1350 m it is 100
    // m above the runway.
    const double cap = r.height + std::max(0.0, 0.1 * before - 35.0);
    if (h > cap) h -= w * (h - cap);
  }
  return h;
}

}  // namespace

glm::vec2 SamplePosition(int column, int row) {
  return {-kWorldSize * 0.5f + float(column) * kSpacing, -kWorldSize * 0.5f + float(row) * kSpacing};
}

// Where islands overlap the highest one wins, so their order matters only for the first, which
// carries the ridge. The approach valleys are left out as well as the sites.
float NaturalHeight(const WorldPlan& plan, float x, float z) {
  double best = -1e9;
  for (std::size_t i = 0; i < plan.islands.size(); ++i) {
    const double inland = Inland(plan.islands[i], x, z);
    double h = IslandHeight(plan.islands[i], x, z, inland);
    if (i == 0) h += RidgeHeight(plan.ridge, x, z, inland);  // the range runs along the main island
    best = std::max(best, h);
  }
  return float(best);
}

float Terrain::Sample(int column, int row) const {
  column = std::clamp(column, 0, kSamples - 1);
  row = std::clamp(row, 0, kSamples - 1);
  return heights[std::size_t(row) * kSamples + std::size_t(column)];
}

float Terrain::HeightAt(float x, float z) const {
  const float gx = std::clamp((x + kWorldSize * 0.5f) / kSpacing, 0.0f, float(kSamples - 1));
  const float gz = std::clamp((z + kWorldSize * 0.5f) / kSpacing, 0.0f, float(kSamples - 1));
  // Stopping at the last cell but one keeps c + 1 in range; on the far edge c is kSamples - 2 and
  // fx is 1.
  const int c = std::min(int(gx), kSamples - 2);
  const int r = std::min(int(gz), kSamples - 2);
  const float fx = gx - float(c);
  const float fz = gz - float(r);
  return (Sample(c, r) * (1 - fx) + Sample(c + 1, r) * fx) * (1 - fz) +
         (Sample(c, r + 1) * (1 - fx) + Sample(c + 1, r + 1) * fx) * fz;
}

// Takes the slope from heights one sample to either side, so `heights` must be filled first.
glm::vec3 Terrain::NormalAt(float x, float z) const {
  const float dx = (HeightAt(x + kSpacing, z) - HeightAt(x - kSpacing, z)) / (2.0f * kSpacing);
  const float dz = (HeightAt(x, z + kSpacing) - HeightAt(x, z - kSpacing)) / (2.0f * kSpacing);
  return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

Terrain GenerateTerrain(const WorldPlan& plan) {
  const std::vector<FlatSite> sites = plan.Sites();
  Terrain t;
  const std::size_t count = std::size_t(kSamples) * kSamples;
  t.samples.resize(count);
  t.heights.resize(count);
  t.rgb.resize(count * 3);
  for (int row = 0; row < kSamples; ++row) {
    for (int column = 0; column < kSamples; ++column) {
      const glm::vec2 p = SamplePosition(column, row);
      double h = UnderApproaches(plan, p, NaturalHeight(plan, p.x, p.y));
      // Sites apply in order, each blending from the result of the one before, so a later site
      // wins where two overlap. Inside the margin the ground is exactly level. The explicit test
      // also covers a blend of 0, where the ramp would divide 0 by 0 at the margin.
      for (const FlatSite& site : sites) {
        const float beyond = DistanceToLine(p, site.line, site.halfLengthExtra) - site.halfWidth;
        const double w =
            beyond <= site.margin ? 1.0 : 1.0 - Smoothstep(site.margin, site.margin + site.blend, beyond);
        h = Lerp(h, site.height, w);
      }
      const double units = std::round((h - kHeightBase) / kHeightStep);
      const auto value = std::uint16_t(std::clamp(units, 0.0, 65535.0));
      const std::size_t i = std::size_t(row) * kSamples + std::size_t(column);
      t.samples[i] = value;
      // Decoding the rounded value, not keeping h, makes the slopes and colours match what the
      // height file holds.
      t.heights[i] = kHeightBase + float(value) * kHeightStep;
    }
  }
  for (int row = 0; row < kSamples; ++row) {
    for (int column = 0; column < kSamples; ++column) {
      const glm::vec2 p = SamplePosition(column, row);
      const std::size_t i = std::size_t(row) * kSamples + std::size_t(column);
      const glm::vec3 c = SampleColour(plan, p, t.heights[i], t.NormalAt(p.x, p.y).y);
      for (int k = 0; k < 3; ++k)
        t.rgb[i * 3 + std::size_t(k)] = std::uint8_t(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
    }
  }
  return t;
}

void WriteTerrain(const Terrain& terrain, const std::filesystem::path& assetsDir) {
  const auto dir = assetsDir / "world";
  std::filesystem::create_directories(dir);
  std::ofstream out(dir / "terrain.r16", std::ios::binary | std::ios::trunc);
  for (std::uint16_t v : terrain.samples) {
    // Writes the low byte first whatever the machine's own byte order: 0x1234 becomes 34 12.
    const char bytes[2] = {char(v & 0xff), char(v >> 8)};
    out.write(bytes, 2);
  }
  if (!out) throw std::runtime_error("cannot write " + (dir / "terrain.r16").string());
  out.close();
  const std::string png = (dir / "terrain_colour.png").string();
  // A global setting of the image library, so it has to be set before the write call. If that call
  // fails, the height file has already been replaced.
  stbi_write_png_compression_level = 9;
  if (!stbi_write_png(png.c_str(), kSamples, kSamples, 3, terrain.rgb.data(), kSamples * 3))
    throw std::runtime_error("cannot write " + png);
}

}  // namespace worldgen
