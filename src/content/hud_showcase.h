#pragma once
// Fixed views of the flight HUD for screenshots, each the real gameplay scene on learner level 2
// (it starts in the air with a ring ahead), past its objective card:
//   "showcase/flight/marker"  the ring ahead, framed by the target marker
//   "showcase/flight/arrow"   turned away from the ring: the edge arrow points back to it
//   "showcase/flight/lost"    dived into the ground: the result panel of a lost flight
//   "showcase/flight/edge"    flying east at cruise into the map's edge: the warning, then the
//                             turn-back and its message
//   "showcase/flight/toggles"          the toggles as a new flight has them: stick, sound on,
//                                      soft follow
//   "showcase/flight/toggles_flipped"  each toggle the other way (arrows, sound off, tight
//                                      follow), with boost held
//   "showcase/flight/rocket"  F held: rockets fired at the reload rate, smoke trails ahead, and
//                             every control's key shown on the HUD

#include "platform/scene/scene_manager.h"

namespace sky {

namespace hud_showcase_names {
inline constexpr const char* kMarker = "showcase/flight/marker";
inline constexpr const char* kArrow = "showcase/flight/arrow";
inline constexpr const char* kLost = "showcase/flight/lost";
inline constexpr const char* kEdge = "showcase/flight/edge";
inline constexpr const char* kToggles = "showcase/flight/toggles";
inline constexpr const char* kTogglesFlipped = "showcase/flight/toggles_flipped";
inline constexpr const char* kRocket = "showcase/flight/rocket";
}  // namespace hud_showcase_names

void RegisterHudShowcaseScenes(SceneManager& scenes);

}  // namespace sky
