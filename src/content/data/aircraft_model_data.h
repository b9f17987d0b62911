#pragma once
// The aircraft models as authored in assets/data/aircraft_models.json: each a tree of primitive
// parts (model_part.h) with the roles the flight effects, landing gear and destruction look for,
// plus cameras, wheels, a collider box, the destroyed look, the hangar display pose and liveries.
//
// Model axes: x right, y up, z forward (nose at +z), metres; the origin is the aircraft's centre
// of mass, roughly at the wing's quarter chord.

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/model_part.h"

namespace sky::data {

enum class EngineKind { Propeller, Jet };

struct Livery {
  std::string name;
  glm::vec3 primary{1.0f};    // most of the airframe
  glm::vec3 secondary{0.5f};  // wings, tail, stripes
  glm::vec3 trim{0.2f};       // details
};

// A camera position relative to the aircraft, model axes.
struct CameraMount {
  glm::vec3 position{0.0f};
  glm::vec3 lookAt{0.0f, 0.0f, 10.0f};
  float fieldOfViewDegrees = 60.0f;  // vertical
};

struct WheelData {
  std::string part;          // the Wheel part it belongs to
  glm::vec3 position{0.0f};  // the wheel's centre, model axes
  float radius = 0.3f;       // metres
  bool steers = false;       // nose or tail wheel
};

struct EngineData {
  EngineKind kind = EngineKind::Propeller;
  int blurStages = 3;      // propeller blur textures, lightest first (propeller only)
  float maxRpm = 2000.0f;  // propeller turn rate at full throttle (propeller only)
};

struct DestroyedLook {
  glm::vec3 colour{0.05f};            // the wreck's colour (the destroyed material's main colour)
  float darken = 0.2f;                // factor on every part's colour when no destroyed material is used
  std::vector<glm::vec3> explosions;  // explosion effect positions, model axes, at least 1
  glm::vec3 smoke{0.0f};              // engine smoke emitter position
};

// How the hangar shows the model: a clean pose on the turntable.
struct DisplayVariant {
  float scale = 1.0f;
  glm::vec3 rotationDegrees{0.0f};  // pose on the turntable (Euler, as parts)
  float orbitDistance = 10.0f;      // metres from the model's centre the showroom camera circles at
  bool gearDown = true;
  float propellerSpinRpm = 0.0f;  // slow turn of the propeller for show (0 stands still)
};

struct AircraftModel {
  std::string id;    // stable key other data refers to
  std::string name;  // shown in the hangar
  std::string
      category;  // "light_propeller", "aerobatic_propeller", "cargo_turboprop", "airliner", "jet_fighter"
  EngineData engine;
  std::vector<ModelPart> parts;
  CameraMount chaseCamera;
  CameraMount cockpitCamera;
  std::vector<WheelData> wheels;   // at least 3
  glm::vec3 colliderCentre{0.0f};  // the body's collider box, model axes, clear of the ground at rest
  glm::vec3 colliderSize{1.0f};
  DestroyedLook destroyed;
  DisplayVariant display;
  Livery livery;                         // the player's colours
  std::vector<Livery> opponentLiveries;  // race opponents, at least 2

  // The colour a part is drawn with under `colours`.
  glm::vec3 PartColour(const ModelPart& part, const Livery& colours) const;
  // How far the origin sits above flat ground on its lowest wheel (taildraggers rest nose-up).
  float RestHeight() const;
  // Every part with `role`, in tree order (pointers into `parts`, valid while this model lives).
  std::vector<const ModelPart*> PartsWithRole(PartRole role) const;
};

struct AircraftModelSet {
  std::vector<AircraftModel> models;
  const AircraftModel* Find(std::string_view id) const;
};

// Reads aircraft_models.json; DataError naming the file and the JSON path of the first bad value.
// Besides types and ranges it checks that each model has what its kind needs: a propeller with a
// blur disc (propeller) or a jet exhaust (jet), both ailerons, an elevator or two ruddervators, a
// rudder or two ruddervators, exhaust and boost effects, wheels that name wheel parts, and at
// least two detachable body parts.
AircraftModelSet LoadAircraftModels(const std::filesystem::path& file);
// The same from text; `fileName` names it in errors.
AircraftModelSet ParseAircraftModels(std::string_view jsonText, const std::string& fileName);

}  // namespace sky::data
