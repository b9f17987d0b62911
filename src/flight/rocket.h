#pragma once
// An unguided rocket: flies straight on from where it was launched, trailing smoke and hissing,
// and explodes (fireball and bang) at the first solid it would pass through or at the end of its
// range. It harms nothing: it has no collider, so no trigger (a ring, a finish) ever sees it, and its
// ray skips trigger volumes and the "ignore ray casts" layer the aircraft fly on. Moves on game time,
// so it freezes with the game.
#include <glm/glm.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sky {

class Scene;

struct RocketTuning {
  float reloadSeconds = 0.5f;  // game seconds between launches while the control is held
  float speed = 100.0f;        // m/s, added to the launching aircraft's velocity
  float range = 900.0f;        // metres flown before it explodes in the air
  AudioClipPtr flightSound;    // looped while it flies
  AudioClipPtr explosionSound;
};

class Rocket : public Component {
public:
  static constexpr float kTrailSeconds = 2.5f;  // a smoke puff's life
  static constexpr float kBangSeconds = 4.0f;   // the explosion object's life

  glm::vec3 velocity{0.0f};  // world, m/s
  float range = 900.0f;
  AudioClipPtr explosionSound;

  // A rocket at `position` facing `forward` (unit), built at the scene's root.
  static Rocket& Launch(Scene& scene, const glm::vec3& position, const glm::vec3& forward,
                        const glm::vec3& velocity, const RocketTuning& tuning);

  bool Exploded() const { return exploded_; }
  const glm::vec3& ExplodedAt() const { return explodedAt_; }
  float Travelled() const { return travelled_; }
  // The explosion this rocket made; empty before it explodes and after the explosion is gone.
  Entity* Explosion() const { return explosion_.Get(); }

  // Explodes at `at` now; the smoke already trailed stays to fade.
  void Explode(const glm::vec3& at);

  void OnFrame() override;

private:
  Ref<Entity> body_;
  Ref<ParticleEffect> trail_;
  Ref<ParticleEffect> flame_;
  Ref<AudioSource> hiss_;
  Ref<Entity> explosion_;
  bool exploded_ = false;
  glm::vec3 explodedAt_{0.0f};
  float travelled_ = 0.0f;
};

}  // namespace sky
