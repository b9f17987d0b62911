#pragma once
// Showcase scenes: fixed views of the real game for screenshots and the busiest-view benchmark.
//   "showcase/runway"          the player's aircraft on the take-off run of runway 09/27
//   "showcase/town"            flying over Harbourtown at about 150 m, with race opponents
//                              (exhaust and boost on) around it and the flight HUD
//   "showcase/sea"             over open water south of the main island, islands ahead
//   "showcase/cockpit"         the town approach seen through the aircraft's cockpit camera
//   "showcase/cockpit/<model>" the same from the cockpit of that aircraft of the hangar
//   "showcase/beach"           low over the water off the beach west of the harbour, heading ashore
//   "showcase/town_close"      low over the town's streets
//   "showcase/free_flight"     the main menu opened on the free-flight areas
//   "showcase/hangar/<model>"  the main menu opened on the hangar with that aircraft on the stand
// The flying views are built from the gameplay builders (world, flyable aircraft, HUD) and seen
// through the aircraft's own chase camera; the hangar views are the main menu scene itself.
//
//   ShowcaseCamera             the output camera (Camera + CameraBrain)
//   Aircraft                   the player's aircraft (tag "Player")
//   Opponents/Opponent<i>      town only: kinematic aircraft on straight dolly tracks
//   ShowcaseDirector           starts the flight on the first frame and keeps the read-outs

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace sky {

class SceneManager;

enum class ShowcasePlace { Runway, Town, Sea, Cockpit, Beach, TownClose };

// Where and how the player's aircraft starts in a place (derived from world.json where it can be).
struct ShowcasePose {
  glm::vec3 position{0.0f};     // of the aircraft's root, metres
  float headingDegrees = 0.0f;  // clockwise from +z
  float speed = 0.0f;           // initial forward speed, metres per second
  bool onGround = false;        // resting on its wheels (runway) or held in the air at start
};

// The pose of the player's aircraft in `place` for the aircraft model `modelId`.
ShowcasePose ShowcasePoseOf(ShowcasePlace place, const std::string& modelId);

// Builds a flying view of `place` into `scene`, flown in `modelId` (empty: the aircraft every new
// player owns).
void BuildShowcaseScene(Scene& scene, ShowcasePlace place, const std::string& modelId = {});
// Builds the main menu opened on the free-flight area selection.
void BuildFreeFlightShowcaseScene(Scene& scene);
// Builds the main menu opened on the hangar showing the aircraft of `modelId`.
void BuildHangarShowcaseScene(Scene& scene, const std::string& modelId);

// The model ids of the hangar's aircraft, in browsing order (empty, logged, without the file).
std::vector<std::string> ShowcaseHangarModels();
// Registers every showcase scene by the names above.
void RegisterShowcaseScenes(SceneManager& scenes);

namespace showcase_names {
inline constexpr const char* kRunway = "showcase/runway";
inline constexpr const char* kTown = "showcase/town";
inline constexpr const char* kSea = "showcase/sea";
inline constexpr const char* kCockpit = "showcase/cockpit";
inline constexpr const char* kCockpitPrefix = "showcase/cockpit/";
inline constexpr const char* kBeach = "showcase/beach";
inline constexpr const char* kTownClose = "showcase/town_close";
inline constexpr const char* kFreeFlight = "showcase/free_flight";
inline constexpr const char* kHangarPrefix = "showcase/hangar/";
}  // namespace showcase_names

}  // namespace sky
