#pragma once
// The dialogue of one level's intro: speech panels shown one after another, each typing its line
// (TypewriterEffect) while the speaking character talks (IdleTalkAnimator). A line with a spoken
// clip plays it on the voice player from the moment it starts typing until the line is left;
// a line without one may play a pilot's acknowledgement as it shows. Lines advance by themselves
// a little over two seconds after they are typed, or at once with the HUD's next button; the skip
// button ends the whole dialogue. At the end the level starts playing, or the continuation set in
// the scene runs instead (a race's countdown). Every wait is real time: the dialogue runs while
// the game is frozen.

#include <functional>
#include <string>
#include <vector>

#include "audio/sound_controller.h"
#include "core/singleton.h"
#include "story/story_roles.h"

namespace sky {

class CutsceneManager : public Singleton<CutsceneManager>, public DialogueCutscenes {
public:
  // One line.
  struct DialogData {
    std::string DialogText;
    Ref<Entity> Panel;                 // carries a TypewriterEffect
    Ref<Entity> model;                 // carries an IdleTalkAnimator; may be empty
    AudioClipPtr VoiceClip = nullptr;  // the line spoken; may be empty
    bool PlayAffarmativeSoundAtTheEnd = false;
    SoundController::PilotAffarmativeSound pilotAffarmativeSounds =
        SoundController::PilotAffarmativeSound::RogerThat;
  };
  // A scene-configurable event: it counts as set when it has listeners.
  using Event = std::vector<std::function<void()>>;

  // ---- Scene values ----
  float StartDelay = 2.0f;  // real seconds before the first line
  std::vector<DialogData> Dialogues;
  Ref<AudioSource> VoiceSource;  // plays the lines' clips (voice bus); may be empty
  Event m_MyEvent;               // run at the end instead of starting the level
  Event m_SkipEvent;             // run as well when the player skips

  // ---- State ----
  int dialogIndex = 0;  // the line shown; only grows

  // The next button and a typed line's own advance: the next line, or the end after the last.
  void ShowNextDialog() override;
  // The skip button: the end at once.
  void Skip() override;
  // The end: the continuation when there is one (the object stays on, its own sound stops),
  // otherwise the level starts playing and the object goes off.
  void ontoNext();

  bool Ended() const { return ended_; }

  void OnEnable() override;

private:
  Task Sequence();
  void ShowLine(int index);
  DialogData* Current();
  void StopVoice();

  bool showing_ = false;  // the first line is up
  bool ended_ = false;
};

}  // namespace sky
