#pragma once
// What the audio system needs from a sound output: voices that play one clip each, a listener and
// a master volume. Gains and pitches arrive final (distance and Doppler already applied).
// Positions are in the game's left-handed world axes.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace sky {

using VoiceId = std::uint32_t;  // 0 is never a voice

struct VoiceParams {
  float gain = 1.0f;   // 0.. (1 is the clip as recorded)
  float pitch = 1.0f;  // playback speed
  bool loop = false;
  bool spatial = true;  // false: played unpositioned, position ignored
  glm::vec3 position{0.0f};
};

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  virtual std::string Name() const = 0;
  // True when nothing reaches a speaker (the silent backend).
  virtual bool IsSilent() const { return false; }
  // False when nothing reaches a speaker and nothing reads the voices back (headless and muted
  // runs): the audio system then sends it no voices at all.
  virtual bool IsObserved() const { return true; }

  virtual VoiceId CreateVoice(const AudioClipPtr& clip) = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;
  // Starts from `offsetSeconds` into the clip.
  virtual void Play(VoiceId voice, float offsetSeconds) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
  virtual void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) = 0;
  virtual void SetMasterGain(float gain) = 0;
  // Brings what a speaker plays down to silence without a click before everything is torn down
  // (quitting mid-sound); returns once it is silent.
  virtual void FadeToSilence() {}
};

}  // namespace sky
