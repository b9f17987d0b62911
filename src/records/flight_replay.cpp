/*
 * Plays a copied tape by moving one clock, seconds_, and deriving everything visible from it.
 * OnFrame advances the clock, Place puts the aircraft at that moment, Refresh rewrites the labels
 * and Show picks the camera. Play has to come first, as it builds the aircraft and both cameras;
 * they are kept through Close and used again by the next Play. TakeOver leaves by another way: it
 * stores the current moment in PendingTakeOver and loads the flight scene, where FlightRecords
 * picks it up.
 */
#include "records/flight_replay.h"

#include <fmt/format.h>

#include <cmath>

#include "core/game_constants.h"
#include "gameplay/level_play_calls.h"
#include "platform/scene/find.h"
#include "records/flight_records.h"
#include "records/take_over.h"

namespace sky {
namespace {

constexpr int kCameraPriority = 200;  // above every camera of the flight

// Cuts fractions off, so 61.9 gives "1:01". Negative and non-finite times give "0:00".
std::string Clock(float seconds) {
  const long long total = std::isfinite(seconds) && seconds > 0.0f ? static_cast<long long>(seconds) : 0;
  return fmt::format("{}:{:02d}", total / 60, total % 60);
}

}  // namespace

void FlightReplay::Open() {
  auto records = Find<FlightRecords>();
  if (records && records->HasLastFlight()) Play(records->LastFlight());
}

// A tape of fewer than two samples has no duration and is ignored, leaving the screen as it was.
// The copy keeps the replay independent of the recorder's own tape.
void FlightReplay::Play(const FlightTape& tape) {
  if (tape.samples.size() < 2) return;
  tape_ = tape;
  Scene& scene = GetEntity().GetScene();
  // Must come before the cameras, which take aircraft_ as their target only when they are created.
  if (!aircraft_ && buildAircraft) aircraft_ = buildAircraft(scene, tape_.model);
  if (!chase_) {
    Entity& e = scene.CreateEntity("ReplayChaseCamera");
    VirtualCamera& camera = e.AddComponent<VirtualCamera>();
    camera.transposer.followOffset = {0.0f, 5.0f, -16.0f};
    camera.transposer.xDamping = 1.0f;
    camera.transposer.yDamping = 0.5f;
    camera.transposer.zDamping = 0.3f;
    camera.transposer.yawDamping = 1.5f;
    camera.transposer.pitchDamping = 1.5f;
    camera.lens.farClip = 9000.0f;
    chase_ = camera;
    Entity& o = scene.CreateEntity("ReplayOrbitCamera");
    FreeLookCamera& orbit = o.AddComponent<FreeLookCamera>();
    orbit.orbits = {{{14.0f, 16.0f}, {4.0f, 26.0f}, {-2.0f, 18.0f}}};
    orbit.yAxisValue = 0.6f;
    orbit.lens.farClip = 9000.0f;
    orbit_ = orbit;
    for (VirtualCameraBase* c :
         {static_cast<VirtualCameraBase*>(&camera), static_cast<VirtualCameraBase*>(&orbit)}) {
      c->priority = kCameraPriority;
      c->follow = aircraft_;
      c->lookAt = aircraft_;
      // Both start inactive; Show then enables the one for the current view.
      c->GetEntity().SetActive(false);
    }
  }
  open_ = true;
  playing_ = true;
  speed_ = 1.0f;
  seconds_ = 0.0f;
  view_ = View::Chase;
  SetActiveIfSet(resultPanel, false);
  SetActiveIfSet(view, true);
  // The three calls bring the camera, the aircraft and the labels in line with the state reset
  // above, without waiting for the next OnFrame.
  Show();
  Place();
  Refresh();
}

// The guard matters because closing brings the result panel back, which must not happen when no
// replay was open.
void FlightReplay::Close() {
  if (!open_) return;
  open_ = false;
  playing_ = false;
  SetActiveIfSet(view, false);
  SetActiveIfSet(aircraft_, false);
  if (chase_) chase_->GetEntity().SetActive(false);
  if (orbit_) orbit_->GetEntity().SetActive(false);
  SetActiveIfSet(resultPanel, true);
}

void FlightReplay::TogglePause() {
  if (!open_) return;
  // Play at the end starts the flight over.
  if (!playing_ && seconds_ >= tape_.Duration()) seconds_ = 0.0f;
  // After a restart from the end the aircraft moves back on the next OnFrame, since nothing is
  // placed here.
  playing_ = !playing_;
  Refresh();
}

void FlightReplay::CycleSpeed() {
  // The limits lie between the three speeds, so no exact float comparison is needed: 0.5 is below
  // 0.75 and becomes 1, 1 is below 1.5 and becomes 2, and 2 falls through to 0.5.
  speed_ = speed_ < 0.75f ? 1.0f : speed_ < 1.5f ? 2.0f : 0.5f;
  Refresh();
}

void FlightReplay::ToggleView() {
  view_ = view_ == View::Chase ? View::Orbit : View::Chase;
  if (open_) Show();
  Refresh();
}

// At the default 0.25 degrees per pixel, a drag of 40 pixels turns the camera by 10 degrees.
void FlightReplay::Orbit(float pixels) {
  if (FreeLookCamera* orbit = orbit_.Get()) orbit->xAxis.value += pixels * dragDegrees;
}

// Leaves playing or paused as it was. A playing replay moved to the end stops in the next OnFrame.
void FlightReplay::Seek(float seconds) {
  seconds_ = std::clamp(seconds, 0.0f, tape_.Duration());
  Place();
  Refresh();
}

Ref<VirtualCameraBase> FlightReplay::LiveCamera() const {
  if (!open_) return {};
  if (view_ == View::Chase) return Ref<VirtualCameraBase>(chase_);
  return Ref<VirtualCameraBase>(orbit_);
}

// The start is stored before the scene load, because it has to outlast this scene. It then waits
// until ApplyTakeOver consumes it in a physics step of the free flight.
void FlightReplay::TakeOver() {
  if (!open_) return;
  const TapePose pose = tape_.PoseAt(seconds_);
  PendingTakeOver() = TakeOverStart{
      .position = pose.position, .rotation = pose.rotation, .velocity = tape_.VelocityAt(seconds_)};
  GameConstants::SetModeSelected(-1);
  GameConstants::SetDefaultCheckPoint();
  // The replay ignores the time scale, so it may have any value here; the new flight starts at
  // normal speed.
  GetRuntime().GetTime().SetTimeScale(1.0f);
  GetRuntime().Scenes().Load("GamePlay");
}

void FlightReplay::OnFrame() {
  if (!open_) return;
  // Comes before the pause check, so the orbit keeps turning while the flight is paused. At 12
  // degrees a second a full turn takes 30 seconds.
  if (FreeLookCamera* orbit = orbit_.Get(); orbit && view_ == View::Orbit) {
    orbit->xAxis.value += orbitTurnSpeed * GetTime().UnscaledDeltaTime();
  }
  if (!playing_) return;
  seconds_ += GetTime().UnscaledDeltaTime() * speed_;
  // Stops exactly on the last sample and stays open. TogglePause relies on this to know that the
  // next press means starting over.
  if (seconds_ >= tape_.Duration()) {
    seconds_ = tape_.Duration();
    playing_ = false;
  }
  Place();
  Refresh();
}

// Keeps only one of the two cameras active; they share a priority, so it could not decide between
// them.
void FlightReplay::Show() {
  SetActiveIfSet(aircraft_, true);
  if (chase_) chase_->GetEntity().SetActive(view_ == View::Chase);
  if (orbit_) orbit_->GetEntity().SetActive(view_ == View::Orbit);
}

void FlightReplay::Place() {
  Entity* aircraft = aircraft_.Get();
  // Without a model the clock and the labels still run.
  if (!aircraft) return;
  const TapePose pose = tape_.PoseAt(seconds_);
  aircraft->GetTransform().SetPosition(pose.position);
  aircraft->GetTransform().SetRotation(pose.rotation);
}

void FlightReplay::Refresh() {
  // Uses the same limits as CycleSpeed; a new speed has to be added in both places.
  if (Text* text = speedLabel.Get()) text->text = speed_ < 0.75f ? "0.5x" : speed_ < 1.5f ? "1x" : "2x";
  if (Text* text = pauseLabel.Get()) text->text = playing_ ? "PAUSE" : "PLAY";
  if (Text* text = viewLabel.Get()) text->text = view_ == View::Chase ? "ORBIT VIEW" : "CHASE VIEW";
  if (Text* text = clockText.Get()) text->text = Clock(seconds_) + " / " + Clock(tape_.Duration());
  // A tape without duration shows an empty bar instead of dividing by zero.
  if (UiImage* bar = progressBar.Get())
    bar->SetFillAmount(tape_.Duration() > 0.0f ? seconds_ / tape_.Duration() : 0.0f);
}

}  // namespace sky
