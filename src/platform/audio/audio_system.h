#pragma once
// Mirrors every AudioSource onto a voice of the sound output each frame, after the cameras have
// moved: final volume (volume × distance rolloff), pitch (× Doppler), position, and play/stop
// changes. The listener is Camera::Main. Reached as runtime.Service<AudioSystem>(). With a backend
// that is not observed (a silent run) it mirrors nothing: no one could hear or read the voices.
// Every sound is on a bus with its own gain. Nothing starts or ends with a jump: a looping clip
// fades in when it starts, and any clip that stops (stop, disable, destroy, scene change) fades out
// over kFadeSeconds. A one-shot whose player goes away (a click on a button that loads a scene)
// plays to its end.

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_bus.h"
#include "platform/scene/ref.h"
#include "platform/scene/runtime.h"

namespace sky {

class AudioSource;

struct AudioSystemDesc {
  bool silent = false;        // --mute and headless runs: no device is opened, no voice is made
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

  static constexpr float kFadeSeconds = 0.05f;  // longer than a device mixing period

  // Scales everything the game plays (0..1).
  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume_; }
  // Scales one bus (0..1); its sounds follow within a frame.
  void SetBusGain(AudioBus bus, float gain);
  float BusGain(AudioBus bus) const { return busGains_[static_cast<int>(bus)]; }
  AudioBackend& Backend() { return *backend_; }
  // The voice mirroring `source`'s clip, 0 when none (for tests reading the silent backend;
  // always 0 when the backend is not observed, as no voice is made).
  VoiceId VoiceOf(const AudioSource& source) const;

private:
  struct Voices {
    Ref<AudioSource> source;
    VoiceId clipVoice = 0;
    AudioClipPtr clip;  // the clip clipVoice was made for
    unsigned playCount = 0;
    bool playing = false;
    VoiceParams clipParams;  // as last sent
    struct Shot {
      VoiceId voice = 0;
      VoiceParams params;
      float secondsLeft = 0.0f;
    };
    std::unordered_map<unsigned, Shot> oneShots;  // by one-shot id
    glm::vec3 lastPosition{0.0f};
    bool seen = false;
  };
  // A voice left to end on its own: fading to silence, or a one-shot playing out.
  struct Ending {
    VoiceId voice = 0;
    VoiceParams params;
    float secondsLeft = 0.0f;
  };
  void Sync(Voices& voices, AudioSource& source, const glm::vec3& listener, const glm::vec3& listenerVelocity,
            float dt);
  // Hands every voice of `voices` to the endings: the clip fades out, the one-shots play out.
  void Release(Voices& voices);
  void FadeOut(VoiceId voice, const VoiceParams& params);
  void AdvanceEndings(float dt);

  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  float masterVolume_ = 1.0f;
  std::array<float, kAudioBusCount> busGains_ = kDefaultBusGains;
  std::vector<Ending> endings_;
  std::unordered_map<std::uint32_t, Voices> voices_;  // by the source's handle index
  glm::vec3 lastListener_{0.0f};
  bool haveListener_ = false;
};

}  // namespace sky
