/*
 * Wires sound, propeller, control surface and exhaust components onto an aircraft root from a list
 * of parts, and draws the propeller blur textures in code. Null entries in the part lists are
 * skipped, so a model lacking some parts still gets the rest. The textures are made on first
 * request for a given stage count and then kept for later aircraft.
 */
#include "flight/aircraft_effects_setup.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "flight/aeroplane_audio.h"
#include "flight/aeroplane_propeller_animator.h"
#include "flight/boost_particles.h"
#include "flight/jet_particle_effect.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/particle_effect.h"

namespace sky {

namespace {

TexturePtr MakeBlurDisc(int stage, int stages) {
  constexpr int kSize = 64;
  constexpr float kPi = 3.14159265f;
  // Of 3 stages, stage 0 gets strength 1/3 and stage 2 gets 1.
  const float strength = static_cast<float>(stage + 1) / static_cast<float>(std::max(stages, 1));
  std::vector<std::uint8_t> rgba(kSize * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f;
      const float dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Pixels outside the circle keep the zero alpha the buffer was filled with, which makes the
      // square texture look round.
      if (r > 1.0f) continue;
      // Two blades smeared round the disc: darker streaks where the blades spend longest.
      const float streak = 0.6f + 0.4f * std::cos(2.0f * std::atan2(dy, dx) + r * kPi * (1.0f - strength));
      // At full strength and streak the alpha falls from nearly 255 at the middle to about 127 at
      // the rim.
      const float alpha = std::clamp(strength * streak * (1.0f - 0.5f * r), 0.0f, 1.0f);
      std::uint8_t* p = &rgba[(y * kSize + x) * 4];
      p[0] = p[1] = p[2] = 40;
      p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
    }
  }
  return Texture::FromPixels(kSize, kSize, std::move(rgba), "propeller_blur_" + std::to_string(stage));
}

}  // namespace

const std::vector<TexturePtr>& PropellerBlurTextures(int stages) {
  static std::mutex mutex;
  static std::map<int, std::vector<TexturePtr>> made;
  std::lock_guard lock(mutex);
  // Map entries do not move when others are added, so the returned reference stays valid after the
  // lock is released. A count of zero or less yields an empty list, which the animator treats as
  // no blur.
  std::vector<TexturePtr>& textures = made[stages];
  if (textures.empty()) {
    for (int i = 0; i < stages; ++i) textures.push_back(MakeBlurDisc(i, stages));
  }
  return textures;
}

void AddAircraftEffects(Entity& root, const AircraftEffectParts& parts) {
  auto& audio = root.AddComponent<AeroplaneAudio>();
  audio.m_EngineSound = AudioClip::TryLoad(parts.engineSound);
  audio.m_WindSound = AudioClip::TryLoad(parts.windSound);

  for (const AircraftEffectParts::Propeller& propeller : parts.propellers) {
    if (!propeller.model) continue;
    auto& animator = root.AddComponent<AeroplanePropellerAnimator>();
    animator.m_PropellorModel = propeller.model;
    animator.m_PropellorBlur = propeller.blur;
    animator.m_MaxRpm = parts.maxRpm;
    animator.m_PropellorBlurTextures = PropellerBlurTextures(parts.blurStages);
    // The animator only switches the disc's renderer, so the object itself must be active for the
    // blur to appear.
    if (propeller.blur) propeller.blur->SetActive(true);
  }

  if (!parts.controlSurfaces.empty()) {
    auto& surfaces = root.AddComponent<AeroplaneControlSurfaceAnimator>();
    for (const AircraftEffectParts::Surface& s : parts.controlSurfaces) {
      if (s.entity)
        surfaces.m_ControlSurfaces.push_back({.transform = s.entity, .amount = s.degrees, .type = s.type});
    }
  }

  auto& boost = root.AddComponent<BoostParticles>();
  for (const AircraftEffectParts::Exhaust& exhaust : parts.exhausts) {
    if (!exhaust.emitter) continue;
    boost.SimpleParticlesObjs.emplace_back(exhaust.emitter);
    // An emitter without a particle effect still takes part in the boost swap; it just gets no
    // throttle-driven exhaust.
    if (exhaust.emitter->GetComponent<ParticleEffect>())
      exhaust.emitter->AddComponent<JetParticleEffect>().minColour = exhaust.minColour;
  }
  for (Entity* effect : parts.boostEffects) {
    if (effect) boost.BoostParticlesObjs.emplace_back(effect);
  }
}

}  // namespace sky
