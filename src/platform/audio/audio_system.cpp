#include "platform/audio/audio_system.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <unordered_set>

#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/render/camera.h"

namespace sky {

std::unique_ptr<AudioSystem> AudioSystem::Create(Runtime& runtime, const AudioSystemDesc& desc) {
  std::unique_ptr<AudioBackend> backend;
  if (!desc.silent) {
    std::string error;
    backend = OpenAlBackend::OpenDevice(error);
    if (!backend) spdlog::warn("audio: {}; playing silently", error);
  }
  if (!backend) backend = std::make_unique<SilentAudioBackend>();
  spdlog::info("audio: {}", backend->Name());
  return std::make_unique<AudioSystem>(runtime, std::move(backend), desc.masterVolume);
}

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend, float masterVolume)
    : runtime_(runtime), backend_(std::move(backend)) {
  SetMasterVolume(masterVolume);
  runtime_.AddSystem(*this);
  runtime_.SetService<AudioSystem>(this);
}

AudioSystem::~AudioSystem() {
  runtime_.RemoveSystem(*this);
  if (runtime_.Service<AudioSystem>() == this) runtime_.SetService<AudioSystem>(nullptr);
  for (auto& [key, voices] : voices_) Release(voices);
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterGain(masterVolume_);
}

VoiceId AudioSystem::VoiceOf(const AudioSource& source) const {
  auto it = voices_.find(source.Handle().index);
  return it != voices_.end() && it->second.source.Get() == &source ? it->second.clipVoice : 0;
}

void AudioSystem::Release(Voices& voices) {
  if (voices.clipVoice) backend_->DestroyVoice(voices.clipVoice);
  for (auto& [id, voice] : voices.oneShots) backend_->DestroyVoice(voice);
  voices.clipVoice = 0;
  voices.oneShots.clear();
  voices.playing = false;
}

void AudioSystem::SceneUnloading(Scene& scene) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    AudioSource* source = it->second.source.Get();
    if (!source || &source->GetEntity().GetScene() == &scene) {
      Release(it->second);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioSystem::Render() {
  const float dt = runtime_.GetTime().UnscaledDeltaTime();
  glm::vec3 listener(0.0f), forward(0, 0, 1), up(0, 1, 0);
  if (Camera* camera = Camera::Main(runtime_)) {
    const Transform& transform = camera->GetTransform();
    listener = transform.Position();
    forward = transform.Forward();
    up = transform.Up();
  }
  const glm::vec3 listenerVelocity =
      haveListener_ && dt > 0.0f ? (listener - lastListener_) / dt : glm::vec3(0.0f);
  lastListener_ = listener;
  haveListener_ = true;
  backend_->SetListener(listener, forward, up);

  for (auto& [key, voices] : voices_) voices.seen = false;
  for (AudioSource* source : runtime_.FindAll<AudioSource>()) {
    if (!source->IsActiveAndEnabled()) continue;
    Voices& voices = voices_[source->Handle().index];
    if (voices.source.Get() != source) {
      // A handle slot reused by a new source: drop what belonged to the old one.
      Release(voices);
      voices = Voices{};
      voices.source = source;
      voices.lastPosition = source->GetTransform().Position();
    }
    Sync(voices, *source, listener, listenerVelocity, dt);
    voices.seen = true;
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.seen) {
      Release(it->second);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioSystem::Sync(Voices& voices, AudioSource& source, const glm::vec3& listener,
                       const glm::vec3& listenerVelocity, float dt) {
  const glm::vec3 position = source.GetTransform().Position();
  const glm::vec3 velocity = dt > 0.0f ? (position - voices.lastPosition) / dt : glm::vec3(0.0f);
  voices.lastPosition = position;

  VoiceParams params;
  params.spatial = source.spatial;
  params.position = position;
  params.loop = source.loop;
  const float distanceGain = source.spatial
                                 ? DistanceGain(glm::length(position - listener), source.minDistance,
                                                source.maxDistance, source.rolloff)
                                 : 1.0f;
  const float doppler =
      source.spatial ? DopplerFactor(position, velocity, listener, listenerVelocity, source.dopplerLevel)
                     : 1.0f;
  params.gain = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f) * distanceGain;
  params.pitch = std::max(source.pitch, 0.0f) * doppler;

  if (source.IsPlaying()) {
    if (voices.clipVoice && voices.clip != source.clip) {
      backend_->DestroyVoice(voices.clipVoice);
      voices.clipVoice = 0;
      voices.playing = false;
    }
    if (!voices.clipVoice) {
      voices.clipVoice = backend_->CreateVoice(source.clip);
      voices.clip = source.clip;
      voices.playing = false;
    }
    backend_->Update(voices.clipVoice, params);
    if (!voices.playing || voices.playCount != source.PlayCount()) {
      backend_->Play(voices.clipVoice, static_cast<float>(source.Time()));
    }
    voices.playing = true;
  } else if (voices.playing) {
    backend_->Stop(voices.clipVoice);
    voices.playing = false;
  }
  voices.playCount = source.PlayCount();

  std::unordered_set<unsigned> live;
  for (const AudioSource::OneShot& shot : source.OneShots()) {
    live.insert(shot.id);
    VoiceParams shotParams = params;
    shotParams.loop = false;
    shotParams.gain = params.gain * std::max(shot.volumeScale, 0.0f);
    auto [it, inserted] = voices.oneShots.try_emplace(shot.id, 0);
    if (inserted) it->second = backend_->CreateVoice(shot.clip);
    backend_->Update(it->second, shotParams);
    if (inserted) backend_->Play(it->second, static_cast<float>(shot.time));
  }
  for (auto it = voices.oneShots.begin(); it != voices.oneShots.end();) {
    if (!live.count(it->first)) {
      backend_->DestroyVoice(it->second);
      it = voices.oneShots.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sky
