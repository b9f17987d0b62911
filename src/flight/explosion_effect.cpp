/*
 * Fills in a particle effect's settings for a single burst and leaves starting it to the caller;
 * the scale multiplies speed and size but not particle count or lifetime.
 */
#include "flight/explosion_effect.h"

namespace sky {

void SetUpExplosionBurst(ParticleEffect& blast, float scale) {
  blast.playOnCreate = false;
  blast.looping = false;
  blast.duration = 1.0f;
  blast.rateOverTime = 0.0f;
  blast.bursts = {{0.0f, 40}};
  blast.startLifetime = 1.2f;
  blast.startSpeed = 12.0f * scale;
  blast.startSize = 3.0f * scale;
  blast.endSizeFactor = 3.0f;
  blast.coneAngle = 80.0f;
  blast.simulationSpace = ParticleSpace::World;
  blast.startColor = {1.0f, 0.55f, 0.15f, 1.0f};
}

}  // namespace sky
