#pragma once
// What the menus need from parts of the game built elsewhere: the display models of the aircraft
// (the chest reveal's contract is in rewards/chest_reveal.h). Each is a small interface that the owning
// component implements (alongside Component); the menus find it in the scene and skip the call when nothing
// implements it.

#include <functional>
#include <string>

#include "platform/scene/scene.h"

namespace sky {

// A display model by aircraft model id; an empty prefab for an unknown id.
using ModelPrefabs = std::function<Prefab(const std::string& modelId)>;

}  // namespace sky
