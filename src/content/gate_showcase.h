#pragma once
// Fixed views of each level's finish gate for screenshots: the real gameplay scene of the level,
// past its objective card, seen from a camera on the approach that takes in the whole gate from its
// banner down to the ground its posts stand on:
//   "showcase/gate/<mode>-<number>"   e.g. "showcase/gate/0-1" for learner level 1; only levels
//                                     that finish through a gate

#include <string>

#include "platform/scene/scene_manager.h"

namespace sky {

namespace gate_showcase_names {
inline constexpr const char* kPrefix = "showcase/gate/";
}  // namespace gate_showcase_names

void RegisterGateShowcaseScenes(SceneManager& scenes);

}  // namespace sky
