#pragma once
// The game's three scenes and the prefabs they use, assembled from assets/data.

#include "platform/app/app_options.h"

namespace sky {

class Runtime;

// Registers the start-up scene (build index 0), "MainMenu" and "GamePlay" (also as "Gameplay").
void RegisterScenes(Runtime& runtime, const AppOptions& options);
// Adds what --demo needs once the first scene is loaded.
void StartDemoIfAsked(Runtime& runtime, const AppOptions& options);

namespace scene_names {
inline constexpr const char* kStartup = "Splash";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGamePlay = "GamePlay";
inline constexpr const char* kGamePlayAlias = "Gameplay";
}  // namespace scene_names

}  // namespace sky
