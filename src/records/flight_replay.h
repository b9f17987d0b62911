#pragma once
// The replay of the last flight, opened from the result panel. The flown path plays again on a
// copy of the aircraft, seen from a chase camera or a free orbit camera that the player turns by
// dragging (and that turns slowly by itself); it pauses, runs at 0.5x, 1x or 2x of real time, and
// at any moment "take over" starts a free flight from the replayed aircraft's pose and speed.
// Closing the replay returns to the result panel. The replay runs on real time, so it plays the
// same whatever the game's time scale.

#include <functional>
#include <string>

#include "core/singleton.h"
#include "platform/camera/free_look_camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/entity.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "records/flight_tape.h"

namespace sky {

class FlightReplay : public Singleton<FlightReplay> {
public:
  enum class View { Chase, Orbit };

  // ---- Scene values ----
  Ref<Entity> view;          // the replay's controls; shown while it plays
  Ref<Entity> resultPanel;   // hidden while the replay shows, back when it closes
  Ref<Text> speedLabel;      // "1x"
  Ref<Text> pauseLabel;      // "PAUSE" / "PLAY"
  Ref<Text> viewLabel;       // "CHASE" / "ORBIT": the view a press changes to
  Ref<Text> clockText;       // "0:12 / 0:41"
  Ref<UiImage> progressBar;  // filled by the replay's position
  // Builds the replayed aircraft's model at the scene's root.
  std::function<Entity*(Scene&, const std::string& modelId)> buildAircraft;
  float orbitTurnSpeed = 12.0f;  // degrees a second the orbit turns by itself
  float dragDegrees = 0.25f;     // orbit degrees per pixel dragged

  // ---- Operations (the replay view's buttons) ----
  void Open();                        // from the result panel; nothing when there is no last flight
  void Play(const FlightTape& tape);  // the replay of `tape` from its start
  void Close();
  void TogglePause();
  void CycleSpeed();         // 0.5x -> 1x -> 2x -> 0.5x
  void ToggleView();         // chase <-> orbit
  void Orbit(float pixels);  // a drag across the screen turns the orbit camera
  // Hands the replayed moment to the player: a free flight starting there (take_over.h).
  void TakeOver();

  // ---- State ----
  bool IsOpen() const { return open_; }
  bool IsPlaying() const { return playing_; }
  float Speed() const { return speed_; }
  float Seconds() const { return seconds_; }
  View CurrentView() const { return view_; }
  Ref<Entity> Aircraft() const { return aircraft_; }
  Ref<VirtualCameraBase> LiveCamera() const;
  // Moves the replay to `seconds` of the flight (clamped).
  void Seek(float seconds);

  void OnFrame() override;

private:
  void Show();
  void Place();
  void Refresh();

  FlightTape tape_;
  bool open_ = false;
  bool playing_ = false;
  float speed_ = 1.0f;
  float seconds_ = 0.0f;
  View view_ = View::Chase;
  Ref<Entity> aircraft_;
  Ref<VirtualCamera> chase_;
  Ref<FreeLookCamera> orbit_;
};

}  // namespace sky
