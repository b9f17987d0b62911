#pragma once
// Fixed views of the menus for screenshots: the pilot-profile editor as the splash opens it, the
// learner level list, the achievements and the reward panels (a chest reveal of a sample bundle,
// the daily calendar, the fortune wheel spinning, the rank track), each shown from the first
// frame with whatever the store holds.

#include "platform/scene/scene_manager.h"

namespace sky {

namespace menu_showcase_names {
inline constexpr const char* kProfile = "showcase/menu/profile";
inline constexpr const char* kLevels = "showcase/menu/levels";
inline constexpr const char* kSettings = "showcase/menu/settings";
inline constexpr const char* kRebinding = "showcase/menu/rebinding";  // listening for the camera's new key
inline constexpr const char* kAchievements = "showcase/menu/achievements";
inline constexpr const char* kChest = "showcase/menu/chest";
inline constexpr const char* kDaily = "showcase/menu/daily";
inline constexpr const char* kWheel = "showcase/menu/wheel";
inline constexpr const char* kRank = "showcase/menu/rank";
}  // namespace menu_showcase_names

void RegisterMenuShowcaseScenes(SceneManager& scenes);

}  // namespace sky
