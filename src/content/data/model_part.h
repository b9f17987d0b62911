#pragma once
// A model built from the renderer's primitive shapes: a tree of parts, each a shape (or an empty
// pivot) placed relative to its parent. Aircraft and mission objects are both written this way.
//
// Shapes are the unit primitives scaled to `size`, the extents of the shape in the part's own
// axes. `size` scales only the part's own shape, never its children, so a child is placed in
// metres in its parent's unscaled frame:
//   box       edge lengths x, y, z
//   sphere    diameters along x, y, z (an ellipsoid when they differ)
//   cylinder  diameters x and z, length y (axis along y)
//   cone      base diameters x and z, height y (base at -y/2, tip at +y/2)
//   torus     outer diameters x and z (ring around y), tube diameter y
//   plane     width x, depth z, facing +y (y is ignored)
//   empty     no shape: a pivot or anchor for its children (size is ignored)

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/data_node.h"

namespace sky::data {

enum class Primitive { Empty, Box, Sphere, Cylinder, Cone, Torus, Plane };

// What a part does, where it matters to the game; most parts are Shape (just drawn).
enum class PartRole {
  Shape,
  Fuselage,
  Wing,
  Stabiliser,        // horizontal or vertical tail surface that does not move
  AileronLeft,       // pivot with the hinge along its local x; turns about x by deflection * roll input, so
  AileronRight,      // the left one's deflection is negative when both pivots share axes
  Elevator,          // pivot with the hinge along local x; turns about x
  Rudder,            // pivot with the hinge along local y; turns about y
  RuddervatorLeft,   // V-tail pivot, hinge along local z; turns about z by yaw + pitch input
  RuddervatorRight,  // V-tail pivot, hinge along local z; turns about z by yaw - pitch input
  Propeller,         // spins about its local z; the blur disc is its child
  PropellerBlur,     // disc shown instead of the blades once the throttle passes the blur start
  JetExhaust,        // the nozzle
  ExhaustEffect,     // particle emitter shown without boost (emits along local -z)
  BoostEffect,       // particle emitter shown while boosting (emits along local -z)
  Wheel,
  GearStrut,  // hidden with its wheels when the gear is raised
  BodyPart,   // breaks off when the aircraft is destroyed
  CockpitGlass,
  Spinner,  // turned for show about its local y (rings, markers)
  Flag,     // cloth that waves
  Canopy,   // parachute canopy, scaled open from zero
  Beacon,   // a light that changes colour
};

// The colour slots of a livery (aircraft only); Fixed means the part's own colour.
enum class LiverySlot { Fixed, Primary, Secondary, Trim };

// Particle emitter settings of effect parts (ExhaustEffect, BoostEffect).
struct ParticleData {
  float lifetime = 0.5f;                     // seconds, at full throttle
  float startSize = 0.5f;                    // metres, at full throttle
  glm::vec4 startColour{1.0f};               // at full throttle
  glm::vec4 minColour{1.0f, 1.0f, 1.0f, 0};  // at zero throttle
  float rate = 50.0f;                        // particles per second
  float speed = 10.0f;                       // metres per second along the part's -z
  float spreadDegrees = 5.0f;                // half-angle of the emission cone
};

struct ModelPart {
  std::string name;  // unique within its model
  Primitive primitive = Primitive::Empty;
  glm::vec3 size{1.0f};             // extents of the shape, metres (see above)
  int segments = 0;                 // round shapes: sides around the axis, corners starting on +x
                                    // and going round towards +z; 0 is the renderer's smooth default
  glm::vec3 position{0.0f};         // in the parent's frame, metres
  glm::vec3 rotationDegrees{0.0f};  // local Euler angles, applied roll (z), pitch (x), yaw (y)
  glm::vec3 colour{1.0f};           // linear RGB 0..1, used when slot is Fixed
  LiverySlot slot = LiverySlot::Fixed;
  std::string material;  // one of kMaterialNames; "" is plain paint
  PartRole role = PartRole::Shape;
  float deflectionDegrees = 0.0f;  // control surfaces: signed turn at full input
  bool hasParticles = false;       // effect parts carry `particles`
  ParticleData particles;
  std::vector<ModelPart> children;
};

// The material names a part may ask for.
inline constexpr std::string_view kMaterialNames[] = {"paint", "metal",    "glass", "rubber",
                                                      "matte", "emissive", "blur",  "cloth"};

std::string_view PrimitiveName(Primitive primitive);
std::string_view RoleName(PartRole role);
bool IsControlSurface(PartRole role);

// The part's pose in its parent's frame (translation and rotation; size not included).
glm::mat4 PartLocalMatrix(const ModelPart& part);
// The matrix that maps the unit primitive (extents 1 on each axis, centred) onto the part's shape,
// in the part's frame. A torus is the exception: build it in metres with TorusRadii, then apply
// this matrix, which only stretches it along z when its outer diameters differ.
glm::mat4 ShapeMatrix(const ModelPart& part);
// Major (to the tube's centre) and minor (tube) radii of a torus part, metres, before ShapeMatrix.
glm::vec2 TorusRadii(const ModelPart& part);

// Calls `visit` for every part of the trees, parents before children, with the matrix from
// the part's frame to the model's frame.
void VisitParts(const std::vector<ModelPart>& roots,
                const std::function<void(const ModelPart&, const glm::mat4& modelFromPart)>& visit);
// The part named `name` anywhere in the trees, or null.
const ModelPart* FindPart(const std::vector<ModelPart>& roots, std::string_view name);
// The axis-aligned bounds, in the model's frame, of every shape in the trees ({min, max}).
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Size() const { return max - min; }
};
Bounds ShapeBounds(const std::vector<ModelPart>& roots);
// The bounds of one part's own shape in the model's frame (`modelFromPart` from VisitParts).
Bounds ShapeBoundsOf(const ModelPart& part, const glm::mat4& modelFromPart);

// Reads the array member `key` of `node` as part trees. Livery slot names ("primary",
// "secondary", "trim") are accepted only when `allowLivery`. Part names must be unique across
// all the trees.
std::vector<ModelPart> ParsePartTrees(const DataNode& node, std::string_view key, bool allowLivery);

}  // namespace sky::data
