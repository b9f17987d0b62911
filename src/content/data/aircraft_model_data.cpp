/*
 * Turns the JSON of aircraft models into an AircraftModelSet and answers a few questions about the
 * result. Both public readers wrap the document in a root DataNode and hand it to ParseSet, which
 * runs ParseModel per entry; that in turn calls a small parser for each kind of nested object.
 * These parsers first list the keys they accept, then read the values with their limits. Order
 * matters inside a model: the engine and parts come before the role check, and the parts before
 * the wheels that name them.
 */
#include "content/data/aircraft_model_data.h"

#include <algorithm>
#include <functional>
#include <set>

#include "content/data/data_node.h"

namespace sky::data {
namespace {

Livery ParseLivery(const DataNode& node) {
  node.ExpectObject({"name", "primary", "secondary", "trim"});
  return {node.String("name"), node.Colour("primary"), node.Colour("secondary"), node.Colour("trim")};
}

CameraMount ParseCamera(const DataNode& node) {
  node.ExpectObject({"position", "look_at", "fov"});
  CameraMount c;
  c.position = node.Vec3("position");
  c.lookAt = node.Vec3("look_at");
  c.fieldOfViewDegrees = node.NumberIn("fov", 10.0f, 120.0f);
  // A look_at almost on top of the position gives no usable view direction, so anything closer
  // than 0.1 fails: position (0, 2, 0) with look_at (0, 2, 0.05) is rejected.
  if (glm::length(c.lookAt - c.position) < 0.1f)
    node.FailAt("look_at", "the camera must look away from itself");
  return c;
}

EngineData ParseEngine(const DataNode& node) {
  node.ExpectObject({"kind", "blur_stages", "max_rpm"});
  EngineData e;
  e.kind = node.Choice<EngineKind>("kind", {{"propeller", EngineKind::Propeller}, {"jet", EngineKind::Jet}},
                                   "engine kind");
  if (e.kind == EngineKind::Propeller) {
    e.blurStages = node.Integer("blur_stages", 2, 16);
    e.maxRpm = node.PositiveNumber("max_rpm");
  } else {
    // Either key on a jet is an error whatever its value, so a file cannot carry numbers that
    // would be ignored.
    if (node.Has("blur_stages")) node.FailAt("blur_stages", "a jet has no propeller blur");
    if (node.Has("max_rpm")) node.FailAt("max_rpm", "a jet has no propeller");
    // EngineData starts with 3 stages and 2000 rpm, so a jet must clear them or it would carry
    // propeller values.
    e.blurStages = 0;
    e.maxRpm = 0.0f;
  }
  return e;
}

DestroyedLook ParseDestroyed(const DataNode& node) {
  node.ExpectObject({"colour", "darken", "explosions", "smoke"});
  DestroyedLook d;
  d.colour = node.Colour("colour");
  d.darken = node.NumberIn("darken", 0.0f, 1.0f);
  for (const DataNode& point : node.Array("explosions", 1)) d.explosions.push_back(point.AsVec3());
  d.smoke = node.Vec3("smoke");
  return d;
}

DisplayVariant ParseDisplay(const DataNode& node) {
  node.ExpectObject({"scale", "rotation", "orbit_distance", "gear_down", "propeller_spin_rpm"});
  DisplayVariant d;
  d.scale = node.PositiveNumber("scale");
  d.rotationDegrees = node.Vec3("rotation");
  d.orbitDistance = node.PositiveNumber("orbit_distance");
  d.gearDown = node.Bool("gear_down");
  d.propellerSpinRpm = node.NonNegativeNumberOr("propeller_spin_rpm", 0.0f);
  return d;
}

int CountRole(const std::vector<ModelPart>& parts, PartRole role) {
  int count = 0;
  VisitParts(parts, [&](const ModelPart& part, const glm::mat4&) { count += part.role == role ? 1 : 0; });
  return count;
}

// What every model of its engine kind must carry, so the effects and destruction can be wired.
void CheckRoles(const DataNode& node, const AircraftModel& model) {
  // `what` finishes the sentence "model ... needs", so each text passed in has to read on from
  // there.
  auto need = [&](bool ok, const std::string& what) {
    if (!ok) node.FailAt("parts", "model \"" + model.id + "\" needs " + what);
  };
  auto has = [&](PartRole role) { return CountRole(model.parts, role); };
  if (model.engine.kind == EngineKind::Propeller) {
    need(has(PartRole::Propeller) >= 1, "a part with role \"propeller\"");
    // Only totals are compared: two propellers with one disc fail, two with three pass.
    need(has(PartRole::PropellerBlur) >= has(PartRole::Propeller),
         "a \"propeller_blur\" disc for every propeller");
  } else {
    need(has(PartRole::JetExhaust) >= 1, "a part with role \"jet_exhaust\"");
    need(has(PartRole::Propeller) == 0, "no propeller (it is a jet)");
  }
  // One ruddervator is enough to treat the tail as a V, and then both sides are required: a model
  // with only the left one fails even if it also has an elevator and a rudder.
  const bool vTail = has(PartRole::RuddervatorLeft) > 0 || has(PartRole::RuddervatorRight) > 0;
  if (vTail) {
    need(has(PartRole::RuddervatorLeft) >= 1 && has(PartRole::RuddervatorRight) >= 1,
         "both a \"ruddervator_left\" and a \"ruddervator_right\"");
  } else {
    need(has(PartRole::Elevator) >= 1, "a part with role \"elevator\" (or two ruddervators)");
    need(has(PartRole::Rudder) >= 1, "a part with role \"rudder\" (or two ruddervators)");
  }
  need(has(PartRole::AileronLeft) >= 1 && has(PartRole::AileronRight) >= 1,
       "both an \"aileron_left\" and an \"aileron_right\"");
  need(has(PartRole::ExhaustEffect) >= 1, "a part with role \"exhaust_effect\"");
  need(has(PartRole::BoostEffect) >= 1, "a part with role \"boost_effect\"");
  need(has(PartRole::BodyPart) >= 2, "at least two detachable parts with role \"body_part\"");
  need(has(PartRole::Fuselage) >= 1, "a part with role \"fuselage\"");
}

WheelData ParseWheel(const DataNode& node, const std::vector<ModelPart>& parts) {
  node.ExpectObject({"part", "position", "radius", "steers"});
  WheelData w;
  w.part = node.String("part");
  const ModelPart* part = FindPart(parts, w.part);
  if (!part) node.FailAt("part", "no part named \"" + w.part + "\"");
  // Relies on the FailAt above leaving by exception, because `part` would be null here otherwise.
  if (part->role != PartRole::Wheel) node.FailAt("part", "part \"" + w.part + "\" is not a wheel");
  w.position = node.Vec3("position");
  w.radius = node.PositiveNumber("radius");
  w.steers = node.BoolOr("steers", false);
  return w;
}

AircraftModel ParseModel(const DataNode& node) {
  node.ExpectObject({"id", "name", "category", "engine", "parts", "chase_camera", "cockpit_camera", "wheels",
                     "collider", "destroyed", "display", "livery", "opponent_liveries"});
  AircraftModel m;
  m.id = node.String("id");
  m.name = node.String("name");
  // Each spelling maps to itself, so the stored category is exactly one of these five strings.
  m.category = node.Choice<std::string>("category",
                                        {{"light_propeller", "light_propeller"},
                                         {"aerobatic_propeller", "aerobatic_propeller"},
                                         {"cargo_turboprop", "cargo_turboprop"},
                                         {"airliner", "airliner"},
                                         {"jet_fighter", "jet_fighter"}},
                                        "aircraft category");
  m.engine = ParseEngine(node.Member("engine"));
  m.parts = ParsePartTrees(node, "parts", true);
  // Needs id, engine and parts already filled in: the id goes into the message, the engine kind
  // chooses the rules and the parts are counted.
  CheckRoles(node, m);
  m.chaseCamera = ParseCamera(node.Member("chase_camera"));
  m.cockpitCamera = ParseCamera(node.Member("cockpit_camera"));
  std::set<std::string> wheelParts;
  for (const DataNode& wheel : node.Array("wheels", 3)) {
    m.wheels.push_back(ParseWheel(wheel, m.parts));
    // insert reports false for a name already in the set, so the error points at the second wheel
    // that names the part.
    if (!wheelParts.insert(m.wheels.back().part).second) wheel.FailAt("part", "wheel part listed twice");
  }
  const DataNode collider = node.Member("collider");
  collider.ExpectObject({"centre", "size"});
  m.colliderCentre = collider.Vec3("centre");
  m.colliderSize = collider.PositiveVec3("size");
  m.destroyed = ParseDestroyed(node.Member("destroyed"));
  m.display = ParseDisplay(node.Member("display"));
  m.livery = ParseLivery(node.Member("livery"));
  for (const DataNode& livery : node.Array("opponent_liveries", 2))
    m.opponentLiveries.push_back(ParseLivery(livery));
  return m;
}

AircraftModelSet ParseSet(const DataNode& root) {
  root.ExpectObject({"about", "models"});
  AircraftModelSet set;
  std::set<std::string> ids;
  for (const DataNode& model : root.Array("models", 1)) {
    set.models.push_back(ParseModel(model));
    // Find returns the first match, so a second model with the same id could never be reached.
    if (!ids.insert(set.models.back().id).second) model.FailAt("id", "model id used twice");
  }
  return set;
}

}  // namespace

// Taking the livery as an argument lets the same parts be drawn in the player's colours or an
// opponent's; a part with a Fixed slot ignores it and keeps its own colour.
glm::vec3 AircraftModel::PartColour(const ModelPart& part, const Livery& colours) const {
  switch (part.slot) {
    case LiverySlot::Primary:
      return colours.primary;
    case LiverySlot::Secondary:
      return colours.secondary;
    case LiverySlot::Trim:
      return colours.trim;
    case LiverySlot::Fixed:
      break;
  }
  return part.colour;
}

float AircraftModel::RestHeight() const {
  float lowest = 0.0f;
  bool any = false;
  for (const WheelData& wheel : wheels) {
    const float bottom = wheel.position.y - wheel.radius;
    // The first wheel replaces the starting zero, which would otherwise win when every wheel ends
    // above the origin. Bottoms at -1.2 - 0.3 = -1.5 and -1.0 - 0.2 = -1.2 leave -1.5, a rest
    // height of 1.5.
    lowest = any ? std::min(lowest, bottom) : bottom;
    any = true;
  }
  return -lowest;
}

std::vector<const ModelPart*> AircraftModel::PartsWithRole(PartRole role) const {
  std::vector<const ModelPart*> found;
  VisitParts(parts, [&](const ModelPart& part, const glm::mat4&) {
    // Stores addresses inside `parts`, so changing that vector can leave them dangling, and a
    // copied model needs its own call.
    if (part.role == role) found.push_back(&part);
  });
  return found;
}

const AircraftModel* AircraftModelSet::Find(std::string_view id) const {
  for (const AircraftModel& model : models)
    if (model.id == id) return &model;
  return nullptr;
}

AircraftModelSet ParseAircraftModels(std::string_view jsonText, const std::string& fileName) {
  const nlohmann::json document = ParseJsonText(jsonText, fileName);
  return ParseSet(DataNode(document, fileName));
}

AircraftModelSet LoadAircraftModels(const std::filesystem::path& file) {
  const nlohmann::json document = ReadJsonFile(file);
  return ParseSet(DataNode(document, file.string()));
}

}  // namespace sky::data
