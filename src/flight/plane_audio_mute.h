#pragma once
// The game manager's switch for the aircraft's sounds, as the aircraft audio sees it. The game
// manager implements it alongside Component; the audio finds it with Find each frame and
// leaves its players alone when there is none.
namespace sky {

class PlaneAudioMute {
public:
  virtual ~PlaneAudioMute() = default;
  // MutePlanesAudio: the aircraft sounds must be silent.
  virtual bool IsPlanesAudioMuted() const = 0;
  // MutePlanesAudioOnceRun: set with every change of the mute switch. Returns it and clears it,
  // so one change is acted on once.
  virtual bool TakeMutePlanesAudioOnceRun() = 0;
};

}  // namespace sky
