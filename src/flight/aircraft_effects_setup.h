#pragma once
// Puts the effect components on a built aircraft: engine and wind sound, one propeller animator
// per propeller, the control-surface animator, throttle-driven jet exhaust and the boost exhaust
// swap. The aircraft builder finds the parts (by their roles in the model data) and passes them
// here; call it inside the builder, after the flight model is on `root`.
#include <string>
#include <vector>

#include "flight/aeroplane_control_surface_animator.h"
#include "platform/render/texture.h"
#include "platform/scene/entity.h"

namespace sky {

struct AircraftEffectParts {
  struct Propeller {
    Entity* model = nullptr;  // the solid blades (turns about its local z)
    Entity* blur = nullptr;   // the blur disc
  };
  struct Exhaust {
    Entity* emitter = nullptr;                    // carries a ParticleEffect, set up at full throttle
    glm::vec4 minColour{1.0f, 1.0f, 1.0f, 0.0f};  // start colour at zero throttle
  };
  using SurfaceType = AeroplaneControlSurfaceAnimator::ControlSurface::Type;
  struct Surface {
    Entity* entity = nullptr;
    SurfaceType type = SurfaceType::Aileron;
    float degrees = 0.0f;  // signed turn at full input
  };

  std::string engineSound = "sounds/engine_propeller_loop.ogg";  // assets path
  std::string windSound = "sounds/wind_loop.ogg";
  std::vector<Propeller> propellers;
  int blurStages = 3;      // blur textures per propeller, lightest first
  float maxRpm = 2000.0f;  // propeller turn rate at full throttle
  std::vector<Surface> controlSurfaces;
  std::vector<Exhaust> exhausts;      // shown without boost, grow with the throttle
  std::vector<Entity*> boostEffects;  // shown while boosting
};

// Adds the components to `root` and the parts (see above). Missing sound files are logged by
// the clip loader and leave that sound silent.
void AddAircraftEffects(Entity& root, const AircraftEffectParts& parts);

// Blur disc textures made in code: `stages` round discs of streaks, each stronger than the last.
// Shared: every aircraft gets the same ones.
const std::vector<TexturePtr>& PropellerBlurTextures(int stages);

}  // namespace sky
