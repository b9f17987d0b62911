/*
 * Reads trees of model parts from JSON and works out where those parts lie in the model.
 * ParsePartTrees calls ParsePart for each root, and ParsePart calls itself for the children,
 * handing down the parent's role and one set of names shared by all the trees of the call. Each
 * rule is checked as soon as the fields it needs are read, so the order of the steps in ParsePart
 * matters. On the finished trees, VisitParts multiplies the part poses together from the root
 * down, and ShapeBounds uses that walk to merge the boxes that ShapeBoundsOf returns.
 */
#include "content/data/model_part.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>

#include "platform/scene/transform.h"

namespace sky::data {
namespace {

// Serves both directions: LookUp turns the text into the enum and NameOf turns the enum into the
// text. A primitive left out of this table could not be written in data and would be named "?".
// The order here is also the order of the choices listed in the error message.
constexpr std::pair<std::string_view, Primitive> kPrimitives[] = {
    {"empty", Primitive::Empty},       {"box", Primitive::Box},   {"sphere", Primitive::Sphere},
    {"cylinder", Primitive::Cylinder}, {"cone", Primitive::Cone}, {"torus", Primitive::Torus},
    {"plane", Primitive::Plane},
};

constexpr std::pair<std::string_view, PartRole> kRoles[] = {
    {"shape", PartRole::Shape},
    {"fuselage", PartRole::Fuselage},
    {"wing", PartRole::Wing},
    {"stabiliser", PartRole::Stabiliser},
    {"aileron_left", PartRole::AileronLeft},
    {"aileron_right", PartRole::AileronRight},
    {"elevator", PartRole::Elevator},
    {"rudder", PartRole::Rudder},
    {"ruddervator_left", PartRole::RuddervatorLeft},
    {"ruddervator_right", PartRole::RuddervatorRight},
    {"propeller", PartRole::Propeller},
    {"propeller_blur", PartRole::PropellerBlur},
    {"jet_exhaust", PartRole::JetExhaust},
    {"exhaust_effect", PartRole::ExhaustEffect},
    {"boost_effect", PartRole::BoostEffect},
    {"wheel", PartRole::Wheel},
    {"gear_strut", PartRole::GearStrut},
    {"body_part", PartRole::BodyPart},
    {"cockpit_glass", PartRole::CockpitGlass},
    {"spinner", PartRole::Spinner},
    {"flag", PartRole::Flag},
    {"canopy", PartRole::Canopy},
    {"beacon", PartRole::Beacon},
};

// The returned view points at a literal in the static table, so it stays valid for the whole run.
// A value without an entry gives "?" instead of failing.
template <class Value, std::size_t N>
std::string_view NameOf(const std::pair<std::string_view, Value> (&table)[N], Value value) {
  for (const auto& [name, v] : table)
    if (v == value) return name;
  return "?";
}

// Matches the text exactly, including case. Nothing is returned after the loop, so this relies on
// FailAt not coming back.
template <class Value, std::size_t N>
Value LookUp(const DataNode& node, std::string_view key, const std::pair<std::string_view, Value> (&table)[N],
             std::string_view what) {
  const std::string text = node.String(key);
  for (const auto& [name, value] : table)
    if (name == text) return value;
  // Joins the table's names for the message, with a separator before all but the first, as in
  // "empty, box, sphere".
  std::string expected;
  for (const auto& entry : table) expected += (expected.empty() ? "" : ", ") + std::string(entry.first);
  node.FailAt(key, "unknown " + std::string(what) + " \"" + text + "\" (expected one of " + expected + ")");
}

bool IsEffect(PartRole role) { return role == PartRole::ExhaustEffect || role == PartRole::BoostEffect; }

ParticleData ParseParticles(const DataNode& node) {
  node.ExpectObject({"lifetime", "start_size", "start_colour", "min_colour", "rate", "speed", "spread"});
  ParticleData p;
  p.lifetime = node.PositiveNumber("lifetime");
  p.startSize = node.PositiveNumber("start_size");
  p.startColour = node.Colour4("start_colour");
  p.minColour = node.Colour4("min_colour");
  p.rate = node.PositiveNumber("rate");
  p.speed = node.NonNegativeNumber("speed");
  // This is a half-angle, so 90 degrees spreads the particles over a full half-space and 0 gives a
  // straight line.
  p.spreadDegrees = node.NumberIn("spread", 0.0f, 90.0f);
  return p;
}

// Reads the part's own primitive to decide whether a colour is required, so ParsePart must set the
// primitive before calling this. An empty part may leave the colour out, as it draws nothing.
void ParseColour(const DataNode& node, bool allowLivery, ModelPart& part) {
  if (!node.Has("colour")) {
    if (part.primitive != Primitive::Empty) node.FailAt("colour", "missing required key");
    return;
  }
  const DataNode colour = node.Member("colour");
  // A string selects a livery slot and leaves part.colour at its default; any other JSON type is
  // read as a colour below and leaves the slot at Fixed.
  if (colour.Json().is_string()) {
    const std::string slot = colour.Json().get<std::string>();
    if (!allowLivery) colour.Fail("expected an [r, g, b] colour (livery slots are for aircraft only)");
    if (slot == "primary")
      part.slot = LiverySlot::Primary;
    else if (slot == "secondary")
      part.slot = LiverySlot::Secondary;
    else if (slot == "trim")
      part.slot = LiverySlot::Trim;
    else
      colour.Fail("unknown livery slot \"" + slot + "\" (expected primary, secondary or trim)");
    return;
  }
  part.colour = node.Colour("colour");
}

ModelPart ParsePart(const DataNode& node, bool allowLivery, PartRole parentRole,
                    std::set<std::string>& names) {
  node.ExpectObject({"name", "primitive", "size", "position", "rotation", "colour", "material", "role",
                     "deflection", "particles", "children", "segments"});
  ModelPart part;
  part.name = node.String("name");
  // The name goes into the set before the children are parsed, so a child that repeats its
  // parent's name is caught as well as one that repeats a name from another branch or tree.
  if (!names.insert(part.name).second) node.FailAt("name", "part name \"" + part.name + "\" is used twice");
  part.primitive = LookUp(node, "primitive", kPrimitives, "primitive");
  if (part.primitive != Primitive::Empty) {
    if (part.primitive == Primitive::Plane) {
      // A plane ignores y, so a size such as (10, 0, 4) is accepted here, while PositiveVec3 is
      // used for the other shapes. The test is negated so that a NaN would fail it too.
      const glm::vec3 size = node.Vec3("size");
      if (!(size.x > 0.0f && size.z > 0.0f))
        node.FailAt("size", "expected a positive width (x) and depth (z)");
      part.size = size;
    } else {
      part.size = node.PositiveVec3("size");
    }
    // Keeps the major radius from TorusRadii above zero: with x = 4, a tube of y = 1 gives 1.5,
    // while y = 4 would give 0.
    if (part.primitive == Primitive::Torus && !(part.size.y < part.size.x && part.size.y < part.size.z))
      node.FailAt("size", "a torus's tube diameter (y) must be smaller than its outer diameters (x, z)");
  } else if (node.Has("size")) {
    node.FailAt("size", "an empty part has no shape to size");
  }
  // Without this key segments stays 0, which means the smooth default and also makes ShapeBoundsOf
  // use a plain box.
  if (node.Has("segments")) {
    if (part.primitive != Primitive::Sphere && part.primitive != Primitive::Cylinder &&
        part.primitive != Primitive::Cone && part.primitive != Primitive::Torus)
      node.FailAt("segments", "only round shapes have segments");
    part.segments = node.Integer("segments", 3, 64);
  }
  part.position = node.Vec3Or("position", glm::vec3(0.0f));
  part.rotationDegrees = node.Vec3Or("rotation", glm::vec3(0.0f));
  ParseColour(node, allowLivery, part);
  if (node.Has("material")) {
    part.material = node.String("material");
    if (std::find(std::begin(kMaterialNames), std::end(kMaterialNames), part.material) ==
        std::end(kMaterialNames))
      node.FailAt("material", "unknown material \"" + part.material + "\"");
  }
  if (node.Has("role")) part.role = LookUp(node, "role", kRoles, "role");

  // The sign gives the direction of the turn, so negative values are valid. Zero is refused
  // because the surface would not move at full input.
  if (IsControlSurface(part.role)) {
    part.deflectionDegrees = node.NumberIn("deflection", -60.0f, 60.0f);
    if (part.deflectionDegrees == 0.0f)
      node.FailAt("deflection", "a control surface needs a non-zero deflection");
  } else if (node.Has("deflection")) {
    node.FailAt("deflection", "only control surfaces have a deflection");
  }
  if (IsEffect(part.role)) {
    part.hasParticles = true;
    part.particles = ParseParticles(node.Member("particles"));
  } else if (node.Has("particles")) {
    node.FailAt("particles", "only exhaust and boost effects have particles");
  }
  // Looks at the direct parent alone, so a disc nested one level deeper is refused. Roots are
  // parsed with Shape as their parent role and therefore cannot be blur discs.
  if (part.role == PartRole::PropellerBlur && parentRole != PartRole::Propeller)
    node.FailAt("role", "a propeller blur disc must be a child of a propeller");
  // The diameters may differ by up to 0.0001: 0.6 and 0.60005 pass, 0.6 and 0.601 do not.
  if (part.role == PartRole::Wheel &&
      (part.primitive != Primitive::Cylinder || std::abs(part.size.x - part.size.z) > 1e-4f))
    node.FailAt("primitive", "a wheel must be a round cylinder (equal x and z diameters)");
  if (part.role == PartRole::Flag && part.primitive != Primitive::Plane)
    node.FailAt("primitive", "a flag must be a plane (its vertices wave)");

  // This part's role becomes the parent role of its children, so the role must be known by now.
  for (const DataNode& child : node.ArrayOrEmpty("children"))
    part.children.push_back(ParsePart(child, allowLivery, part.role, names));
  return part;
}

// The matrix handed down leaves out size, which keeps children unscaled. With no rotation, a child
// at (0, 0, 2) under a parent at (5, 0, 0) ends up at (5, 0, 2).
void Visit(const ModelPart& part, const glm::mat4& parent,
           const std::function<void(const ModelPart&, const glm::mat4&)>& visit) {
  const glm::mat4 modelFromPart = parent * PartLocalMatrix(part);
  visit(part, modelFromPart);
  for (const ModelPart& child : part.children) Visit(child, modelFromPart, visit);
}

// The first box replaces bounds outright. Merging it with the zero default would pull the origin
// in, turning a range of 10 to 12 into 0 to 12.
void Grow(Bounds& bounds, bool& any, const Bounds& more) {
  if (!any) {
    bounds = more;
    any = true;
    return;
  }
  bounds.min = glm::min(bounds.min, more.min);
  bounds.max = glm::max(bounds.max, more.max);
}

}  // namespace

std::string_view PrimitiveName(Primitive primitive) { return NameOf(kPrimitives, primitive); }
std::string_view RoleName(PartRole role) { return NameOf(kRoles, role); }

// ParsePart demands a deflection for exactly these roles and rejects it for the rest, so a new
// moving surface has to be added here.
bool IsControlSurface(PartRole role) {
  switch (role) {
    case PartRole::AileronLeft:
    case PartRole::AileronRight:
    case PartRole::Elevator:
    case PartRole::Rudder:
    case PartRole::RuddervatorLeft:
    case PartRole::RuddervatorRight:
      return true;
    default:
      return false;
  }
}

// The rotation applies first and the translation second, so the part turns about its own origin
// and not about its parent's.
glm::mat4 PartLocalMatrix(const ModelPart& part) {
  return glm::translate(glm::mat4(1.0f), part.position) *
         glm::mat4_cast(Transform::FromEuler(part.rotationDegrees));
}

glm::mat4 ShapeMatrix(const ModelPart& part) {
  switch (part.primitive) {
    case Primitive::Empty:
      // Collapses the shape to a point. This matrix has no inverse.
      return glm::scale(glm::mat4(1.0f), glm::vec3(0.0f));
    case Primitive::Torus:
      // The mesh already has its x and y extents in metres, so z alone is stretched. A size of (4,
      // 1, 6) gives 1.5, which takes the outer radius along z from 2 to 3.
      return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, part.size.z / part.size.x));
    case Primitive::Plane:
      // The y scale stays 1 because size.y may be zero for a plane, which would make the matrix
      // singular.
      return glm::scale(glm::mat4(1.0f), glm::vec3(part.size.x, 1.0f, part.size.z));
    default:
      return glm::scale(glm::mat4(1.0f), part.size);
  }
}

