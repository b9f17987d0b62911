#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/scene/entity.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace sky {

void ParticleEffect::OnCreate() {
  if (playOnCreate) Play();
}

void ParticleEffect::OnFrame() { Simulate(GetTime().DeltaTime()); }

void ParticleEffect::Play() {
  emitting_ = true;
  cycleTime_ = 0.0f;
  emitCarry_ = 0.0f;
  nextBurst_ = 0;
  std::sort(bursts.begin(), bursts.end(),
            [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleEffect::Stop() { emitting_ = false; }

void ParticleEffect::Clear() { particles_.clear(); }

void ParticleEffect::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

float ParticleEffect::SizeOf(const Particle& p) const {
  const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return p.startSize * glm::mix(1.0f, endSizeFactor, t);
}

glm::vec4 ParticleEffect::ColorOf(const Particle& p) const {
  const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return p.startColor * glm::mix(glm::vec4(1.0f), endColorFactor, t);
}

void ParticleEffect::SpawnOne() {
  if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
  // Zero lifetime (an idle jet) emits nothing visible; skip it rather than flash for one frame.
  if (!(startLifetime > 0.0f)) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float spin = unit(random_) * glm::two_pi<float>();
  const float radial = std::sqrt(unit(random_));
  const float tilt = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f)) * radial;
  const glm::vec3 localDirection(std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin),
                                 std::cos(tilt));
  const glm::vec3 localOffset(std::cos(spin) * coneRadius * radial, std::sin(spin) * coneRadius * radial,
                              0.0f);

  Particle p;
  p.lifetime = startLifetime;
  p.startSize = startSize;
  p.startColor = startColor;
  if (simulationSpace == ParticleSpace::World) {
    const Transform& transform = GetTransform();
    p.position = transform.TransformPoint(localOffset);
    p.velocity = transform.TransformDirection(localDirection) * startSpeed;
  } else {
    p.position = localOffset;
    p.velocity = localDirection * startSpeed;
  }
  particles_.push_back(p);
}

void ParticleEffect::Simulate(float seconds) {
  if (!(seconds > 0.0f)) return;
  // Age and move first, so particles born this step start fresh. Most effects feel no gravity; they
  // skip turning it into the entity's space, which costs a walk up the moving entity's parents.
  const bool falls = gravityModifier != 0.0f;
  glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
  if (falls && simulationSpace == ParticleSpace::Local)
    gravity = GetTransform().InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.age += seconds;
    if (falls) p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  float remaining = seconds;
  const float cycle = std::max(duration, 0.001f);
  while (remaining > 0.0f && emitting_) {
    const float step = std::min(remaining, cycle - cycleTime_);
    const float stepEnd = cycleTime_ + step;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time < stepEnd + 1e-6f) {
      Emit(bursts[nextBurst_].count);
      ++nextBurst_;
    }
    emitCarry_ += std::max(rateOverTime, 0.0f) * step;
    const int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    Emit(whole);
    cycleTime_ = stepEnd;
    remaining -= step;
    if (cycleTime_ >= cycle - 1e-6f) {
      if (looping) {
        cycleTime_ = 0.0f;
        nextBurst_ = 0;
      } else {
        emitting_ = false;
      }
    }
  }
}

}  // namespace sky
