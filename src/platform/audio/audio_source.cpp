/*
 * Keeps the playback clock of a clip and its one-shots without touching any sound output. Play and
 * PlayOneShot mark a sound fresh, and Advance, called each frame, moves it on and drops it at its
 * end.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/time/time.h"

namespace sky {

void AudioSource::Play() {
  playing_ = clip != nullptr && clip->Frames() > 0;
  fresh_ = true;
  time_ = 0.0;
  ++playCount_;
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0.0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale,
                              std::optional<AudioBus> oneShotBus) {
  if (!oneShotClip || oneShotClip->Frames() == 0) return;
  oneShots_.push_back(OneShot{oneShotClip, volumeScale, 0.0, nextOneShot_++, oneShotBus.value_or(bus)});
}

void AudioSource::OnEnable() {
  if (playOnCreate && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnFrame() { Advance(GetTime().UnscaledDeltaTime()); }

void AudioSource::Advance(double seconds) {
  if (!(seconds > 0.0)) return;
  // One-shots share this speed, so a pitch of 0 holds them too and they do not end.
  const double speed = std::max(pitch, 0.0f);
  if (playing_ && fresh_) {
    fresh_ = false;
  } else if (playing_) {
    const double length = clip ? clip->LengthSeconds() : 0.0;
    time_ += seconds * speed;
    if (length <= 0.0) {
      playing_ = false;
      time_ = 0.0;
    } else if (time_ >= length) {
      if (loop) {
        // Keeps the overshoot, so the loop stays in time even when a step spans several lengths:
        // 2.5 s into a 1 s clip becomes 0.5.
        time_ = std::fmod(time_, length);
      } else {
        playing_ = false;
        time_ = 0.0;
      }
    }
  }
  for (OneShot& shot : oneShots_) {
    if (!shot.fresh) shot.time += seconds * speed;
    shot.fresh = false;
  }
  std::erase_if(oneShots_, [](const OneShot& shot) { return shot.time >= shot.clip->LengthSeconds(); });
}

}  // namespace sky
