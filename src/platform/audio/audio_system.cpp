/*
 * Mirrors the playback state of audio sources into backend voices on each Render. Render places
 * the listener, moves on the voices that are ending, then has Sync start, update or retire the
 * voices of each active source. Records in voices_ are keyed by handle slot. A voice that fades
 * out or plays on without its source passes from its record to endings_, which then owns it until
 * AdvanceEndings or the destructor destroys it. Sources are only read, never steered.
 */
#include "platform/audio/audio_system.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/render/camera.h"

namespace sky {

// A device that cannot be opened is not an error for the caller: the reason is logged and the
// silent backend takes its place, so the system always has a backend.
std::unique_ptr<AudioSystem> AudioSystem::Create(Runtime& runtime, const AudioSystemDesc& desc) {
  std::unique_ptr<AudioBackend> backend;
  if (!desc.silent) {
    std::string error;
    backend = OpenAlBackend::OpenDevice(error);
    if (!backend) spdlog::warn("audio: {}; playing silently", error);
  }
  // Nothing of a silent run is heard, and only tests (which build their own backend) read voices.
  if (!backend) backend = std::make_unique<SilentAudioBackend>(SilentAudioBackendDesc{.readBack = false});
  spdlog::info("audio: {}", backend->Name());
  return std::make_unique<AudioSystem>(runtime, std::move(backend), desc.masterVolume);
}

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend, float masterVolume)
    : runtime_(runtime), backend_(std::move(backend)) {
  SetMasterVolume(masterVolume);
  runtime_.AddSystem(*this);
  runtime_.SetService<AudioSystem>(this);
}

// Unregisters first, so the runtime no longer reaches a system that is being torn down. The
// service is cleared only if it is still this one, as another may have replaced it. The fade must
// come before any voice is destroyed, and the loop over endings_ must come last, because Release
// adds to it.
AudioSystem::~AudioSystem() {
  runtime_.RemoveSystem(*this);
  if (runtime_.Service<AudioSystem>() == this) runtime_.SetService<AudioSystem>(nullptr);
  backend_->FadeToSilence();
  for (auto& [key, voices] : voices_) Release(voices);
  for (const Ending& ending : endings_) backend_->DestroyVoice(ending.voice);
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterGain(masterVolume_);
}

VoiceId AudioSystem::VoiceOf(const AudioSource& source) const {
  // The slot index alone is not enough, since a new source can reuse it; the record must also
  // still point at this very source.
  auto it = voices_.find(source.Handle().index);
  return it != voices_.end() && it->second.source.Get() == &source ? it->second.clipVoice : 0;
}

void AudioSystem::SetBusGain(AudioBus bus, float gain) {
  busGains_[static_cast<int>(bus)] = std::clamp(gain, 0.0f, 1.0f);
}

// Sets the gain to zero and keeps the voice for kFadeSeconds more, so it is not cut off at once.
// Ownership moves to endings_: the caller must forget the id, or the voice would be destroyed
// twice.
void AudioSystem::FadeOut(VoiceId voice, const VoiceParams& params) {
  if (!voice) return;
  VoiceParams silent = params;
  silent.gain = 0.0f;
  backend_->Update(voice, silent);
  endings_.push_back(Ending{voice, silent, kFadeSeconds});
}

// Gives up all voices of a record and leaves it empty, ready to be erased or reused. The endings
// hold copies of the parameters, so they do not need the source any more.
void AudioSystem::Release(Voices& voices) {
  if (voices.clipVoice && voices.playing) {
    FadeOut(voices.clipVoice, voices.clipParams);
  } else if (voices.clipVoice) {
    backend_->DestroyVoice(voices.clipVoice);
  }
  for (auto& [id, shot] : voices.oneShots) {
    // 2D one-shots (clicks, lines) are heard to their end; a sound in the world fades with it.
    if (shot.params.spatial) {
      FadeOut(shot.voice, shot.params);
    } else {
      endings_.push_back(Ending{shot.voice, shot.params, shot.secondsLeft});
    }
  }
  voices.clipVoice = 0;
  voices.oneShots.clear();
  voices.playing = false;
}

// Ending voices keep the position, pitch and gain they left with. One is destroyed in the first
// call that brings its time to zero or below, after a last update.
void AudioSystem::AdvanceEndings(float dt) {
  for (Ending& ending : endings_) {
    backend_->Update(ending.voice, ending.params);  // keeps a streamed voice fed while it ends
    ending.secondsLeft -= dt;
  }
  std::erase_if(endings_, [&](const Ending& ending) {
    if (ending.secondsLeft > 0.0f) return false;
    backend_->DestroyVoice(ending.voice);
    return true;
  });
}

