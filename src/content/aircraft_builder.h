#pragma once
// Aircraft from the aircraft model records (content/data/aircraft_model_data.h):
//   BuildAircraftModel     the model's part tree in a livery: what the hangar shows and what
//                          flies, shared by both.
//   BuildFlyableAircraft   the model with everything that flies it: rigid body and colliders,
//                          wheels, the flight model with the model's tuning, the pilot input,
//                          the automatic pilot and route tracker (off),
//                          the landing gear, breakable body parts, engine smoke and explosions,
//                          the rocket launcher (with the pilot input),
//                          and the chase and cockpit cameras.
//
// The aircraft's tree (names are stable; tests and the HUD refer to them):
//   <name>               tag "Player" or "Opponent", layer 2 (the altitude ray ignores it)
//     Model              the part tree; effect parts (propeller, exhaust, boost) keep their names
//                        for the effects to find, the boost part is AeroplaneController's boost object
//     Body               box colliders round the fuselage, wings and tail surfaces
//     Wheel <part>       wheel colliders, one per wheel record
//     ChaseCamera        virtual camera behind the aircraft with AirplaneCameraFollow (off)
//     CockpitCamera      virtual camera in the cockpit (off)
//     ChaseLookAt        the point the chase camera looks at
//     EngineSmoke        smoke started by a crash on the ground
//     Explosions         the explosion sound, with one effect per explosion point below it
//   <name> Waypoint Target   (a scene root) the automatic pilot's moving target
// Race opponents have no pilot input: their track follower flies them.

#include <string>
#include <string_view>
#include <vector>

#include "content/aircraft_tuning.h"
#include "content/data/aircraft_model_data.h"
#include "content/model_builder.h"
#include "platform/scene/scene.h"

namespace sky {
class AeroplaneController;
}

namespace sky {

struct AircraftDesc {
  std::string name = "Aircraft";
  std::string tag = "Player";                  // "Opponent" for race opponents
  const data::AircraftModel* model = nullptr;  // required
  const data::Livery* livery = nullptr;        // null: the model's own
  const AircraftTuning* tuning = nullptr;      // null: the shared tuning file's entry for the model
  bool pilotInput = true;                      // false for aircraft nobody flies (race opponents)
};

struct BuiltAircraftModel {
  Entity* root = nullptr;        // "Model"
  std::vector<BuiltPart> parts;  // every part with its entity, parents first
};

// The model's parts under `parent`, coloured by `livery`.
BuiltAircraftModel BuildAircraftModel(Scene& scene, Entity& parent, const data::AircraftModel& model,
                                      const data::Livery& livery);

// The cockpit seen from `cockpitCamera` (the aircraft's cockpit camera object): panel, live gauges
// and canopy frame. While that camera is on, the hull parts reaching into the cockpit, the glazing
// and the propeller's blur disc are hidden; the nose ahead is the model's own where it shows over
// the glare shield, else a rounded fairing in its paint.
void AddCockpit(Scene& scene, Entity& cockpitCamera, const data::AircraftModel& model,
                const std::vector<BuiltPart>& parts, AeroplaneController& plane);

// A flyable aircraft at the scene's root, at the origin; returns its root.
Entity& BuildFlyableAircraft(Scene& scene, const AircraftDesc& desc);

// The shared model set of assets/data/aircraft_models.json, read once.
const data::AircraftModelSet& SharedAircraftModels();
// The shared model of an id, else the first model (logged with `who`, the scene asking); null when
// no model could be read at all.
const data::AircraftModel* SharedAircraftModelOrFirst(const std::string& id, std::string_view who);

}  // namespace sky
