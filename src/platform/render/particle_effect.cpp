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

void ParticleEffect::Clear() {
  particles_.clear();
  firstMove_.clear();
  TrimMoves();
}

const std::vector<Particle>& ParticleEffect::Particles() const {
  Settle();
  return particles_;
}

void ParticleEffect::Settle() const {
  const std::uint64_t movesEnd = movesBase_ + moves_.size();
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    for (std::uint64_t m = firstMove_[i]; m < movesEnd; ++m) {
      const Move& move = moves_[m - movesBase_];
      if (move.falls) p.velocity += move.gravity * move.seconds;
      p.position += p.velocity * move.seconds;
    }
    firstMove_[i] = movesEnd;
  }
  movesBase_ = movesEnd;
  moves_.clear();
}

void ParticleEffect::TrimMoves() {
  // Particles are kept in the order they were born, so the first needs the oldest move.
  const std::uint64_t needed = particles_.empty() ? movesBase_ + moves_.size() : firstMove_.front();
  const std::size_t unneeded = static_cast<std::size_t>(needed - movesBase_);
  // Erased in bulk once they are half the list, so each move is erased once on average.
  if (unneeded == 0 || unneeded * 2 < moves_.size()) return;
  moves_.erase(moves_.begin(), moves_.begin() + static_cast<std::ptrdiff_t>(unneeded));
  movesBase_ = needed;
}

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
  if (ParticleCount() >= std::max(maxParticles, 0)) return;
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
  firstMove_.push_back(movesBase_ + moves_.size());
}

void ParticleEffect::Simulate(float seconds) {
  // Most effects wait, idle, to be played (smoke of a wreck, blasts).
  if (!(seconds > 0.0f) || !IsAlive()) return;
  if (!particles_.empty()) {
    // Age and move first, so particles born this step start fresh. Most effects feel no gravity;
    // they skip turning it into the entity's space, which costs a walk up the moving entity's
    // parents.
    const bool falls = gravityModifier != 0.0f;
    glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    if (falls && simulationSpace == ParticleSpace::Local)
      gravity = GetTransform().InverseTransformDirection(gravity);
    moves_.push_back(Move{seconds, falls, gravity});
    std::size_t kept = 0;  // the living close up over the dead, keeping their order
    const std::size_t count = particles_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Particle& p = particles_[i];
      p.age += seconds;
      if (p.age >= p.lifetime) continue;
      if (kept != i) {
        particles_[kept] = p;
        firstMove_[kept] = firstMove_[i];
      }
      ++kept;
    }
    particles_.resize(kept);
    firstMove_.resize(kept);
    TrimMoves();
  }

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
