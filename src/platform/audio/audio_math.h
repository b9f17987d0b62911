#pragma once
// How distance and motion change a 3D sound. Computed by the game rather than the audio library,
// so every backend (and the silent one that tests read) hears the same thing.

#include <glm/glm.hpp>

namespace sky {

enum class AudioRolloff {
  Logarithmic,  // full volume up to minDistance, then minDistance / distance, held at maxDistance
  Linear,       // full volume up to minDistance, falling linearly to silence at maxDistance
};

inline constexpr float kSpeedOfSound = 343.0f;  // metres per second

// Volume factor 0..1 for a sound `distance` metres away.
float DistanceGain(float distance, float minDistance, float maxDistance, AudioRolloff rolloff);

// Pitch factor of the Doppler effect: > 1 while source and listener close in. `dopplerLevel` 0
// turns it off; relative speeds are held below half the speed of sound so a jump of the camera
// cannot produce a wild pitch for a frame.
float DopplerFactor(const glm::vec3& sourcePosition, const glm::vec3& sourceVelocity,
                    const glm::vec3& listenerPosition, const glm::vec3& listenerVelocity, float dopplerLevel);

}  // namespace sky
