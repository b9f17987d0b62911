/*
 * Holds the fixed layout that the generator builds on, along with the small geometry helpers that
 * go with it. Plan builds the layout once and hands out the same read-only object on every call.
 * Sites then turns its runways, taxiway, apron and town into strips of level ground, using
 * HeadingVector to find the runway ends.
 */
#include "world_plan.h"

#include <algorithm>
#include <cmath>

namespace worldgen {

// Headings run clockwise from +z, hence sine for x and cosine for z: 0 gives (0, 1) and 90 gives
// (1, 0).
glm::vec2 HeadingVector(float headingDegrees) {
  const float r = glm::radians(headingDegrees);
  return {std::sin(r), std::cos(r)};
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping keeps the nearest point between a and b. If the two coincide, t is 0, which avoids
  // dividing by zero and gives the distance to a.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

const WorldPlan& Plan() {
  static const WorldPlan plan = [] {
    WorldPlan p;
    p.islands = {
        {"Greenhaven", {-400.0f, -100.0f}, {1700.0f, 2600.0f}, 90.0f, 70.0f, 11u},
        {"Greenhaven cape", {-1900.0f, 900.0f}, {700.0f, 1300.0f}, 150.0f, 60.0f, 71u},
        {"Greenhaven point", {1900.0f, -300.0f}, {600.0f, 1100.0f}, 35.0f, 40.0f, 83u},
        {"Eastkey", {2700.0f, -2200.0f}, {650.0f, 1150.0f}, 50.0f, 18.0f, 23u},
        {"Gull Rock", {-3350.0f, 2850.0f}, {260.0f, 340.0f}, 20.0f, 25.0f, 37u},
        {"North Skerry", {800.0f, 3500.0f}, {300.0f, 520.0f}, 70.0f, 20.0f, 41u},
        {"Seal Islet", {3500.0f, 2300.0f}, {380.0f, 450.0f}, 140.0f, 30.0f, 53u},
        {"South Shoal", {-2900.0f, -3300.0f}, {330.0f, 600.0f}, 110.0f, 15.0f, 67u},
    };
    p.ridge = {
        {{-2000.0f, 750.0f}, {-1100.0f, 1100.0f}, {-100.0f, 1180.0f}, {900.0f, 1020.0f}, {1800.0f, 700.0f}},
        460.0f,
        400.0f};
    // Order matters: the first runway sets the height of the taxiway and apron.
    p.runways = {
        {"09/27", {-600.0f, -550.0f}, 14.0f, 270.0f, 2000.0f, 45.0f},
        {"18/36", {-2300.0f, -300.0f}, 20.0f, 0.0f, 1400.0f, 35.0f},
        {"05/23", {2700.0f, -2200.0f}, 8.0f, 50.0f, 1500.0f, 40.0f},
    };
    // A parallel taxiway south of the first runway, joined to it at both ends, with the apron
    // beside it.
    p.taxiway = {{-1550.0f, -550.0f}, {-1550.0f, -630.0f}, {250.0f, -630.0f}, {250.0f, -550.0f}};
    p.taxiwayWidth = 18.0f;
    p.apronSize = {320.0f, 110.0f};
    // The apron's north edge is at z -640, 1 m from the taxiway's south edge at -639.
    p.apronCentre = {-700.0f, -695.0f};
    p.townCentre = {1300.0f, -1000.0f};
    p.townSize = {580.0f, 440.0f};
    p.townHeight = 10.0f;
    return p;
  }();
  return plan;
}

std::vector<FlatSite> WorldPlan::Sites() const {
  std::vector<FlatSite> sites;
  for (const RunwayPlan& r : runways) {
    const glm::vec2 half = HeadingVector(r.headingDegrees) * (r.length * 0.5f);
    // The level strip is 20 m wider than the runway on each side and runs 60 m past both ends.
    sites.push_back({{r.centre - half, r.centre + half},
                     r.width * 0.5f + 20.0f,
                     60.0f,
                     r.height,
                     40.0f,
                     160.0f,
                     "asphalt"});
  }
  // Sharing the runway's height avoids a step where aircraft cross between them.
  const float taxiwayHeight = runways.front().height;
  sites.push_back({taxiway, taxiwayWidth * 0.5f, 0.0f, taxiwayHeight, 40.0f, 160.0f, "asphalt"});
  sites.push_back(
      {{apronCentre - glm::vec2(apronSize.x * 0.5f, 0.0f), apronCentre + glm::vec2(apronSize.x * 0.5f, 0.0f)},
       apronSize.y * 0.5f,
       0.0f,
       taxiwayHeight,
       40.0f,
       160.0f,
       "concrete"});
  // Margin and blend total 200 m, as for the other sites.
  sites.push_back(
      {{townCentre - glm::vec2(townSize.x * 0.5f, 0.0f), townCentre + glm::vec2(townSize.x * 0.5f, 0.0f)},
       townSize.y * 0.5f,
       0.0f,
       townHeight,
       30.0f,
       170.0f,
       "paving"});
  return sites;
}

}  // namespace worldgen
