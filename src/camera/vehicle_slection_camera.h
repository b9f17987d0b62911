#pragma once
// A touch-driven orbit around a vehicle stand: with no finger it drifts slowly around the stand,
// with one moving finger it follows the finger and zooms the main camera in to 40 degrees, and it
// zooms back out to 60 degrees when the finger lifts. Two fingers count as none. Turns its own
// entity (the camera) about the world's up axis through the stand. The mouse held down counts as
// one finger, so the orbit also works on a desktop.

#include <glm/glm.hpp>
#include <map>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"

namespace sky {

class VehicleSlectionCamera : public Component {
public:
  float cameraRotateSpeed = 1.0f;  // degrees per frame per pixel of finger movement (set by the scene)
  Ref<Entity> vehicleRoot;         // the stand
  float holdTimer = 0.0f;          // seconds the finger has been moving
  float x = 0.0f;                  // current turn, degrees per frame

  void OnFrame() override;

private:
  struct Touch {
    glm::vec2 moved{0.0f};  // pixels this frame
    bool moving = false;
  };
  // Reads this frame's pointer events into the touches held.
  void TrackTouches();
  std::map<int, Touch> touches_;
  std::map<int, glm::vec2> lastPositions_;  // each held pointer's last position, window pixels
};

}  // namespace sky
