#pragma once
// The cockpit seen from the aircraft's cockpit camera. Sits on the cockpit camera's object, so it
// is enabled exactly while that camera is switched on: then the hull parts the eye sits inside are
// hidden (seen from within, their faces read as see-through boxes) and the panel's gauges follow
// the aircraft each frame: airspeed and altitude needles, the attitude ball (bank and pitch) and
// the throttle lever. The gauges shrink to fit narrow windows.

#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sky {

class AeroplaneController;

class CockpitView : public Component {
public:
  Ref<AeroplaneController> aircraft;
  std::vector<Ref<MeshRenderer>> hiddenWhileOn;   // hull parts around the eye
  std::vector<Ref<Entity>> hiddenObjectsWhileOn;  // parts whose renderer others switch (the blur disc)
  Ref<Entity> speedNeedle;                        // turns about its local z: 0 at rest, clockwise with speed
  Ref<Entity> altitudeNeedle;                     // one turn per altitudeFullScale metres
  Ref<Entity> horizonBall;                        // turns with the bank, slides down as the nose rises
  Ref<Entity> throttleLever;                      // slides up its slot with the throttle
  // The gauge cluster, shrunk about its centre in windows too narrow for it between the flight
  // HUD's stick and buttons (which keep a size set by the window's height).
  Ref<Entity> gauges;
  float gaugesWidth = 0.7f;       // the cluster's width at full size, in window heights
  float hudCorners = 0.9f;        // window heights the HUD's bottom corners take, stick and buttons together
  float speedFullScale = 300.0f;  // the airspeed dial's last mark, in the speed read-out's units
  float altitudeFullScale = 1000.0f;  // metres a turn
  float horizonTravel = 0.02f;        // metres the ball slides for 90 degrees of pitch
  float leverTravel = 0.06f;          // metres from idle to full throttle

  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

private:
  void ShowHull(bool shown);
  glm::vec3 horizonRest_{0.0f}, leverRest_{0.0f};
  bool restTaken_ = false;
};

}  // namespace sky
