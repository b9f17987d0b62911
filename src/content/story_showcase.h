#pragma once
// Fixed views of the story for screenshots, each the real gameplay scene:
//   "showcase/story/hint"       learner level 1 frozen on its first hint: the throttle
//   "showcase/story/dialogue"   the first rescue mission's briefing, its first line half typed
//                               at 2.5 s
//   "showcase/story/cinematic"  the first passenger flight just finished: its completion shot
//                               under letterbox bars
//   "showcase/story/missile"    the third passenger flight's homing missile flying at its radar
//                               site, seen from behind it
#include "platform/scene/scene_manager.h"

namespace sky {

namespace story_showcase_names {
inline constexpr const char* kHint = "showcase/story/hint";
inline constexpr const char* kDialogue = "showcase/story/dialogue";
inline constexpr const char* kCinematic = "showcase/story/cinematic";
inline constexpr const char* kMissile = "showcase/story/missile";
}  // namespace story_showcase_names

void RegisterStoryShowcaseScenes(SceneManager& scenes);

}  // namespace sky
