#pragma once
// Fixed views of the records for screenshots, on the real gameplay scene (race 1):
//   "showcase/flight/ghost"   the race under way with the see-through ghost of a best run just
//                             ahead on the right
//   "showcase/flight/replay"  the replay view of a climbing departure, from the chase camera

#include "platform/scene/scene_manager.h"

namespace sky {

namespace records_showcase_names {
inline constexpr const char* kGhost = "showcase/flight/ghost";
inline constexpr const char* kReplay = "showcase/flight/replay";
}  // namespace records_showcase_names

void RegisterRecordsShowcaseScenes(SceneManager& scenes);

}  // namespace sky
