// world.json: the terrain's files and scale, sea, skies, clouds, runways with their markings and
// landing aids, taxiway, apron, town, props, the map's edge and the level volumes.
#include <cmath>
#include <cstdio>

#include "world_content.h"

namespace worldgen {
namespace {

// Heading and tag are written only when they differ from their defaults, so a reader of the file
// must take a missing heading as 0.
json Volume(glm::vec3 centre, glm::vec3 size, float heading = 0.0f, const std::string& tag = "") {
  json v{{"centre", J(centre)}, {"size", J(size)}};
  if (heading != 0.0f) v["heading"] = R(heading);
  if (!tag.empty()) v["tag"] = tag;
  return v;
}

// Adding 360 before fmod accepts headings down to -360. The result stays in 1 to 36, which fits
// the four-byte buffer: 50 gives "05", while 0 and 355 both give "36".
std::string Designation(float headingDegrees) {
  int n = int(std::lround(std::fmod(headingDegrees + 360.0f, 360.0f) / 10.0f)) % 36;
  if (n == 0) n = 36;
  char text[4];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// Centre and size are in the runway's own frame, x across and y along, measured from its middle.
json Marking(const std::string& kind, glm::vec2 centre, glm::vec2 size, float heading = 0.0f,
             const std::string& text = "") {
  json m{{"kind", kind}, {"centre", J(centre)}, {"size", J(size)}};
  if (heading != 0.0f) m["heading"] = R(heading);
  if (!text.empty()) m["text"] = text;
  return m;
}

// Paint for both ends: threshold bars, numbers, touchdown bars; centre dashes and edge lines.
json Markings(const RunwayPlan& r) {
  json list = json::array();
  const float half = r.length * 0.5f;
  // With four bars the outermost is centred 12.9 m out, well inside the 22.5 m half width of a 45
  // m runway; the 40 m and 35 m runways get three.
  const int barsPerSide = r.width >= 45.0f ? 4 : 3;
  for (int end = 0; end < 2; ++end) {
    // Subtracting sign times a distance moves inwards from either end, so one set of offsets
    // serves both. Bars cover 6 to 36 m from the end and the number 44 to 62 m, so they do not
    // overlap.
    const float sign = end == 0 ? -1.0f : 1.0f;  // the landing end is at -half
    const float heading = end == 0 ? 0.0f : 180.0f;
    const float threshold = sign * half;
    for (int k = 0; k < barsPerSide; ++k) {
      const float x = 3.9f + float(k) * 3.0f;
      for (float side : {-1.0f, 1.0f})
        list.push_back(Marking("threshold_bar", {side * x, threshold - sign * 21.0f}, {1.8f, 30.0f}));
    }
    // The far end is read from the opposite direction: a heading of 270 gives "27" here and then
    // 450, which wraps to 90 and gives "09".
    const std::string number = Designation(r.headingDegrees + (end == 0 ? 0.0f : 180.0f));
    list.push_back(Marking("number", {0.0f, threshold - sign * 53.0f}, {8.0f, 18.0f}, heading, number));
    for (float from : {150.0f, 300.0f, 450.0f})
      for (float side : {-1.0f, 1.0f})
        list.push_back(Marking("touchdown_bar", {side * (r.width * 0.5f - 7.0f), threshold - sign * from},
                               {1.8f, 22.5f}));
  }
  // Dashes are 30 m long with 20 m gaps. The first starts 70 m from the end, clear of the number;
  // on a 2000 m runway the centres run from -915 to 885.
  for (float along = -half + 85.0f; along <= half - 85.0f; along += 50.0f)
    list.push_back(Marking("centre_dash", {0.0f, along}, {0.9f, 30.0f}));
  for (float side : {-1.0f, 1.0f})
    list.push_back(Marking("edge_line", {side * (r.width * 0.5f - 1.0f), 0.0f}, {0.9f, r.length - 2.0f}));
  return list;
}

// The heading is the landing direction, so the threshold lies half a length behind the centre. The
// region, zone, approach and takeoff start are all measured from that point.
json Runway(const RunwayPlan& r, float regionFar) {
  const glm::vec2 f = HeadingVector(r.headingDegrees);
  const glm::vec2 threshold = r.centre - f * (r.length * 0.5f);
  // Distance is metres short of the threshold, so a negative value lies over the runway; above is
  // relative to the runway surface, not the sea.
  auto before = [&](float distance, float above) {
    const glm::vec2 p = threshold - f * distance;
    return glm::vec3(p.x, r.height + above, p.y);
  };
  const float regionNear = 250.0f;
  // The box is centred midway between its near and far limits: with regionFar 2200 it is centred
  // 1225 m out and is 1950 m long.
  const glm::vec2 regionCentre = threshold - f * ((regionNear + regionFar) * 0.5f);
  const glm::vec2 zoneCentre = threshold + f * 510.0f;
  const glm::vec2 start = threshold + f * 40.0f;

  // About 1 in 10 down to the threshold. The last two points, over the runway, sit higher than
  // the smaller aircraft rest so the largest one's wheels (4.4 m below its origin) do not meet
  // the runway before the landing zone takes over.
  json approach = json::array();
  // The path starts 200 m inside the region's outer end, at 200 m up for a regionFar of 2200. Keep
  // regionFar above 1600, or this point would no longer come before the 1400 m one.
  approach.push_back(J(before(regionFar - 200.0f, (regionFar - 200.0f) * 0.1f)));
  // Points run from far out to the far end of the runway. Only the first entry names std::pair,
  // which is enough to deduce the type of the rest.
  for (const auto& [distance, above] : {std::pair{1400.0f, 135.0f},
                                        {800.0f, 72.0f},
                                        {350.0f, 30.0f},
                                        {0.0f, 9.0f},
                                        {-250.0f, 4.5f},
                                        {-(r.length - 300.0f), 4.5f}})
    approach.push_back(J(before(distance, above)));

  json j;
  j["name"] = r.name;
  j["centre"] = J(glm::vec3(r.centre.x, r.height, r.centre.y));
  j["heading"] = R(r.headingDegrees);
  j["length"] = R(r.length);
  j["width"] = R(r.width);
  j["surface_colour"] = J(glm::vec3(0.20f, 0.20f, 0.21f));
  j["markings"] = Markings(r);
  // Raising the centre by half the 450 m height puts the bottom of the box level with the runway.
  j["landing_region"] = Volume({regionCentre.x, r.height + 225.0f, regionCentre.y},
                               {500.0f, 450.0f, regionFar - regionNear}, r.headingDegrees);
  // The zone covers 120 to 900 m past the threshold, and from 1 m below the surface to 9 m above
  // it. It is 1 m narrower than the runway on each side.
  j["landing_zone"] = Volume({zoneCentre.x, r.height + 4.0f, zoneCentre.y}, {r.width - 2.0f, 10.0f, 780.0f},
                             r.headingDegrees, "Landing");
  j["approach"] = approach;
  j["takeoff_start"] = {{"position", J(glm::vec3(start.x, r.height, start.y))},
                        {"heading", R(r.headingDegrees)}};
  return j;
}

// Arguments are matched by position and many neighbours share a type, so two swapped colours would
// still compile.
json Sky(const std::string& name, glm::vec3 zenith, glm::vec3 horizon, glm::vec3 ground, glm::vec3 sun,
         float sunSize, float sunGlow, glm::vec3 sunDirection, glm::vec3 light, float intensity,
         glm::vec3 ambient, glm::vec3 cloud, float cover, glm::vec3 fog, float fogStart, float fogEnd) {
  json s;
  s["name"] = name;
  s["zenith_colour"] = J(zenith);
  s["horizon_colour"] = J(horizon);
  s["ground_colour"] = J(ground);
  s["sun_colour"] = J(sun);
  s["sun_size"] = R(sunSize);
  s["sun_glow"] = R(sunGlow);
  s["horizon_sharpness"] = 2.5;
  s["exposure"] = 1.0;
  // Normalising lets the presets give rough directions of any length except zero, which has no
  // direction.
  s["sun_direction"] = J(glm::normalize(sunDirection));
  s["light_colour"] = J(light);
  s["light_intensity"] = R(intensity);
  s["ambient_colour"] = J(ambient);
  s["cloud_colour"] = J(cloud);
  s["cloud_cover"] = R(cover);
  s["fog"] = {{"colour", J(fog)}, {"start", R(fogStart)}, {"end", R(fogEnd)}};
  return s;
}

// The names must match those used by default_sky and sky_changes in WorldJson.
json Skies() {
  json skies = json::array();
  skies.push_back(Sky("day", {0.22f, 0.45f, 0.85f}, {0.70f, 0.82f, 0.95f}, {0.42f, 0.45f, 0.48f},
                      {1.0f, 0.95f, 0.82f}, 2.5f, 0.35f, {-0.35f, -0.80f, 0.45f}, {1.0f, 0.96f, 0.90f}, 1.1f,
                      {0.42f, 0.46f, 0.55f}, {1.0f, 1.0f, 1.0f}, 0.75f, {0.70f, 0.82f, 0.95f}, 1500.0f,
                      6500.0f));
  skies.push_back(Sky("dusk", {0.16f, 0.20f, 0.45f}, {0.95f, 0.56f, 0.32f}, {0.30f, 0.25f, 0.25f},
                      {1.0f, 0.62f, 0.30f}, 3.5f, 0.6f, {0.92f, -0.22f, 0.20f}, {1.0f, 0.72f, 0.46f}, 0.8f,
                      {0.36f, 0.30f, 0.38f}, {1.0f, 0.76f, 0.62f}, 0.85f, {0.86f, 0.60f, 0.46f}, 1200.0f,
                      5500.0f));
  // As in the day sky, the fog colour equals the horizon colour, so distant ground fades into the
  // sky. Full cloud cover and the nearest fog range set this one apart.
  skies.push_back(Sky("storm", {0.30f, 0.33f, 0.38f}, {0.55f, 0.58f, 0.62f}, {0.30f, 0.30f, 0.32f},
                      {0.9f, 0.9f, 0.9f}, 2.0f, 0.1f, {-0.20f, -0.90f, 0.30f}, {0.75f, 0.78f, 0.85f}, 0.6f,
                      {0.40f, 0.42f, 0.46f}, {0.60f, 0.62f, 0.66f}, 1.0f, {0.55f, 0.58f, 0.62f}, 600.0f,
                      3500.0f));
  return skies;
}

// The generator has its own fixed seed, so draws made elsewhere do not move the clouds.
json Clouds() {
  Rng rng(kSeed + 3u);
  json clouds = json::array();
  for (int i = 0; i < 48; ++i) {
    // Braces guarantee left-to-right evaluation, so x, y and z are drawn in that order. Changing
    // the order or number of draws shifts every later cloud.
    const glm::vec3 centre{float(rng.Range(-4300.0, 4300.0)), float(rng.Range(520.0, 900.0)),
                           float(rng.Range(-4300.0, 4300.0))};
    const glm::vec3 size{float(rng.Range(180.0, 480.0)), float(rng.Range(60.0, 140.0)),
                         float(rng.Range(150.0, 400.0))};
    clouds.push_back({{"centre", J(centre)}, {"size", J(size)}});
  }
  return clouds;
}

json MapEdge() {
  // Turn-back triggers 200 m deep from the edge outwards, then solid walls beyond them, from the
  // sea floor to well above any flight.
  const float bottom = kHeightBase;
  const float top = 3000.0f;
  const float y = (bottom + top) * 0.5f;
  const float tall = top - bottom;
  // The middle of a 200 m deep box whose inner face is at kMapEdge: 4400 to 4600 m.
  const float triggerMid = kMapEdge + 100.0f;
  // The walls are 100 m thick and cover 4650 to 4750 m, leaving 50 m behind the triggers.
  const float wallMid = kMapEdge + 300.0f;
  // Each box reaches 4800 m both ways, past the walls' outer faces, so neighbouring sides overlap
  // and leave no gap at the corners.
  const float span = 2.0f * (kMapEdge + 400.0f);
  json turnBack = json::array();
  json walls = json::array();
  for (float sign : {1.0f, -1.0f}) {
    turnBack.push_back(Volume({0.0f, y, sign * triggerMid}, {span, tall, 200.0f}, 0.0f, "EndOfTerrain"));
    turnBack.push_back(Volume({sign * triggerMid, y, 0.0f}, {200.0f, tall, span}, 0.0f, "EndOfTerrain"));
    walls.push_back(Volume({0.0f, y, sign * wallMid}, {span, tall, 100.0f}, 0.0f, "EndOfTerrainOLd"));
    walls.push_back(Volume({sign * wallMid, y, 0.0f}, {100.0f, tall, span}, 0.0f, "EndOfTerrainOLd"));
  }
  return {{"turn_back", turnBack}, {"walls", walls}};
}

}  // namespace

// The plan needs at least one runway, because the taxiway and apron take their height from the
// first.
json WorldJson(const WorldPlan& plan, const Terrain& terrain) {
  json w;
  w["about"] =
      "Written by tools/worldgen (skyfarer_worldgen); change the generator and run it again rather than "
      "editing this file. Axes: x east, y up, z north, metres; headings clockwise from +z.";
  // Samples counts grid points, not cells: 513 per side make 512 cells of 20 m across 10240 m.
  w["terrain"] = {{"height_file", "world/terrain.r16"},
                  {"colour_file", "world/terrain_colour.png"},
                  {"samples", json::array({kSamples, kSamples})},
                  {"size", J(glm::vec2(kWorldSize, kWorldSize))},
                  {"height_base", kHeightBase},
                  {"height_step", kHeightStep},
                  {"tag", "Ground"}};
  // The drawn sea extends 6880 m past the terrain on each side, but the water trigger covers only
  // the terrain square, from kHeightBase up to 0.3 m.
  w["sea"] = {{"height", kSeaLevel},
              {"size", J(glm::vec2(24000.0f, 24000.0f))},
              {"shallow_colour", J(glm::vec3(0.18f, 0.55f, 0.62f))},
              {"deep_colour", J(glm::vec3(0.04f, 0.18f, 0.34f))},
              {"wave_height", 0.35},
              {"animation_frames", 8},
              {"animation_fps", 8},
              {"trigger", Volume({0.0f, (kHeightBase + 0.3f) * 0.5f, 0.0f},
                                 {kWorldSize, 0.3f - kHeightBase, kWorldSize}, 0.0f, "Water")}};
  w["skies"] = Skies();
  w["default_sky"] = "day";
  w["clouds"] = Clouds();

  json runways = json::array();
  // Matched to plan.runways by index, so a runway added to the plan needs an entry here too.
  const float regionFar[] = {2200.0f, 2200.0f, 2000.0f};
  for (std::size_t i = 0; i < plan.runways.size(); ++i)
    runways.push_back(Runway(plan.runways[i], regionFar[i]));
  w["runways"] = runways;

  json taxiPoints = json::array();
  for (glm::vec2 p : plan.taxiway) taxiPoints.push_back(J(p));
  w["taxiways"] = json::array({{{"name", "A"},
                                {"points", taxiPoints},
                                {"width", R(plan.taxiwayWidth)},
                                {"height", R(plan.runways[0].height)},
                                {"surface_colour", J(glm::vec3(0.24f, 0.24f, 0.25f))}}});
  // The area has no heading because the apron lies along the world axes, as WorldPlan::Sites also
  // assumes.
  w["aprons"] =
      json::array({{{"name", "main apron"},
                    {"area", Volume({plan.apronCentre.x, plan.runways[0].height, plan.apronCentre.y},
                                    {plan.apronSize.x, 1.0f, plan.apronSize.y})},
                    {"surface_colour", J(glm::vec3(0.56f, 0.56f, 0.54f))}}});
  w["town"] = TownJson(plan);
  w["prop_models"] = PropModelsJson();
  w["props"] = PropsJson(plan, terrain);
  w["map_edge"] = MapEdge();
  // The box spans x -2400 to 2200 and z 250 to 1650, which encloses the whole ridge crest line of
  // the plan. It is fixed, so moving the ridge means moving it too.
  w["nearby_terrain"] = {{"volume", Volume({-100.0f, 400.0f, 950.0f}, {4600.0f, 800.0f, 1400.0f})},
                         {"cliffs", CliffsJson(plan, terrain)}};
  // These boxes do not overlap, so a position selects at most one sky. The storm box encloses the
  // ridge crest, and the dusk box is centred near the Eastkey runway.
  w["sky_changes"] = json::array({
      {{"volume", Volume({-100.0f, 700.0f, 1000.0f}, {4200.0f, 1400.0f, 900.0f})}, {"sky", "storm"}},
      {{"volume", Volume({300.0f, 700.0f, -700.0f}, {3400.0f, 1400.0f, 1000.0f})}, {"sky", "day"}},
      {{"volume", Volume({2700.0f, 700.0f, -2300.0f}, {2000.0f, 1400.0f, 1600.0f})}, {"sky", "dusk"}},
  });
  return w;
}

}  // namespace worldgen
