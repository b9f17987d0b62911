/*
 * Plays a list of dialogue lines and then hands over to the level or to the scene's continuation.
 * OnEnable starts the Sequence task, which waits and shows the first line; from there
 * ShowNextDialog moves on line by line. Both the last line and Skip lead to ontoNext, and ended_
 * makes the end happen once per enable. showing_ and dialogIndex together decide whether there is
 * a current line.
 */
#include "story/cutscene_manager.h"

#include "gameplay/game_manager.h"
#include "gameplay/level_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"
#include "story/idle_talk_animator.h"
#include "story/typewriter_effect.h"

namespace sky {
namespace {

void Run(const CutsceneManager::Event& event) {
  for (const auto& listener : event) {
    if (listener) listener();
  }
}

IdleTalkAnimator* TalkerOf(const CutsceneManager::DialogData& line) {
  return line.model ? line.model->GetComponent<IdleTalkAnimator>() : nullptr;
}

}  // namespace

void CutsceneManager::OnEnable() {
  // Reset on each enable, so switching the object on again plays the dialogue from its first line.
  dialogIndex = 0;
  showing_ = false;
  ended_ = false;
  StartTask(Sequence());
  if (auto game = Find<GameManager>()) game->ShowDialog();
}

Task CutsceneManager::Sequence() {
  co_await RealSeconds(StartDelay);
  if (ended_) co_return;  // skipped while waiting
  if (Dialogues.empty()) {
    ontoNext();
    co_return;
  }
  if (auto* audio = GetEntity().GetComponent<AudioSource>()) audio->Play();
  showing_ = true;
  ShowLine(dialogIndex);
}

// Null before the first line and, once dialogIndex equals the number of lines, after the last.
CutsceneManager::DialogData* CutsceneManager::Current() {
  if (!showing_ || dialogIndex < 0 || dialogIndex >= static_cast<int>(Dialogues.size())) return nullptr;
  return &Dialogues[static_cast<std::size_t>(dialogIndex)];
}

void CutsceneManager::ShowLine(int index) {
  DialogData& line = Dialogues[static_cast<std::size_t>(index)];
  if (Entity* panel = line.Panel.Get()) {
    panel->SetActive(true);
    if (auto* typewriter = panel->GetComponent<TypewriterEffect>())
      typewriter->StartShowingText(line.DialogText);
  }
  if (IdleTalkAnimator* talker = TalkerOf(line)) talker->TalkAnimation();
  // A clip without a voice player falls through to the acknowledgement, if the line asks for one.
  if (line.VoiceClip && VoiceSource) {
    VoiceSource->clip = line.VoiceClip;
    VoiceSource->Play();
  } else if (line.PlayAffarmativeSoundAtTheEnd) {
    if (auto sound = Find<SoundController>()) sound->PlayPilotSound(line.pilotAffarmativeSounds);
  }
}

void CutsceneManager::StopVoice() {
  if (VoiceSource) VoiceSource->Stop();
}

void CutsceneManager::ShowNextDialog() {
  // Before the first line and after the end there is no line to leave.
  DialogData* line = Current();
  if (!line || ended_) return;
  // The old line is put away before the index moves, while `line` is still the one on screen.
  StopVoice();
  if (IdleTalkAnimator* talker = TalkerOf(*line)) talker->IdleAnimation();
  if (Entity* panel = line->Panel.Get()) panel->SetActive(false);
  ++dialogIndex;
  if (dialogIndex >= static_cast<int>(Dialogues.size())) {
    ontoNext();
    return;
  }
  ShowLine(dialogIndex);
}

// Also works during the start delay: there is no line to quieten then, and Sequence sees ended_
// when it wakes.
void CutsceneManager::Skip() {
  if (ended_) return;
  if (DialogData* line = Current()) {
    if (IdleTalkAnimator* talker = TalkerOf(*line)) talker->IdleAnimation();
  }
  Run(m_SkipEvent);
  ontoNext();
}

void CutsceneManager::ontoNext() {
  if (ended_) return;
  // Set before anything is called, so a listener that calls Skip or ontoNext again returns at
  // once.
  ended_ = true;
  StopVoice();
  // The box with its next and skip buttons goes with the dialogue, before the objective card.
  if (auto game = Find<GameManager>()) game->HideDialog();
  if (m_MyEvent.empty()) {
    if (auto level = Find<LevelManager>()) level->StartLevelPlaying();
    GetEntity().SetActive(false);
    return;
  }
  Run(m_MyEvent);
  // The object stays on in this branch, so its own sound is stopped explicitly.
  if (auto* audio = GetEntity().GetComponent<AudioSource>()) audio->Stop();
}

}  // namespace sky
