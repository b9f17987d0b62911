#pragma once
// What level play asks of the story: the dialogue cutscenes, the onboarding hints and the race
// speed of opponents flown along tracks. Each is a role: an abstract interface the story's
// component implements alongside Component. Level play reaches a role the way it reaches any other
// (gameplay_links.h) and skips the call while nothing implements it; it never includes the
// story's components, which are built on top of level play.

namespace sky {

// The dialogue cutscene controller of a level's intro. It ends a dialogue by calling
// LevelManager::StartLevelPlaying, or runs the continuation configured in the scene instead.
class DialogueCutscenes {
public:
  virtual ~DialogueCutscenes() = default;
  // The dialogue box's next button (through GameManager::ShowNextDialog).
  virtual void ShowNextDialog() = 0;
  // The dialogue box's skip button (through GameManager::SkipDialogues).
  virtual void Skip() = 0;
};

// The onboarding hint trigger on a learner level's root. The level manager enables the
// implementing component when play starts; the hints call LevelManager::LevelComplete (rocket hint)
// and GameManager's MutePlanesAudio, MutePlanesAudioOnceRun and ChangeTimeScaleToChangedTime.
class OnboardingTrigger {
public:
  virtual ~OnboardingTrigger() = default;
};

// The race-speed component of an opponent aircraft flown along a track.
class RaceSpeed {
public:
  virtual ~RaceSpeed() = default;
  // StartRace: set when play starts, cleared when the level completes.
  virtual void SetStartRace(bool start) = 0;
};

}  // namespace sky