// A size of (4, 1, 4) gives radii 1.5 and 0.5, which add up to 2, half the outer diameter.
glm::vec2 TorusRadii(const ModelPart& part) {
  return {(part.size.x - part.size.y) * 0.5f, part.size.y * 0.5f};
}

// Transforms corner points and takes their extremes. For shapes treated as boxes the result can be
// larger than the shape: a sphere of diameter 2 turned 45 degrees about y gets a half-width of
// about 1.41 instead of 1. Empty parts are not filtered here; ShapeBounds skips them.
Bounds ShapeBoundsOf(const ModelPart& part, const glm::mat4& modelFromPart) {
  const glm::mat4 m = modelFromPart * glm::scale(glm::mat4(1.0f), part.size);
  std::vector<glm::vec3> corners;
  // Using the real corners gives tighter bounds: a three-sided cylinder of diameter 1 spans x from
  // -0.25 to 0.5, not -0.5 to 0.5.
  const bool polygon =
      part.segments > 0 && (part.primitive == Primitive::Cylinder || part.primitive == Primitive::Cone);
  if (polygon) {
    // Faceted shapes: their corners start on +x and go round towards +z.
    for (int k = 0; k < part.segments; ++k) {
      const float a = 6.28318530718f * float(k) / float(part.segments);
      corners.push_back({0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)});
      if (part.primitive == Primitive::Cylinder)
        corners.push_back({0.5f * std::cos(a), 0.5f, 0.5f * std::sin(a)});
    }
    if (part.primitive == Primitive::Cone) corners.push_back({0.0f, 0.5f, 0.0f});
  } else {
    // Everything else fills the box of its extents (a plane has no thickness).
    const float yHalf = part.primitive == Primitive::Plane ? 0.0f : 0.5f;
    // The three low bits of i choose the sides of x, y and z, so i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
      corners.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? yHalf : -yHalf, (i & 4) ? 0.5f : -0.5f});
  }
  Bounds b{glm::vec3(m[3]), glm::vec3(m[3])};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const glm::vec3 p = glm::vec3(m * glm::vec4(corners[i], 1.0f));
    b.min = i == 0 ? p : glm::min(b.min, p);
    b.max = i == 0 ? p : glm::max(b.max, p);
  }
  return b;
}

