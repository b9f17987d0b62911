#pragma once
// A completion cinematic: when a stage of a level ends, the level manager switches one of these on
// and an aircraft model flies along a dolly track or a waypoint spline while a cinematic camera and
// letterbox bars show it. At the end of its path the level continues with its next stage, chains to
// another cinematic, or is reported complete to the game manager (the end event, or GameComplete
// when none is set). It runs once per enabling and puts the cameras and bars back when it goes off.

#include <functional>
#include <vector>

#include "platform/anim/waypoint_path.h"
#include "platform/camera/dolly_cart.h"
#include "platform/camera/dolly_track.h"
#include "platform/scene/component.h"

namespace sky {

class LevelCompleteCutscene : public Component {
public:
  using Event = std::vector<std::function<void()>>;  // set when it has listeners

  // ---- Scene values ----
  Ref<Entity> Plane;                // the model that flies; carries a dolly cart, maybe a spline follower
  Ref<sky::DollyTrack> DollyTrack;  // the track the cart follows; may be empty
  Ref<Entity> ToBeDisableCamera;    // off during the cinematic; may be empty
  Ref<Entity> ToBeEnabledCamera;    // the cinematic camera; may be empty
  float speed = 30.0f;              // cart and spline-follower speed, m/s
  Ref<Entity> CinematicBars;        // letterbox bars; may be empty
  Ref<WaypointPath> splinePath;     // the spline follower's path; may be empty
  bool ShowFade = true;             // start the game manager's fade as it begins
  Event m_OnStartEvent;
  Event m_OnEndEvent;  // normally the level manager's PlayNextCutScene or LevelComepleteAfterCompleteCutscene

  // ---- State ----
  Ref<DollyCart> dollyCart;            // found on Plane when enabled
  Ref<SplineFollower> splineFollower;  // found on Plane
  bool once = true;                    // the end has not been handled yet
  bool SplinePathEnded = false;        // the track or spline has been run to its end

  // The spline follower's end of path.
  void SplineEnded();

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
};

}  // namespace sky