// Lets go of the scene's voices while its sources can still be asked for their scene; records
// whose source is already gone are released as well. 2D one-shots play on through endings_, so a
// click can outlast the scene it came from.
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
  // Sources keep their own playback state; voices only mirror it for someone to hear or read.
  if (!backend_->IsObserved()) return;
  const float dt = runtime_.GetTime().UnscaledDeltaTime();
  // Without a main camera the listener sits at the origin, looking along +z.
  glm::vec3 listener(0.0f), forward(0, 0, 1), up(0, 1, 0);
  if (Camera* camera = Camera::Main(runtime_)) {
    const Transform& transform = camera->GetTransform();
    listener = transform.Position();
    forward = transform.Forward();
    up = transform.Up();
  }
  // Velocity comes from the movement since the last frame. The first frame has no earlier position
  // and a zero dt cannot be divided by, so both count as standing still.
  const glm::vec3 listenerVelocity =
      haveListener_ && dt > 0.0f ? (listener - lastListener_) / dt : glm::vec3(0.0f);
  lastListener_ = listener;
  haveListener_ = true;
  backend_->SetListener(listener, forward, up);
  // Runs before the sources are synced, so a fade begun in this frame keeps its full time until
  // the next one.
  AdvanceEndings(dt);

  // Marks every record unseen; the loop over active sources marks those still in use, and the
  // sweep at the end releases the rest, such as those of disabled or destroyed sources.
  for (auto& [key, voices] : voices_) voices.seen = false;
  runtime_.ForEachActive<AudioSource>([&](AudioSource& source) {
    if (!source.IsActiveAndEnabled()) return;
    Voices& voices = voices_[source.Handle().index];
    if (voices.source.Get() != &source) {
      // A handle slot reused by a new source: drop what belonged to the old one.
      Release(voices);
      voices = Voices{};
      voices.source = &source;
      // Starting from the current position gives a first velocity of zero; starting from the
      // origin would look like a huge jump and bend the pitch.
      voices.lastPosition = source.GetTransform().Position();
    }
    Sync(voices, source, listener, listenerVelocity, dt);
    voices.seen = true;
  });
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.seen) {
      Release(it->second);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

// Brings one source's voices in line with its state: works out the shared parameters, retires a
// clip voice that no longer fits, starts or updates the current one, then does the same for the
// one-shots by id.
void AudioSystem::Sync(Voices& voices, AudioSource& source, const glm::vec3& listener,
                       const glm::vec3& listenerVelocity, float dt) {
  const glm::vec3 position = source.GetTransform().Position();
  const glm::vec3 velocity = dt > 0.0f ? (position - voices.lastPosition) / dt : glm::vec3(0.0f);
  voices.lastPosition = position;
  // Nothing plays and nothing was playing: no voice to start, update or end. The position above
  // is still kept, for the Doppler shift of the frame it starts.
  if (!voices.playing && !source.IsPlaying() && voices.oneShots.empty() && source.OneShots().empty()) {
    voices.playCount = source.PlayCount();
    return;
  }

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
  // Kept apart from the bus gain because a one-shot may play on another bus than its source.
  const float unbussed = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f) * distanceGain;
  params.gain = unbussed * BusGain(source.bus);
  params.pitch = std::max(source.pitch, 0.0f) * doppler;

  // A source restarted between two frames is playing in both, so only the changed play count shows
  // it.
  const bool restarted = voices.playing && voices.playCount != source.PlayCount();
  if (voices.playing && (!source.IsPlaying() || restarted || voices.clip != source.clip)) {
    // Uses the parameters last sent, so the old voice fades where it was heard.
    FadeOut(voices.clipVoice, voices.clipParams);  // a restart fades the old voice under the new
    voices.clipVoice = 0;
    voices.playing = false;
  }
  if (source.IsPlaying()) {
    if (voices.clipVoice && voices.clip != source.clip) {
      backend_->DestroyVoice(voices.clipVoice);
      voices.clipVoice = 0;
    }
    if (!voices.clipVoice) {
      voices.clipVoice = backend_->CreateVoice(source.clip);
      voices.clip = source.clip;
    }
    if (!voices.playing) {
      // A loop starts from silence and reaches its gain over the next frame; a one-off clip
      // starts at full gain, so its attack is heard.
      VoiceParams start = params;
      if (source.loop) start.gain = 0.0f;
      backend_->Update(voices.clipVoice, start);
      // Starts at the source's own position, so a voice made in the middle of playback joins at
      // the right place.
      backend_->Play(voices.clipVoice, static_cast<float>(source.Time()));
      voices.playing = true;
      voices.clipParams = start;
    } else {
      backend_->Update(voices.clipVoice, params);
      voices.clipParams = params;
    }
  }
  voices.playCount = source.PlayCount();

  for (const AudioSource::OneShot& shot : source.OneShots()) {
    VoiceParams shotParams = params;
    shotParams.loop = false;
    // A negative scale counts as 0, while one above 1 may make the one-shot louder than its
    // source.
    shotParams.gain = unbussed * BusGain(shot.bus) * std::max(shot.volumeScale, 0.0f);
    auto [it, inserted] = voices.oneShots.try_emplace(shot.id);
    Voices::Shot& voice = it->second;
    if (inserted) voice.voice = backend_->CreateVoice(shot.clip);
    backend_->Update(voice.voice, shotParams);
    if (inserted) backend_->Play(voice.voice, static_cast<float>(shot.time));
    voice.params = shotParams;
    // Time left at the current speed, which Release uses to let a 2D one-shot finish: a 2 s clip
    // at 0.5 s with pitch 1.5 has 1 s left. The 0.01 floor avoids dividing by zero when the pitch
    // is 0.
    voice.secondsLeft =
        static_cast<float>((shot.clip->LengthSeconds() - shot.time) / std::max(shotParams.pitch, 0.01f));
  }
  // The source drops a one-shot from its list when it ends or is stopped, so an id missing there
  // means its voice has to go.
  const auto live = [&](unsigned id) {
    return std::ranges::any_of(source.OneShots(),
                               [&](const AudioSource::OneShot& shot) { return shot.id == id; });
  };
  for (auto it = voices.oneShots.begin(); it != voices.oneShots.end();) {
    if (!live(it->first)) {
      // Played to its end, or stopped with its player: fade rather than cut.
      FadeOut(it->second.voice, it->second.params);
      it = voices.oneShots.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sky
