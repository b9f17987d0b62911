#pragma once
// The audio output of headless and muted runs. Read back (the default), it keeps every voice's
// state, so tests can read what a speaker would have been asked to play; a run nobody reads builds
// it unread, and the audio system then sends it nothing.

#include <unordered_map>

#include "platform/audio/audio_backend.h"

namespace sky {

struct SilentAudioBackendDesc {
  bool readBack = true;  // false: nobody reads the voices, so none are sent
};

class SilentAudioBackend final : public AudioBackend {
public:
  explicit SilentAudioBackend(const SilentAudioBackendDesc& desc = {}) : readBack_(desc.readBack) {}
  struct VoiceState {
    AudioClipPtr clip;
    VoiceParams params;
    bool playing = false;
    float startOffset = 0.0f;
    int plays = 0;  // how many times Play was called
  };

  std::string Name() const override { return "silent"; }
  bool IsSilent() const override { return true; }
  bool IsObserved() const override { return readBack_; }
  VoiceId CreateVoice(const AudioClipPtr& clip) override;
  void DestroyVoice(VoiceId voice) override { voices_.erase(voice); }
  void Play(VoiceId voice, float offsetSeconds) override;
  void Stop(VoiceId voice) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
  void SetMasterGain(float gain) override { masterGain_ = gain; }

  // Null when the voice does not exist.
  const VoiceState* Voice(VoiceId voice) const;
  std::size_t VoiceCount() const { return voices_.size(); }
  float MasterGain() const { return masterGain_; }
  const glm::vec3& ListenerPosition() const { return listenerPosition_; }

private:
  bool readBack_ = true;
  std::unordered_map<VoiceId, VoiceState> voices_;
  VoiceId next_ = 1;
  float masterGain_ = 1.0f;
  glm::vec3 listenerPosition_{0.0f};
};

}  // namespace sky
