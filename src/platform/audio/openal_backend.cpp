/*
 * Turns voice ids into OpenAL sources and keeps them fed. A factory opens a device and builds its
 * context; from then on the public calls that touch AL first make that context current, and the
 * private helpers count on their caller having done so. CreateVoice gives a voice either its
 * clip's shared buffer or a decoder with a queue of its own. Play fills that queue, and regular
 * Update calls keep it full through Pump and Refill. Calls with an unknown voice id do nothing.
 */
#include "platform/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace sky {
namespace {

// The game's axes are left-handed (z forward); OpenAL's are right-handed. Mirroring z maps one
// onto the other, so left stays left.
void Mirror(const glm::vec3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  // A sound at (2, 0, 5) goes out as (2, 0, -5). Positions and both listener vectors must pass
  // through here alike, or front and back would disagree.
  out[2] = -v.z;
}

// Whose context is current, shared by all instances so that Activate can skip a needless switch.
// It stays right only while every successful alcMakeContextCurrent is paired with an update of
// this pointer.
OpenAlBackend* activeBackend = nullptr;

}  // namespace

void OpenAlBackend::Activate() {
  if (activeBackend == this) return;
  alcMakeContextCurrent(context_);
  activeBackend = this;
}

bool OpenAlBackend::MakeContext(const int* attributes, std::string& error) {
  // Stored in the member before the check, so the destructor still destroys the context if making
  // it current fails.
  context_ = alcCreateContext(device_, attributes);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    error = "cannot create an OpenAL context";
    return false;
  }
  activeBackend = this;
  // Rolloff and Doppler are already part of the gain and pitch that Update receives; left on, AL
  // would apply them a second time.
  alDistanceModel(AL_NONE);
  alDopplerFactor(0.0f);
  return true;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(std::string& error) {
  // Each early return below drops this half-built object, and its destructor frees whatever device
  // or context it got so far.
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
  backend->device_ = alcOpenDevice(nullptr);
  if (!backend->device_) {
    error = "no audio output device";
    return nullptr;
  }
  // The limiter keeps a loud moment (an explosion over the engine and the music) from clipping.
  const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
  if (!backend->MakeContext(attributes, error)) return nullptr;
  const ALCchar* name = alcGetString(backend->device_, ALC_DEVICE_SPECIFIER);
  backend->name_ = std::string("OpenAL: ") + (name ? name : "default");
  return backend;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate, std::string& error) {
  // The null device asks the library itself, as no device is open yet.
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
  // Must test the same rate, layout and sample type that the attributes below request, because
  // RenderFrames hands over a float buffer on that assumption.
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
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_TRUE,
                               0};
  if (!backend->MakeContext(attributes, error)) return nullptr;
  backend->loopback_ = true;
  // Held as void* so the header needs no AL headers; RenderFrames casts it back to the same
  // function type.
  backend->renderSamples_ = reinterpret_cast<void*>(render);
  backend->name_ = "OpenAL loopback";
  return backend;
}

// The order matters: sources go before the buffers they hold, the context stops being current
// before it is destroyed, and the device closes last. A backend that never got a device or context
// skips the matching part.
OpenAlBackend::~OpenAlBackend() {
  if (context_) {
    Activate();
    for (auto& [id, voice] : voices_) Release(voice);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    activeBackend = nullptr;
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

// Uploads a clip on first use and shares the buffer afterwards. The key is a bare address, so a
// hit counts only if the weak pointer still leads to this very clip: when a new clip lands on a
// dead one's address, lock() gives null and the new samples are uploaded.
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
  const std::vector<std::int16_t>& samples = clip->Samples();
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) spdlog::error("audio: cannot upload sound {}", clip->name);
  buffers_[clip.get()] = Buffer{id, clip};
  return id;
}

// Returns 0, meaning no voice, for a null or empty clip, a stream that does not open, or when AL
// gives no source. Real ids count up from 1. The voice stays quiet until Play.
VoiceId OpenAlBackend::CreateVoice(const AudioClipPtr& clip) {
  if (!clip || clip->Frames() == 0) return 0;
  Activate();
  Voice voice;
  if (clip->Streams()) {
    voice.stream = std::make_unique<AudioStream>(clip);
    if (!voice.stream->Ok()) return 0;
  } else if (clip->Samples().empty()) {
    return 0;
  }
  alGenSources(1, &voice.source);
  if (alGetError() != AL_NO_ERROR) {
    spdlog::warn("audio: out of voices; '{}' is not played", clip->name);
    return 0;
  }
  if (voice.stream) {
    // Only reserves the names; Play fills the buffers, since the start offset is not known before
    // then.
    alGenBuffers(static_cast<ALsizei>(voice.buffers.size()), voice.buffers.data());
  } else {
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  }
  alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.0f);
  const VoiceId id = next_++;
  voices_[id] = std::move(voice);
  return id;
}

// Frees the AL objects but leaves the map entry to the caller. Deleting the source first lets go
// of its queued buffers, which AL would otherwise refuse to delete. A clip's shared buffer stays,
// as other voices may use it.
void OpenAlBackend::Release(Voice& voice) {
  alSourceStop(voice.source);
  alDeleteSources(1, &voice.source);
  if (voice.stream) alDeleteBuffers(static_cast<ALsizei>(voice.buffers.size()), voice.buffers.data());
}

void OpenAlBackend::DestroyVoice(VoiceId voice) {
  Activate();
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Release(it->second);
  voices_.erase(it);
}

