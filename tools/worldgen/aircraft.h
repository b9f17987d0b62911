#pragma once
// The six aircraft models and the helpers their authoring shares.

#include <string>
#include <vector>

#include "part_builder.h"

namespace worldgen {

// Everything one model record holds besides its parts' details.
struct AircraftSpec {
  std::string id;
  std::string name;
  std::string category;
  bool jet = false;
  float maxRpm = 2000.0f;
  std::vector<Part> parts;
  std::vector<std::pair<std::string, bool>> wheels;  // wheel part names, and whether each steers
  json chaseCamera;
  json cockpitCamera;
  glm::vec3 colliderCentre{0.0f};
  glm::vec3 colliderSize{1.0f};
  std::vector<glm::vec3> explosions;
  glm::vec3 smoke{0.0f};
  float orbitDistance = 10.0f;
  glm::vec3 displayRotation{0.0f, 0.0f, 0.0f};
  json livery;
  json opponentLiveries;
};

// Common colours and materials.
inline constexpr glm::vec3 kGlass{0.22f, 0.32f, 0.42f};
inline constexpr glm::vec3 kRubber{0.07f, 0.07f, 0.08f};
inline constexpr glm::vec3 kMetal{0.62f, 0.64f, 0.67f};
inline constexpr glm::vec3 kDarkMetal{0.26f, 0.27f, 0.29f};
inline constexpr glm::vec3 kBlurGrey{0.75f, 0.75f, 0.75f};

// A wheel: a cylinder turned to roll about x, with a hub.
Part Wheel(const std::string& name, glm::vec3 position, float radius, float width);
// A vertical gear leg from `top` down to `wheelCentre`, carrying its wheels as children
// (offsets of each wheel's centre from `wheelCentre`, across x).
Part GearLeg(const std::string& name, glm::vec3 top, glm::vec3 wheelCentre, float radius, float wheelWidth,
             float legThickness, std::vector<float> wheelOffsets = {0.0f});
// A control surface: a pivot on the hinge line with the moving part behind it (-z of the pivot,
// or +x for ruddervators, whose hinge runs along the pivot's z).
Part Surface(const std::string& name, const std::string& role, glm::vec3 hinge, glm::vec3 rotation,
             glm::vec3 size, glm::vec3 offset, const std::string& slot, float deflection);
// A propeller: blades across x (and y when four-bladed) with its blur disc.
Part Propeller(const std::string& name, glm::vec3 hub, float diameter, int blades, float bladeWidth);
// Particle emitters.
Part Effect(const std::string& name, const std::string& role, glm::vec3 position, json particles);
json PropellerSmoke();
json PropellerFlame();
json TrailSmoke();
json JetFlame(float scale);
json JetBoost(float scale);
json Camera(glm::vec3 position, glm::vec3 lookAt, float fov);
json Livery(const std::string& name, glm::vec3 primary, glm::vec3 secondary, glm::vec3 trim);

AircraftSpec Breeze();
AircraftSpec Corkscrew();
AircraftSpec Packhorse();
AircraftSpec Longhaul();
AircraftSpec Arrowhead();
AircraftSpec Twinblade();

// aircraft_models.json.
json AircraftModelsJson();

}  // namespace worldgen
