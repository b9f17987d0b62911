/*
 * Plays clips chosen by enum value through two players added to the controller's own entity, and
 * animates result numbers over a click loop. Requests made before OnCreate do nothing, since the
 * player handles are still empty. The count-ups draw their steps from the shared AudioRandom
 * generator, so seeding it makes their values repeatable.
 */
#include "audio/sound_controller.h"

#include <fmt/format.h>

#include <cmath>

#include "audio/audio_random.h"
#include "platform/scene/entity.h"

namespace sky {

void SoundController::OnCreate() {
  AudioSource& music = GetEntity().AddComponent<AudioSource>();
  music.playOnCreate = false;
  music.spatial = false;
  music.volume = 0.55f;
  music.loop = true;
  music.bus = AudioBus::Music;
  backgroundMusicSource = music;

  AudioSource& effects = GetEntity().AddComponent<AudioSource>();
  effects.playOnCreate = false;
  effects.spatial = false;
  effects.loop = false;
  effects.bus = AudioBus::Interface;
  soundEffectSource = effects;
}

AudioClipPtr SoundController::GetSoundClip(IndividualSoundClip soundClip) const {
  const int index = static_cast<int>(soundClip);
  // The lists may be shorter than the enum: with three clips, Reward (4) yields null, which
  // PlaySound skips.
  if (index < 0 || index >= static_cast<int>(soundEffectClips.size())) return nullptr;
  return soundEffectClips[index];
}

void SoundController::PlaySound(IndividualSoundClip soundClip) {
  AudioClipPtr clip = GetSoundClip(soundClip);
  if (clip && soundEffectSource) soundEffectSource->PlayOneShot(clip);
}

void SoundController::PlayPilotSound(PilotAffarmativeSound line) {
  const int index = static_cast<int>(line);
  if (index < 0 || index >= static_cast<int>(PilotSounds.size()) || !PilotSounds[index]) return;
  // Lines share the effects player, so the voice bus is given for this one shot only.
  if (soundEffectSource) soundEffectSource->PlayOneShot(PilotSounds[index], 1.0f, AudioBus::Voice);
}

void SoundController::PlayMainMenuBackgroundMusic() {
  if (!backgroundMusicSource || backgroundMusicClips.empty()) return;
  backgroundMusicSource->clip = backgroundMusicClips.front();
  backgroundMusicSource->Play();
}

void SoundController::StopBackgroundMusic() {
  if (backgroundMusicSource) backgroundMusicSource->Stop();
}

// Never ends by itself; only StopTypewriterSound, through the stored task id, silences it.
Task SoundController::TypewriterLoop() {
  for (;;) {
    PlaySound(IndividualSoundClip::Typewriter);
    co_await RealSeconds(0.07);
  }
}

void SoundController::PlayTypewriterSound() { typewriterLoop_ = StartTask(TypewriterLoop()); }

void SoundController::StopTypewriterSound() {
  if (!typewriterLoop_.IsNull()) StopTask(typewriterLoop_);
  // Clearing the id makes a second stop harmless, as happens when two spinners finish one after
  // the other.
  typewriterLoop_ = {};
}

// Steps are at least 1, so the shown value rises every time.
int SoundController::NextStep() { return std::uniform_int_distribution<int>(1, 9)(AudioRandom()); }

Task SoundController::SpinNumber(Ref<Text> numberText, int targetNumber) {
  // Only the newest spinner's loop clicks; the first spinner to finish silences it for all.
  StopTypewriterSound();
  // The old loop has to be stopped first, because starting replaces the stored id and a loop
  // without its id could no longer be stopped.
  PlayTypewriterSound();
  int value = 0;
  for (int step = 0; step < 70; ++step) {
    value += NextStep();
    // Seventy steps of 1 to 9 reach at most 630, so three padded digits are enough (7 shows as
    // "007"). The label is tested each time because it may be destroyed during a wait.
    if (numberText) numberText->text = fmt::format("{:03d}", value);
    co_await RealSeconds(0.01);
  }
  StopTypewriterSound();
  if (numberText) numberText->text = std::to_string(targetNumber);
}

// Sixty steps add up to between 60 and 540 seconds, so the clock stops somewhere from 00:01:00 to
// 00:09:00 before jumping to the target.
Task SoundController::SpinTime(Ref<Text> numberText, float targetNumber) {
  StopTypewriterSound();
  PlayTypewriterSound();
  int value = 0;
  for (int step = 0; step < 60; ++step) {
    value += NextStep();
    if (numberText) numberText->text = FormatTime(static_cast<float>(value));
    co_await RealSeconds(0.001);
  }
  StopTypewriterSound();
  if (numberText) numberText->text = FormatTime(targetNumber);
}

std::string SoundController::FormatTime(float timeInSeconds) {
  // Whole seconds, truncated; a negative or broken duration shows as zero rather than garbage.
  const double seconds =
      std::isfinite(timeInSeconds) && timeInSeconds > 0.0f ? std::floor(timeInSeconds) : 0.0;
  // The value is made finite before this cast, since converting NaN or infinity to an integer is
  // undefined. For example, 3725.9 becomes 3725, shown as "01:02:05".
  const long long total = static_cast<long long>(seconds);
  return fmt::format("{:02d}:{:02d}:{:02d}", total / 3600, (total / 60) % 60, total % 60);
}

void PlaySound::OnStart() { audioSource = GetEntity().GetComponent<AudioSource>(); }

void PlaySound::Play() {
  if (audioSource) audioSource->Play();
}

}  // namespace sky
