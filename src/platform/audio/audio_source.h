#pragma once
// A sound player on an entity: a clip played once or looping, with volume, pitch, and for 3D
// sounds a distance range, a rolloff and a Doppler level; one-shots overlap on the same player.
// It keeps its own playback state (playing, position in the clip) advancing on real time, so it
// behaves the same with sound, with the silent backend and with no audio system at all.

#include <optional>
#include <vector>

#include "platform/audio/audio_bus.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_math.h"
#include "platform/scene/component.h"

namespace sky {

class AudioSource : public Component {
public:
  AudioClipPtr clip;
  bool loop = false;
  bool playOnCreate = true;  // plays each time it is enabled
  float volume = 1.0f;       // 0..1
  float pitch = 1.0f;        // playback speed; 0 holds the sound still
  bool mute = false;
  bool spatial = true;       // false: 2D, heard the same wherever the listener is
  float minDistance = 1.0f;  // metres of full volume
  float maxDistance = 500.0f;
  AudioRolloff rolloff = AudioRolloff::Logarithmic;
  float dopplerLevel = 1.0f;  // 0: no Doppler
  AudioBus bus = AudioBus::Effects;

  // Plays the clip from the start (restarts it if playing).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays `oneShotClip` once over whatever is playing, at volume × volumeScale, on `oneShotBus`
  // (the player's own bus when none).
  void PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale = 1.0f,
                   std::optional<AudioBus> oneShotBus = std::nullopt);
  // True while the clip plays (one-shots not counted).
  bool IsPlaying() const { return playing_; }
  // Seconds into the clip.
  double Time() const { return time_; }

  struct OneShot {
    AudioClipPtr clip;
    float volumeScale = 1.0f;
    double time = 0.0;
    unsigned id = 0;  // distinguishes one-shots for the audio system
    AudioBus bus = AudioBus::Effects;
    bool fresh = true;  // not yet advanced: it starts from its first sample
  };
  const std::vector<OneShot>& OneShots() const { return oneShots_; }
  // Bumped by every Play, so the audio system restarts its voice.
  unsigned PlayCount() const { return playCount_; }

  // Advances playback by `seconds` of real time (OnFrame passes the frame's).
  void Advance(double seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

private:
  bool playing_ = false;
  // A sound started this frame is heard from its first sample: the frame's own time does not
  // count against it (a 50 ms click started in a 16 ms frame would lose its attack otherwise).
  bool fresh_ = false;
  double time_ = 0.0;
  unsigned playCount_ = 0;
  unsigned nextOneShot_ = 1;
  std::vector<OneShot> oneShots_;
};

}  // namespace sky
