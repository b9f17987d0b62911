#pragma once
// Fixed views of the story for screenshots, each the real gameplay scene:
//   "showcase/story/hint"       learner level 1 frozen on its first hint: the throttle
#include "platform/scene/scene_manager.h"

namespace sky {

namespace story_showcase_names {
inline constexpr const char* kHint = "showcase/story/hint";
}  // namespace story_showcase_names

void RegisterStoryShowcaseScenes(SceneManager& scenes);

}  // namespace sky
