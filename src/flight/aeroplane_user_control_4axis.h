#pragma once
// The pilot input of the player's aircraft. Each physics step it reads the stick (the on-screen
// joystick or the button layout's axes, as the game manager's control layout says), the air-brake,
// throttle and boost axes, and flies the flight model with the stick read as a wanted attitude:
// a centred stick steers back to level flight, a held stick holds a bank or pitch angle.
// Enabling and disabling it is how other parts take control away from the player.

#include "flight/aeroplane_controller.h"
#include "platform/scene/component.h"

namespace sky {

class AeroplaneUserControl4Axis : public Component {
public:
  float maxRollAngle = 80.0f;        // degrees of bank a full roll input asks for
  float maxPitchAngle = 80.0f;       // degrees of pitch a full pitch input asks for below altitude 100
  float maxPitchAngleInAir = 40.0f;  // the same at altitude 100 or more
  float tempPitchAngle = 0.0f;       // the pitch limit of the current step

  // Starts the start-in-air period: full throttle for 4 s of real time, then the rigid body's gravity
  // is switched back on. Called by the level managers when a level starts in the air (they switch
  // the gravity off and set "Throttle" and "Speed" to 1).
  void StartInAirFunc();

  // State of the last step.
  float Throttle() const { return m_Throttle; }
  bool AirBrakes() const { return m_AirBrakes; }
  float Yaw() const { return m_Yaw; }
  float Roll() const { return roll; }    // after the touch adjustment
  float Pitch() const { return pitch; }  // after the touch adjustment
  float BoostInput() const { return boost; }
  bool StartInAir() const { return m_StartInAir; }

  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnDisable() override;

private:
  Task StartInAirSequence();
  void AdjustInputForMobileControls();

  Ref<AeroplaneController> m_Aeroplane;
  float m_Throttle = 0.0f;
  bool m_AirBrakes = false;
  float m_Yaw = 0.0f;
  float roll = 0.0f;
  float pitch = 0.0f;
  float boost = 0.0f;
  bool m_StartInAir = false;
};

}  // namespace sky
