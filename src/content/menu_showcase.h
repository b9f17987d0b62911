#pragma once
// Fixed views of the menus for screenshots: the pilot-profile editor as the splash opens it and
// the learner level list and the achievements, each shown from the first frame with whatever the store holds.

#include "platform/scene/scene_manager.h"

namespace sky {

namespace menu_showcase_names {
inline constexpr const char* kProfile = "showcase/menu/profile";
inline constexpr const char* kLevels = "showcase/menu/levels";
inline constexpr const char* kAchievements = "showcase/menu/achievements";
}  // namespace menu_showcase_names

void RegisterMenuShowcaseScenes(SceneManager& scenes);

}  // namespace sky
