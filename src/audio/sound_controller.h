#pragma once
// The game's music and interface sounds: one looping music player and one player for overlapping
// one-shot effects and pilot lines, the typewriter click loop, and the count-up animations of
// result screens. Reached through GetInstance; callers skip the call when there is none.

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/text.h"

namespace sky {

class SoundController : public Singleton<SoundController> {
public:
  enum class IndividualSoundClip {
    ButtonClick = 0,
    Typewriter = 1,
    Stars = 2,
    CheckpointCollected = 3,
    Reward = 4
  };
  enum class PilotAffarmativeSound { Gotit = 0, Affarmative = 1, RogerThat = 2, CopyThat = 3 };

  std::vector<AudioClipPtr> backgroundMusicClips;  // only the first is played
  std::vector<AudioClipPtr> soundEffectClips;      // indexed by IndividualSoundClip
  std::vector<AudioClipPtr> PilotSounds;           // indexed by PilotAffarmativeSound
  Ref<AudioSource> backgroundMusicSource;          // made on creation: looping, volume 0.55, music bus
  Ref<AudioSource> soundEffectSource;  // made on creation: one-shots, interface bus (lines: voice)

  // Plays an effect once on the effects player; values outside soundEffectClips play nothing.
  void PlaySound(IndividualSoundClip soundClip);
  AudioClipPtr GetSoundClip(IndividualSoundClip soundClip) const;
  void PlayButtonClickSound() { PlaySound(IndividualSoundClip::ButtonClick); }
  void PlayStarSound() { PlaySound(IndividualSoundClip::Stars); }
  void PlayCheckpointCollectedSound() { PlaySound(IndividualSoundClip::CheckpointCollected); }
  void PlayRewardSound() { PlaySound(IndividualSoundClip::Reward); }
  // Plays a pilot line once; values outside PilotSounds play nothing.
  void PlayPilotSound(PilotAffarmativeSound line);
  void PlayMainMenuBackgroundMusic();
  void StopBackgroundMusic();

  // The click loop (one effect every 0.07 s of real time, also while paused), shared by all callers.
  void PlayTypewriterSound();
  void StopTypewriterSound();
  bool IsTypewriterPlaying() const { return IsTaskRunning(typewriterLoop_); }

  // Timed sequences in real time, run on this controller (StartTask): 70 (SpinNumber) or 60
  // (SpinTime) rising random values with clicks, then exactly the target.
  Task SpinNumber(Ref<Text> numberText, int targetNumber);
  Task SpinTime(Ref<Text> numberText, float targetNumber);
  // "HH:MM:SS" from whole hours (not limited to 24), minutes and seconds; 75 → "00:01:15".
  static std::string FormatTime(float timeInSeconds);

  void OnCreate() override;

private:
  Task TypewriterLoop();
  int NextStep();

  TaskId typewriterLoop_;
};

// Plays the audio player on its own entity on request (explosions, crashes).
class PlaySound : public Component {
public:
  Ref<AudioSource> audioSource;  // found on the entity at start

  // Plays from the start; nothing without a player.
  void Play();

  void OnStart() override;
};

// The interface click, skipped when the scene has no sound controller.
inline void PlayButtonClick() {
  if (auto sound = SoundController::GetInstance()) sound->PlayButtonClickSound();
}

}  // namespace sky
