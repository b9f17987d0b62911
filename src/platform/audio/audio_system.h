#pragma once
// Mirrors every AudioSource onto a voice of the sound output each frame, after the cameras have
// moved: final volume (volume × distance rolloff), pitch (× Doppler), position, and play/stop
// changes. The listener is Camera::Main. Reached as runtime.Service<AudioSystem>().

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_backend.h"
#include "platform/scene/ref.h"
#include "platform/scene/runtime.h"

namespace sky {

class AudioSource;

struct AudioSystemDesc {
  bool silent = false;        // --mute and headless runs: no device is opened
  float masterVolume = 1.0f;  // 0..1
};

class AudioSystem final : public RuntimeSystem {
public:
  // Opens the default device, or the silent backend when asked or when no device opens (logged).
  static std::unique_ptr<AudioSystem> Create(Runtime& runtime, const AudioSystemDesc& desc = {});
  // Adds itself to `runtime` as a system and a service; the destructor removes both.
  AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend, float masterVolume = 1.0f);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void Render() override;
  void SceneUnloading(Scene& scene) override;

  // Scales everything the game plays (0..1).
  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume_; }
  AudioBackend& Backend() { return *backend_; }
  // The voice mirroring `source`'s clip, 0 when none (for tests reading the silent backend).
  VoiceId VoiceOf(const AudioSource& source) const;

private:
  struct Voices {
    Ref<AudioSource> source;
    VoiceId clipVoice = 0;
    AudioClipPtr clip;  // the clip clipVoice was made for
    unsigned playCount = 0;
    bool playing = false;
    std::unordered_map<unsigned, VoiceId> oneShots;  // one-shot id → voice
    glm::vec3 lastPosition{0.0f};
    bool seen = false;
  };
  void Sync(Voices& voices, AudioSource& source, const glm::vec3& listener, const glm::vec3& listenerVelocity,
            float dt);
  void Release(Voices& voices);

  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  float masterVolume_ = 1.0f;
  std::unordered_map<std::uint32_t, Voices> voices_;  // by the source's handle index
  glm::vec3 lastListener_{0.0f};
  bool haveListener_ = false;
};

}  // namespace sky
