#pragma once
// Sound through OpenAL Soft: one AL source per voice, one AL buffer per clip, except long clips
// (music), which a voice streams through a few small buffers refilled on each Update. The library's own
// distance attenuation and Doppler are switched off (the game computes both). A loopback device
// renders into memory instead of a speaker, for tests.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_stream.h"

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
  void FadeToSilence() override;

  // Loopback only: mixes `frames` stereo frames into `interleaved` (2 floats a frame).
  void RenderFrames(float* interleaved, int frames);
  bool IsLoopback() const { return loopback_; }

private:
  OpenAlBackend() = default;
  bool MakeContext(const int* attributes, std::string& error);
  unsigned BufferFor(const AudioClipPtr& clip);
  struct Voice {
    unsigned source = 0;
    std::unique_ptr<AudioStream> stream;  // streamed clips only
    std::array<unsigned, 4> buffers{};    // a streamed voice's queue
    bool loop = false;
    bool streaming = false;  // between Play and the stream's end or Stop
  };
  // Half a second a buffer, four queued: two seconds of music survive a slow frame.
  static constexpr double kStreamBufferSeconds = 0.5;
  void Release(Voice& voice);
  // Decodes the next piece of a streamed voice into `buffer` and queues it; false at the end.
  bool Refill(Voice& voice, unsigned buffer);
  // Refills the buffers a streamed voice has played.
  void Pump(Voice& voice);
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
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<std::int16_t> streamScratch_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  VoiceId next_ = 1;
  void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT
};

}  // namespace sky
