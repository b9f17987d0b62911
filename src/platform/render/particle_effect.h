#pragma once
// Billboard particles: emitted from a cone along the entity's forward axis, moved and aged on game
// time (they freeze at time scale 0 and while the entity is inactive), drawn by the renderer as
// camera-facing squares. Changing the start settings affects particles emitted from then on.

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace sky {

enum class ParticleSpace {
  Local,  // particles move with the entity
  World,  // particles stay where they were emitted
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
};

struct Particle {
  glm::vec3 position{0.0f};  // in the simulation space
  glm::vec3 velocity{0.0f};  // metres per second
  float age = 0.0f;          // seconds
  float lifetime = 1.0f;     // seconds
  float startSize = 1.0f;    // metres
  glm::vec4 startColor{1.0f};
};

class ParticleEffect : public Component {
public:
  // Main settings.
  float duration = 5.0f;       // seconds of one emission cycle
  bool looping = true;         // false: stops emitting after one cycle
  float startLifetime = 2.0f;  // seconds
  float startSpeed = 5.0f;     // metres per second along the emission direction
  float startSize = 1.0f;      // metres
  glm::vec4 startColor{1.0f};
  float gravityModifier = 0.0f;  // times 9.81 m/s² downwards
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  bool playOnCreate = true;
  // Emission.
  float rateOverTime = 10.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  // Shape: a cone around the forward axis.
  float coneAngle = 15.0f;  // degrees from the axis
  float coneRadius = 0.1f;  // metres, radius of the emitting disc
  // Over each particle's life, size and colour go from 1× to these factors.
  float endSizeFactor = 1.0f;
  glm::vec4 endColorFactor{1.0f, 1.0f, 1.0f, 0.0f};
  // How the particles are drawn (main texture, blend, colour tinting every particle); null: soft
  // round additive dots.
  MaterialPtr material;

  // Starts (or restarts) the emission cycle.
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  // Removes every live particle (emission continues if playing).
  void Clear();
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  bool IsEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // The live particles in the order they were born, moved up to now.
  const std::vector<Particle>& Particles() const;
  // A particle's current size and colour.
  float SizeOf(const Particle& p) const;
  glm::vec4 ColorOf(const Particle& p) const;

  // Advances the effect by `seconds` (OnFrame passes the frame's game time).
  void Simulate(float seconds);

  void OnCreate() override;
  void OnFrame() override;

private:
  // One step's motion, for the particles alive before it.
  struct Move {
    float seconds = 0.0f;
    bool falls = false;
    glm::vec3 gravity{0.0f};  // in the simulation space
  };
  void SpawnOne();
  // Moves every particle through the moves it has not had.
  void Settle() const;
  // Forgets the moves no live particle still needs.
  void TrimMoves();

  // Only drawing reads where particles are, so each step ages them (which decides when they die)
  // but keeps their motion in `moves_` until Particles() is read: a run that draws nothing never
  // moves them. Applied per particle in step order, the moves give the same values to the bit.
  mutable std::vector<Particle> particles_;
  mutable std::vector<std::uint64_t> firstMove_;  // per particle: the first move it has not had
  mutable std::vector<Move> moves_;               // moves_[i] is move number movesBase_ + i
  mutable std::uint64_t movesBase_ = 0;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float emitCarry_ = 0.0f;
  std::size_t nextBurst_ = 0;
  std::minstd_rand random_{12345};
};

}  // namespace sky