bool OpenAlBackend::Refill(Voice& voice, unsigned buffer) {
  AudioStream& stream = *voice.stream;
  const int channels = stream.Clip().channels;
  // At 44100 Hz this is 22050 frames, or 88200 bytes in stereo. The minimum of one frame covers
  // tiny rates: 1 Hz would truncate 0.5 to 0.
  const int frames = std::max(1, static_cast<int>(stream.Clip().sampleRate * kStreamBufferSeconds));
  // One scratch vector serves all voices, because alBufferData copies the samples before
  // returning.
  streamScratch_.resize(static_cast<std::size_t>(frames * channels));
  const int got = stream.Read(streamScratch_.data(), frames, voice.loop);
  if (got <= 0) return false;
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, streamScratch_.data(),
               static_cast<ALsizei>(static_cast<std::size_t>(got * channels) * sizeof(std::int16_t)),
               stream.Clip().sampleRate);
  alSourceQueueBuffers(voice.source, 1, &buffer);
  return true;
}

void OpenAlBackend::Play(VoiceId id, float offsetSeconds) {
  Activate();
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& voice = it->second;
  // AL will not swap the buffer or drop the queue of a playing source, so a restart has to stop it
  // first.
  alSourceStop(voice.source);
  if (voice.stream) {
    alSourcei(voice.source, AL_BUFFER, 0);  // drops the queue of a stopped source
    voice.stream->Seek(offsetSeconds);
    // Refill reads voice.loop, which Update sets, so a short looping clip wants Update before
    // Play. Unlooped from the start, a 0.8 s clip fills 0.5 s and 0.3 s and then ends, and the two
    // unfilled buffers stay out of the queue until the next Play.
    for (unsigned buffer : voice.buffers) {
      if (!Refill(voice, buffer)) break;
    }
    voice.streaming = true;
  } else {
    // On a stopped source the offset takes effect at the next alSourcePlay.
    alSourcef(voice.source, AL_SEC_OFFSET, offsetSeconds > 0.0f ? offsetSeconds : 0.0f);
  }
  alSourcePlay(voice.source);
}

void OpenAlBackend::Stop(VoiceId id) {
  Activate();
  if (auto it = voices_.find(id); it != voices_.end()) {
    alSourceStop(it->second.source);
    // Without this the next Update would find a source that is not playing but still has buffers
    // queued, and Pump would start it again.
    it->second.streaming = false;
  }
}

void OpenAlBackend::Pump(Voice& voice) {
  if (!voice.stream || !voice.streaming) return;
  ALint processed = 0;
  alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
  // Once the clip has run out, played buffers are still taken off the queue but no longer
  // refilled, which lets the queue shrink to zero.
  bool more = true;
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(voice.source, 1, &buffer);
    if (more) more = Refill(voice, buffer);
  }
  // Read after the refills. A source that ran out stays stopped even with new buffers queued, so
  // its state alone cannot tell a late frame from the clip's end; the queue length can.
  ALint queued = 0, state = 0;
  alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  if (queued == 0) {
    voice.streaming = false;  // an unlooped stream has played out
  } else if (state != AL_PLAYING) {
    alSourcePlay(voice.source);  // ran dry during a long frame: carry on
  }
}

void OpenAlBackend::Update(VoiceId id, const VoiceParams& params) {
  Activate();
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& voice = it->second;
  const ALuint source = voice.source;
  // Set before Pump runs below, so a change applies to the next piece decoded; pieces already
  // queued play as they are.
  voice.loop = params.loop;
  alSourcef(source, AL_GAIN, params.gain > 0.0f ? params.gain : 0.0f);
  // Zero and negative pitches become 0.001, almost a standstill. A NaN fails the comparison and
  // takes the floor too, as it does for the gain above.
  alSourcef(source, AL_PITCH, params.pitch > 0.001f ? params.pitch : 0.001f);
  // A streamed voice loops by reading the clip again, not by AL looping its queue.
  alSourcei(source, AL_LOOPING, params.loop && !voice.stream ? AL_TRUE : AL_FALSE);
  // A voice that is not spatial sits at the origin relative to the listener, so it stays centred
  // wherever the listener goes.
  alSourcei(source, AL_SOURCE_RELATIVE, params.spatial ? AL_FALSE : AL_TRUE);
  ALfloat position[3] = {0.0f, 0.0f, 0.0f};
  if (params.spatial) Mirror(params.position, position);
  alSourcefv(source, AL_POSITION, position);
  Pump(voice);
}

void OpenAlBackend::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
  Activate();
  ALfloat p[3];
  Mirror(position, p);
  // AL takes six floats, forward and then up, hence the offset of 3 below.
  ALfloat orientation[6];
  Mirror(forward, orientation);
  Mirror(up, orientation + 3);
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orientation);
}

// The listener's gain scales every voice. FadeToSilence overwrites it with 0, so later sound stays
// mute until this is called again.
void OpenAlBackend::SetMasterGain(float gain) {
  Activate();
  alListenerf(AL_GAIN, gain > 0.0f ? gain : 0.0f);
}

// Blocks the calling thread for 80 ms so the mixer can reach zero, but returns at once when there
// are no voices.
void OpenAlBackend::FadeToSilence() {
  if (loopback_ || voices_.empty()) return;  // a loopback device mixes only when asked
  Activate();
  alListenerf(AL_GAIN, 0.0f);  // the mixer ramps a gain change over its next period
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
}

// On a real device this leaves the buffer untouched. Playback advances by exactly the frames asked
// for: 480 frames at 48000 Hz are 10 ms. Streamed voices still need Update between calls, or their
// queue runs dry.
void OpenAlBackend::RenderFrames(float* interleaved, int frames) {
  if (!loopback_ || frames <= 0) return;
  Activate();
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(device_, interleaved, frames);
}

}  // namespace sky