void VisitParts(const std::vector<ModelPart>& roots,
                const std::function<void(const ModelPart&, const glm::mat4&)>& visit) {
  for (const ModelPart& root : roots) Visit(root, glm::mat4(1.0f), visit);
}

// Searches depth first, testing a part before its children. The pointer refers into the caller's
// vectors and becomes invalid when they are changed or destroyed.
const ModelPart* FindPart(const std::vector<ModelPart>& roots, std::string_view name) {
  for (const ModelPart& part : roots) {
    if (part.name == name) return &part;
    if (const ModelPart* found = FindPart(part.children, name)) return found;
  }
  return nullptr;
}

// Trees with no shapes at all give a zero-sized box at the origin.
Bounds ShapeBounds(const std::vector<ModelPart>& roots) {
  Bounds bounds;
  bool any = false;
  VisitParts(roots, [&](const ModelPart& part, const glm::mat4& modelFromPart) {
    if (part.primitive != Primitive::Empty) Grow(bounds, any, ShapeBoundsOf(part, modelFromPart));
  });
  return bounds;
}

// The set of names is new for each call, so separate models may reuse the same part names.
std::vector<ModelPart> ParsePartTrees(const DataNode& node, std::string_view key, bool allowLivery) {
  std::set<std::string> names;
  std::vector<ModelPart> parts;
  for (const DataNode& element : node.Array(key, 1))
    parts.push_back(ParsePart(element, allowLivery, PartRole::Shape, names));
  return parts;
}

}  // namespace sky::data
