#pragma once
// The confetti burst of the menu (an aircraft bought in the hangar) and of the flight (a
// five-star result): a layer of falling paper pieces drawn over every panel, and particles in
// front of the scene's camera. Both are built switched off; the Confetti component shows them.

#include "fx/confetti.h"
#include "platform/scene/scene.h"

namespace sky {

struct ConfettiDesc {
  int sortOrder = 75;           // interface layer of the paper pieces: over dialogs, under banners
  int pieces = 48;              // paper pieces on the layer
  float cameraDistance = 6.0f;  // metres in front of the camera where the particles fall
};

// `camera`: the entity of the scene's rendering camera; without one only the layer shows.
Confetti& BuildConfetti(Scene& scene, Entity* camera, const ConfettiDesc& desc = {});

}  // namespace sky
