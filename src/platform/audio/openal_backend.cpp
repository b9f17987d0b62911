#include "platform/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <spdlog/spdlog.h>

namespace sky {
namespace {

// The game's axes are left-handed (z forward); OpenAL's are right-handed. Mirroring z maps one
// onto the other, so left stays left.
void Mirror(const glm::vec3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

OpenAlBackend* activeBackend = nullptr;

}  // namespace

void OpenAlBackend::Activate() {
  if (activeBackend == this) return;
  alcMakeContextCurrent(context_);
  activeBackend = this;
}

bool OpenAlBackend::MakeContext(const int* attributes, std::string& error) {
  context_ = alcCreateContext(device_, attributes);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    error = "cannot create an OpenAL context";
    return false;
  }
  activeBackend = this;
  alDistanceModel(AL_NONE);
  alDopplerFactor(0.0f);
  return true;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(std::string& error) {
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
  backend->device_ = alcOpenDevice(nullptr);
  if (!backend->device_) {
    error = "no audio output device";
    return nullptr;
  }
  if (!backend->MakeContext(nullptr, error)) return nullptr;
  const ALCchar* name = alcGetString(backend->device_, ALC_DEVICE_SPECIFIER);
  backend->name_ = std::string("OpenAL: ") + (name ? name : "default");
  return backend;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate, std::string& error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL has no loopback devices (ALC_SOFT_loopback)";
    return nullptr;
  }
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopback || !formatSupported || !render) {
    error = "OpenAL loopback functions missing";
    return nullptr;
  }
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
  backend->device_ = openLoopback(nullptr);
  if (!backend->device_) {
    error = "cannot open an OpenAL loopback device";
    return nullptr;
  }
  if (!formatSupported(backend->device_, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    error = "loopback format not supported";
    return nullptr;
  }
  // The format is fixed here, when the context is made.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  if (!backend->MakeContext(attributes, error)) return nullptr;
  backend->loopback_ = true;
  backend->renderSamples_ = reinterpret_cast<void*>(render);
  backend->name_ = "OpenAL loopback";
  return backend;
}

OpenAlBackend::~OpenAlBackend() {
  if (context_) {
    Activate();
    for (auto& [voice, source] : sources_) {
      alSourceStop(source);
      alDeleteSources(1, &source);
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    activeBackend = nullptr;
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

unsigned OpenAlBackend::BufferFor(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.id;
  // Sweep buffers of clips that are gone (their address may just have been reused).
  for (auto b = buffers_.begin(); b != buffers_.end();) {
    if (b->second.clip.expired()) {
      alDeleteBuffers(1, &b->second.id);
      b = buffers_.erase(b);
    } else {
      ++b;
    }
  }
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples.data(),
               static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) spdlog::error("audio: cannot upload sound {}", clip->name);
  buffers_[clip.get()] = Buffer{id, clip};
  return id;
}

VoiceId OpenAlBackend::CreateVoice(const AudioClipPtr& clip) {
  if (!clip || clip->samples.empty()) return 0;
  Activate();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    spdlog::warn("audio: out of voices; '{}' is not played", clip->name);
    return 0;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  const VoiceId id = next_++;
  sources_[id] = source;
  return id;
}

void OpenAlBackend::DestroyVoice(VoiceId voice) {
  Activate();
  auto it = sources_.find(voice);
  if (it == sources_.end()) return;
  alSourceStop(it->second);
  alDeleteSources(1, &it->second);
  sources_.erase(it);
}

void OpenAlBackend::Play(VoiceId voice, float offsetSeconds) {
  Activate();
  auto it = sources_.find(voice);
  if (it == sources_.end()) return;
  alSourceStop(it->second);
  alSourcef(it->second, AL_SEC_OFFSET, offsetSeconds > 0.0f ? offsetSeconds : 0.0f);
  alSourcePlay(it->second);
}

void OpenAlBackend::Stop(VoiceId voice) {
  Activate();
  if (auto it = sources_.find(voice); it != sources_.end()) alSourceStop(it->second);
}

void OpenAlBackend::Update(VoiceId voice, const VoiceParams& params) {
  Activate();
  auto it = sources_.find(voice);
  if (it == sources_.end()) return;
  const ALuint source = it->second;
  alSourcef(source, AL_GAIN, params.gain > 0.0f ? params.gain : 0.0f);
  alSourcef(source, AL_PITCH, params.pitch > 0.001f ? params.pitch : 0.001f);
  alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  alSourcei(source, AL_SOURCE_RELATIVE, params.spatial ? AL_FALSE : AL_TRUE);
  ALfloat position[3] = {0.0f, 0.0f, 0.0f};
  if (params.spatial) Mirror(params.position, position);
  alSourcefv(source, AL_POSITION, position);
}

void OpenAlBackend::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
  Activate();
  ALfloat p[3];
  Mirror(position, p);
  ALfloat orientation[6];
  Mirror(forward, orientation);
  Mirror(up, orientation + 3);
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::SetMasterGain(float gain) {
  Activate();
  alListenerf(AL_GAIN, gain > 0.0f ? gain : 0.0f);
}

void OpenAlBackend::RenderFrames(float* interleaved, int frames) {
  if (!loopback_ || frames <= 0) return;
  Activate();
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(device_, interleaved, frames);
}

}  // namespace sky
