/*
 * Records the last orders given to each voice and plays nothing: no time passes here, so a voice
 * counts as playing until Stop, even beyond its clip's length.
 */
#include "platform/audio/silent_audio_backend.h"

namespace sky {

// Gives out an id for any clip, even a null one.
VoiceId SilentAudioBackend::CreateVoice(const AudioClipPtr& clip) {
  const VoiceId id = next_++;
  voices_[id].clip = clip;
  return id;
}

void SilentAudioBackend::Play(VoiceId voice, float offsetSeconds) {
  if (auto it = voices_.find(voice); it != voices_.end()) {
    it->second.playing = true;
    it->second.startOffset = offsetSeconds;
    ++it->second.plays;
  }
}

void SilentAudioBackend::Stop(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

void SilentAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void SilentAudioBackend::SetListener(const glm::vec3& position, const glm::vec3&, const glm::vec3&) {
  listenerPosition_ = position;
}

// The pointer holds until that voice is destroyed; an unordered_map does not move its elements
// when it grows.
const SilentAudioBackend::VoiceState* SilentAudioBackend::Voice(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace sky
