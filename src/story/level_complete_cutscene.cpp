/*
 * Sets up a flight when enabled, watches for its end each frame and undoes the camera switch when
 * disabled. The end arrives in two ways: OnFrame compares the cart's position with the track
 * length, and SplineEnded reports a finished spline. Both raise SplinePathEnded, and OnFrame acts
 * on it, then switches its own object off.
 */
#include "story/level_complete_cutscene.h"

#include "gameplay/game_manager.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"

namespace sky {
namespace {

void Run(const LevelCompleteCutscene::Event& event) {
  // The vector is walked in place, so a listener must not add to or clear the event that is
  // calling it.
  for (const auto& listener : event) {
    if (listener) listener();
  }
}

void SetActive(const Ref<Entity>& e, bool active) {
  if (Entity* entity = e.Get()) entity->SetActive(active);
}

}  // namespace

void LevelCompleteCutscene::OnEnable() {
  once = true;
  SplinePathEnded = false;
  if (ShowFade) {
    if (auto game = Find<GameManager>()) game->StartFadeOut();
  }
  Run(m_OnStartEvent);
  SetActive(ToBeDisableCamera, false);
  Entity* plane = Plane.Get();
  dollyCart = plane ? plane->GetComponent<DollyCart>() : nullptr;
  if (DollyCart* cart = dollyCart.Get()) {
    cart->SetEnabled(true);
    if (DollyTrack) {
      cart->track = DollyTrack;
      cart->position = 0.0f;
      cart->speed = speed;
      cart->Place();
    }
  }
  splineFollower = plane ? plane->GetComponent<SplineFollower>() : nullptr;
  if (splinePath && splineFollower) {
    if (auto game = Find<GameManager>()) game->CameraChangeToLateStep();
    const std::vector<Entity*> points = splinePath->Waypoints();
    if (!points.empty()) {
      // The first waypoint's local pose is the aircraft's world pose, as the paths are authored.
      plane->GetTransform().SetPosition(points.front()->GetTransform().localPosition);
      plane->GetTransform().SetRotation(points.front()->GetTransform().localRotation);
    }
    splineFollower->path = splinePath;
    splineFollower->speed = speed;
    splineFollower->StartMoving();
  }
  SetActive(ToBeEnabledCamera, true);
  SetActive(CinematicBars, true);
}

void LevelCompleteCutscene::OnFrame() {
  if (DollyTrack && dollyCart && dollyCart->position >= DollyTrack->PathLength()) SplinePathEnded = true;
  if (!SplinePathEnded || !once) return;
  // Cleared before the end is reported, so later frames cannot report it again until OnEnable sets
  // it.
  once = false;
  // One entry is enough to suppress GameComplete, even an empty function that Run skips.
  if (!m_OnEndEvent.empty()) {
    Run(m_OnEndEvent);
  } else if (auto game = Find<GameManager>()) {
    game->GameComplete();
  }
  GetEntity().SetActive(false);
}

void LevelCompleteCutscene::SplineEnded() {
  if (auto game = Find<GameManager>()) game->CameraChangeToFixedStep();
  SplinePathEnded = true;
}

void LevelCompleteCutscene::OnDisable() {
  SetActive(ToBeDisableCamera, true);
  if (DollyCart* cart = dollyCart.Get()) {
    // The cart gives up the track here; the next enabling hands DollyTrack over again from
    // position 0.
    cart->track.Reset();
    cart->position = 0.0f;
  }
  SetActive(ToBeEnabledCamera, false);
  SetActive(CinematicBars, false);
}

}  // namespace sky
