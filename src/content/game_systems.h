#pragma once
// The runtime systems every scene of the game relies on: physics, the input services, the camera
// rig, the interface and the player's settings (applied over all of them). They live on an entity kept across
// scene loads, so they last the whole run and go before the runtime does. Installed once, after the app's
// window host (whose event pump the interface reads) and before the first scene.

#include <filesystem>

#include "platform/scene/runtime.h"

namespace sky {

class PhysicsWorld;
class InputSystem;
class CameraRigSystem;
class UiSystem;

// Adds the systems to `runtime` unless they are there already; returns the owning entity.
// `settingsFile` empty: the default settings, kept in memory only.
Entity& InstallGameSystems(Runtime& runtime, const std::filesystem::path& settingsFile = {});

}  // namespace sky
