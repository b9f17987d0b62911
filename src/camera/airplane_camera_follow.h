#pragma once
// On a chase camera below an aircraft: raises or lowers the camera's follow offset while the pilot
// pitches, so a climb shows more of the sky and a dive more of the ground, and lets it drift back
// to its authored height when the stick is released. Near the ground (altitude 15 or less) the
// offset only returns to that height.

#include "flight/aeroplane_controller.h"
#include "flight/flight_links.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/component.h"

namespace sky {

class AirplaneCameraFollow : public Component {
public:
  Ref<AeroplaneController> airplaneController;  // the nearest ancestor's, found at start
  float yOffsetChangeSpeed = 2.0f;              // per second: how fast the offset follows the stick
  float yOffsetChangeSpeedReturn = 2.0f;        // per second: how fast it returns to its height
  float minYOffset = -10.0f;                    // lowest wanted height offset
  float maxYOffset = 10.0f;                     // highest wanted height offset
  Ref<VirtualCamera> transposer;                // the follow stage on this object, found at start
  float originalYOffset = 0.0f;                 // the follow offset's height as authored, taken at start
  float targetYOffset = 0.0f;                   // wanted height offset
  float pitch = 0.0f;                           // vertical stick value of the last frame
  Ref<FlightGameManager> gameManager;           // the game manager, found at start (may be empty)

  // The first flight model on this object or above it. Throws std::logic_error
  // " AeroplaneContoller not found in object hierarchy" when there is none.
  AeroplaneController& FindAeroplaneParent() const;

  // Finds the aircraft, the follow stage and the game manager; a camera outside an aircraft logs
  // the error above and switches itself off.
  void OnStart() override;
  // Reads the stick: the wanted offset moves by up to one unit a frame.
  void OnFrame() override;
  // Moves the follow offset towards the wanted height, or back to the authored one.
  void OnPhysicsStep() override;
};

}  // namespace sky
