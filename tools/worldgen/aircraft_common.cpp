/*
 * Supplies the building blocks the aircraft are assembled from and writes the finished models as
 * JSON. The part helpers return small trees whose children are placed in their parent's frame, and
 * the aircraft functions collect these in an AircraftSpec. AircraftModelsJson calls those
 * functions in turn and passes each spec through ModelJson, which looks up wheels by name in the
 * part tree, so the names made here must match the spec's wheel list.
 */
#include <cmath>

#include "aircraft.h"

namespace worldgen {

Part Wheel(const std::string& name, glm::vec3 position, float radius, float width) {
  // Sizes are full extents and a cylinder stands along y, so the 90 degree turn about z lays its
  // axle along x. ModelJson reads the radius back as half of size.x, so the diameter has to stay
  // in that component.
  Part wheel = Shape(name, "cylinder", {2.0f * radius, width, 2.0f * radius}, position, kRubber)
                   .Mat("rubber")
                   .Role("wheel")
                   .Rot({0.0f, 0.0f, 90.0f});
  // The hub has half the tyre's diameter but is 5% wider, so it shows on both faces.
  wheel.Add(Shape(name + "_hub", "cylinder", {radius, width * 1.05f, radius}, {}, kMetal).Mat("metal"));
  return wheel;
}

Part GearLeg(const std::string& name, glm::vec3 top, glm::vec3 wheelCentre, float radius, float wheelWidth,
             float legThickness, std::vector<float> wheelOffsets) {
  // The leg is vertical and takes x and z from the wheel centre; the top supplies only its height,
  // which must lie above the wheel. A top at -1.9 and a wheel at -3.8 give a length of 1.9 centred
  // at -2.85, and a wheel 0.95 below that is back at -3.8.
  const float length = top.y - wheelCentre.y;
  const glm::vec3 centre{wheelCentre.x, (top.y + wheelCentre.y) * 0.5f, wheelCentre.z};
  Part leg = Shape(name, "box", {legThickness, length, legThickness}, centre, kMetal)
                 .Mat("metal")
                 .Role("gear_strut");
  // The name must contain "_gear", whose five characters are replaced: "main_gear_right" yields
  // "main_wheel_right" and "nose_gear" yields "nose_wheel".
  const std::string wheelName =
      name.substr(0, name.find("_gear")) + "_wheel" + name.substr(name.find("_gear") + 5);
  for (std::size_t i = 0; i < wheelOffsets.size(); ++i) {
    // A single wheel gets no suffix. With two, the sign of the offset picks it, so they need
    // opposite signs to get different names.
    const std::string suffix = wheelOffsets.size() == 1 ? "" : (wheelOffsets[i] > 0.0f ? "_outer" : "_inner");
    leg.Add(Wheel(wheelName + suffix, {wheelOffsets[i], -length * 0.5f, 0.0f}, radius, wheelWidth));
  }
  return leg;
}

Part Surface(const std::string& name, const std::string& role, glm::vec3 hinge, glm::vec3 rotation,
             glm::vec3 size, glm::vec3 offset, const std::string& slot, float deflection) {
  Part pivot = Pivot(name, hinge, rotation).Role(role).Deflect(deflection);
  // The deflection belongs to the pivot, so the panel swings about the hinge line instead of its
  // own centre. An offset of half the chord puts its front edge on the hinge: chord 0.9 goes with
  // an offset of -0.45.
  pivot.Add(Painted(name + "_surface", "box", size, offset, slot).Mat("paint"));
  return pivot;
}

Part Propeller(const std::string& name, glm::vec3 hub, float diameter, int blades, float bladeWidth) {
  Part prop =
      Shape(name, "box", {diameter, bladeWidth, 0.07f}, hub, kDarkMetal).Mat("metal").Role("propeller");
  // One box through the hub makes two opposite blades, and a second at right angles makes four.
  // Any count other than 4 gives two.
  if (blades == 4)
    prop.Add(Shape(name + "_blades_b", "box", {diameter, bladeWidth, 0.07f}, {}, kDarkMetal)
                 .Mat("metal")
                 .Rot({0, 0, 90.0f}));
  // The disc is turned to face along z. It spans 0.03 to 0.05 ahead of the hub while the blades
  // end at 0.035, so its front face is not buried in them.
  prop.Add(Shape(name + "_blur", "cylinder", {diameter * 1.02f, 0.02f, diameter * 1.02f}, {0.0f, 0.0f, 0.04f},
                 kBlurGrey)
               .Mat("blur")
               .Role("propeller_blur")
               .Rot({90.0f, 0.0f, 0.0f}));
  return prop;
}

Part Effect(const std::string& name, const std::string& role, glm::vec3 position, json particles) {
  Part p = Pivot(name, position).Role(role);
  p.particles = std::move(particles);
  return p;
}

namespace {
json Particles(float lifetime, float size, glm::vec4 start, glm::vec4 min, float rate, float speed,
               float spread) {
  return {{"lifetime", R(lifetime)}, {"start_size", R(size)}, {"start_colour", J(start)},
          {"min_colour", J(min)},    {"rate", R(rate)},       {"speed", R(speed)},
          {"spread", R(spread)}};
}
}  // namespace

json PropellerSmoke() {
  return Particles(0.9f, 0.35f, {0.45f, 0.45f, 0.47f, 0.35f}, {0.6f, 0.6f, 0.6f, 0.1f}, 18, 3, 12);
}
json PropellerFlame() {
  return Particles(0.25f, 0.45f, {1.0f, 0.62f, 0.22f, 0.9f}, {1.0f, 0.8f, 0.5f, 0.2f}, 40, 6, 8);
}
json TrailSmoke() {
  return Particles(3.5f, 1.4f, {0.96f, 0.96f, 0.96f, 0.8f}, {0.96f, 0.96f, 0.96f, 0.2f}, 60, 2, 6);
}
json JetFlame(float scale) {
  // The scale changes the particle size alone: 1.3 gives 1.43, with lifetime, rate and speed as
  // before.
  return Particles(0.35f, 1.1f * scale, {1.0f, 0.58f, 0.24f, 0.85f}, {0.55f, 0.55f, 0.58f, 0.25f}, 70, 30, 4);
}
json JetBoost(float scale) {
  return Particles(0.55f, 1.7f * scale, {0.62f, 0.76f, 1.0f, 1.0f}, {1.0f, 0.7f, 0.4f, 0.4f}, 120, 45, 3);
}

json Camera(glm::vec3 position, glm::vec3 lookAt, float fov) {
  return {{"position", J(position)}, {"look_at", J(lookAt)}, {"fov", R(fov)}};
}

json Livery(const std::string& name, glm::vec3 primary, glm::vec3 secondary, glm::vec3 trim) {
  return {{"name", name}, {"primary", J(primary)}, {"secondary", J(secondary)}, {"trim", J(trim)}};
}

namespace {

json ModelJson(const AircraftSpec& spec) {
  json m;
  m["id"] = spec.id;
  m["name"] = spec.name;
  m["category"] = spec.category;
  // A jet's record has no max_rpm, so maxRpm has no effect when jet is set.
  if (spec.jet)
    m["engine"] = {{"kind", "jet"}};
  else
    m["engine"] = {{"kind", "propeller"}, {"blur_stages", 3}, {"max_rpm", R(spec.maxRpm)}};
  m["parts"] = ToJson(spec.parts);
  m["chase_camera"] = spec.chaseCamera;
  m["cockpit_camera"] = spec.cockpitCamera;
  json wheels = json::array();
  for (const auto& [name, steers] : spec.wheels) {
    // The record's position and radius come from the wheel part itself, so they cannot drift.
    const glm::mat4 m4 = ModelMatrix(spec.parts, name);
    const Part* part = nullptr;
    // Depth-first search through the part tree, using pointers to the child lists. The wheel list
    // must name existing parts, because the result is dereferenced below. A right wheel of radius
    // 0.4, for example, has size.x 0.8 and is written with radius 0.4.
    std::vector<const std::vector<Part>*> stack = {&spec.parts};
    while (!stack.empty() && !part) {
      const auto* list = stack.back();
      stack.pop_back();
      for (const Part& p : *list) {
        if (p.name == name) part = &p;
        stack.push_back(&p.children);
      }
    }
    // The fourth column of the matrix is the wheel's position in the model's frame, with the leg's
    // placement included.
    json w{{"part", name}, {"position", J(glm::vec3(m4[3]))}, {"radius", R(part->size.x * 0.5f)}};
    if (steers) w["steers"] = true;
    wheels.push_back(w);
  }
  m["wheels"] = wheels;
  m["collider"] = {{"centre", J(spec.colliderCentre)}, {"size", J(spec.colliderSize)}};
  json explosions = json::array();
  for (glm::vec3 e : spec.explosions) explosions.push_back(J(e));
  m["destroyed"] = {{"colour", J(glm::vec3(0.06f, 0.055f, 0.05f))},
                    {"darken", 0.18},
                    {"explosions", explosions},
                    {"smoke", J(spec.smoke)}};
  m["display"] = {{"scale", 1.0},
                  {"rotation", J(spec.displayRotation)},
                  {"orbit_distance", R(spec.orbitDistance)},
                  {"gear_down", true}};
  if (!spec.jet) m["display"]["propeller_spin_rpm"] = 40;
  m["livery"] = spec.livery;
  m["opponent_liveries"] = spec.opponentLiveries;
  return m;
}

}  // namespace

json AircraftModelsJson() {
  json models = json::array();
  // The order of this list is the order of the records in the output.
  for (const AircraftSpec& spec : {Breeze(), Corkscrew(), Packhorse(), Longhaul(), Arrowhead(), Twinblade()})
    models.push_back(ModelJson(spec));
  return {{"about",
           "Written by tools/worldgen (skyfarer_worldgen); change the generator and run it again rather "
           "than editing this file. Model axes: x right, y up, z forward (nose at +z), metres."},
          {"models", models}};
}

}  // namespace worldgen
