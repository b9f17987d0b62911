#pragma once
// The gameplay scene ("GamePlay"): the world, the cameras, the HUD and its panels, every learner
// and career level and the free-flight maps (switched off), the game manager and scoring, with
// every button bound to the operation it stands for. The game manager switches on the level the
// store asks for when the scene starts.

#include "platform/scene/scene.h"

namespace sky {

void BuildGameplayScene(Scene& scene);

}  // namespace sky
