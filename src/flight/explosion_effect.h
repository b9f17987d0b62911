#pragma once
// The fireball burst every explosion in the game uses: one burst of hot sparks that grow and fade
// in about a second, left where they were thrown. `scale` sizes it (1: an aircraft's explosion).
#include "platform/render/particle_effect.h"

namespace sky {

void SetUpExplosionBurst(ParticleEffect& blast, float scale = 1.0f);

}  // namespace sky
