#pragma once
// Sound through OpenAL Soft: one AL source per voice, one AL buffer per clip. The library's own
// distance attenuation and Doppler are switched off (the game computes both). A loopback device
// renders into memory instead of a speaker, for tests.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_backend.h"

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace sky {

class OpenAlBackend final : public AudioBackend {
public:
  // The default output device; null (with `error` set) when none opens.
  static std::unique_ptr<OpenAlBackend> OpenDevice(std::string& error);
  // A device that renders stereo 32-bit float frames at `sampleRate` when asked (RenderFrames).
  static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate, std::string& error);
  ~OpenAlBackend() override;

  std::string Name() const override { return name_; }
  VoiceId CreateVoice(const AudioClipPtr& clip) override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, float offsetSeconds) override;
  void Stop(VoiceId voice) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
  void SetMasterGain(float gain) override;

  // Loopback only: mixes `frames` stereo frames into `interleaved` (2 floats a frame).
  void RenderFrames(float* interleaved, int frames);
  bool IsLoopback() const { return loopback_; }

private:
  OpenAlBackend() = default;
  bool MakeContext(const int* attributes, std::string& error);
  unsigned BufferFor(const AudioClipPtr& clip);
  // Makes this backend's context the current one (AL calls act on the current context).
  void Activate();

  struct Buffer {
    unsigned id = 0;
    std::weak_ptr<const AudioClip> clip;
  };
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool loopback_ = false;
  std::string name_;
  std::unordered_map<VoiceId, unsigned> sources_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  VoiceId next_ = 1;
  void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT
};

}  // namespace sky
