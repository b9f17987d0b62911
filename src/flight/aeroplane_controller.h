#pragma once
// The flight model of every flyable aircraft, on the aircraft's root next to its rigid body. Each
// physics step Move turns four stick inputs, an air-brake switch and a boost amount into a force
// and a torque: arcade physics, where lift grows with the square of the forward speed and fades out
// at a top speed, the velocity is pulled towards the nose, and stick inputs become torques scaled by
// speed. It publishes the aircraft's state (altitude, speed, angles, throttle, health) for the pilot
// input, the automatic pilot, the landing gear, the cameras and the speed and altitude display.
//
// The same component owns the aircraft's health and destruction, its reactions to tagged
// collisions and trigger volumes, its camera set, and the switch to the automatic pilot
// (aeroplane_contact.cpp, aeroplane_cameras.cpp). Angles are radians; distances, speeds and forces
// are world units.

#include <vector>

#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"

namespace sky {

class AeroplaneController : public Component {
public:
  // ---- Tuning, set per aircraft in the scene ----
  float m_MaxEnginePower = 40.0f;        // engine force at full throttle and full "Speed" axis
  float m_MaxEngineBoostPower = 140.0f;  // the same while boosting
  float m_Lift = 0.002f;                 // lift per squared unit of forward speed
  float m_ZeroLiftSpeed = 300.0f;        // forward speed where lift has faded to 0; 0: no lift
  float m_RollEffect = 1.0f;             // torque per unit of roll input
  float m_PitchEffect = 1.0f;            // torque per unit of pitch input
  float m_YawEffect = 0.2f;              // torque per unit of yaw input
  float m_BankedTurnEffect = 0.5f;       // yaw torque per unit of bank (sine of the roll angle)
  float m_AerodynamicEffect = 0.02f;     // how strongly velocity and heading are pulled together
  float m_AutoTurnPitch = 0.5f;          // nose-up pitch added in a banked turn
  float m_AutoRollLevel = 0.2f;          // wings-levelling strength with no roll input
  float m_AutoPitchLevel = 0.2f;         // nose-levelling strength with no pitch input
  float m_AirBrakesEffect = 3.0f;        // drag multiplier with the air brakes on
  float m_ThrottleChangeSpeed = 0.3f;    // throttle change per second at full throttle input
  float m_DragIncreaseFactor = 0.001f;   // extra linear drag per unit of speed

  // ---- Scene objects and switches ----
  Ref<Entity> m_BoostParticles;          // shown while boosting (with camera 0 or 1 in use)
  std::vector<Ref<Entity>> Cameras;      // the aircraft's camera objects, cycled by ChangeCameraAngle
  int selectedCamera = 0;                // index into Cameras of the camera in use
  Ref<Entity> m_VirtualCamera;           // the camera object in use
  bool isAirPlaneDestructable = false;   // collisions and water can hurt (set when play starts)
  bool isAirplaneDestroyed = false;      // destroyed or finished: the model then flies with zero inputs
  float airplaneCurrentHealth = 100.0f;  // set to airplaneMaxHealth at start-up
  Ref<ParticleEffect> engineSmoke;
  std::vector<Ref<ParticleEffect>> bodyExplosions;  // played in order at destruction
  bool justThrottle = false;                        // fly straight ahead at full throttle on its own
  bool justBoost = false;                           // with justThrottle: boost as well
  bool EndOfTerrainOnce = true;                     // the end-of-terrain turn-back may fire

  // ---- Control ----
  // The one entry point of the physics, once per physics step per controller. roll > 0 banks right
  // (right wing down), pitch > 0 lowers the nose, yaw > 0 turns the nose right, throttle > 0 opens
  // the throttle, boost > 0 selects the boost engine force.
  void Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes,
            float boost);
  // While immobilized the throttle is driven down (input -0.5). Reset clears it.
  void Immobilize() { m_Immobilized = true; }
  void Reset() { m_Immobilized = false; }

  // ---- Published state (may be one physics step old when read per frame) ----
  float Altitude() const { return altitude_; }  // above the first surface below, else world height
  float Throttle() const { return throttle_; }  // 0..1
  bool AirBrakes() const { return airBrakes_; }
  float Boost() const { return boost_; }
  float ForwardSpeed() const { return forwardSpeed_; }  // along the nose, never negative
  float EnginePower() const { return enginePower_; }    // force applied along the nose last step
  float MaxEnginePower() const { return m_MaxEnginePower; }
  float RollAngle() const { return rollAngle_; }    // 0 level, positive banked right
  float PitchAngle() const { return pitchAngle_; }  // positive nose below the horizon
  float RollInput() const { return rollInput_; }
  float PitchInput() const { return pitchInput_; }
  float YawInput() const { return yawInput_; }
  float ThrottleInput() const { return throttleInput_; }
  bool IsAirplaneDestroyed() const { return isAirplaneDestroyed; }
  float AirplaneCurrentHealth() const { return airplaneCurrentHealth; }
  float AirplaneMaxHealth() const { return airplaneMaxHealth; }
  float AeroFactor() const { return m_AeroFactor; }

  // ---- Camera set (aeroplane_cameras.cpp) ----
  // m_VirtualCamera = Cameras[selectedCamera]. Called at start-up.
  void SetCamera();
  // Switches the camera in use on (taking Cameras[selectedCamera] if none). Level manager, at play.
  void TurnOnCamera();
  // Switches the camera in use off (same fallback). Landing zone, finish, ChangeCameraAngle.
  void TurnOffCamera();
  // SetCamera, then TurnOnCamera. Free-flight manager, at set-up.
  void TurnOnStartCamera();
  // Off with the camera in use, on with the next one (wrapping). The camera button.
  void ChangeCameraAngle();
  // At destruction: the camera in use stays where it is in the world and stops following.
  void AirPlaneDestroyCameraChange();
  // Re-arms the end-of-terrain turn-back after 10 s of real time.
  Task ChangeEndofTerrainBool();

  // ---- Automatic landing (aeroplane_contact.cpp) ----
  // Hands the aircraft to the automatic pilot: enables it and the route tracker, disables the pilot
  // input and makes the rigid body dynamic. Bound to the automatic-landing button.
  void AutoLandingMechanism();

  // ---- Engine callbacks ----
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Entity& other) override;

protected:
  float airplaneMaxHealth = 100.0f;

private:
  void ClampInputs();
  void CalculateRollAndPitchAngles();
  void AutoLevel();
  void CalculateForwardSpeed();
  void ControlThrottle();
  void CalculateDrag();
  void CaluclateAerodynamicEffect();
  void CalculateLinearForces();
  void CalculateTorque();
  void CalculateAltitude();

  // aeroplane_contact.cpp
  void TurnBackAtEndOfTerrain(float moveDistance, bool moveAlways);
  void DestroyAircraft(const Collision& collision);
  void PlayExplosions();
  void FailLevel();
  void HandToAutomaticPilotAtRest();
  Entity* CameraAt(int index) const;

  // What one Move works on: the body, the step's length, the body's attitude and velocity (with its
  // length), taken once and kept up to date as the steps of Move change them (valid during Move only).
  struct MoveState {
    RigidBody* body = nullptr;
    float dt = 0.0f;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    float speed = 0.0f;  // glm::length(velocity)
    void SetRotation(const glm::quat& q);
    void SetVelocity(const glm::vec3& v);
    // World direction in the aircraft's axes (the basis is orthonormal: its transpose inverts it).
    glm::vec3 ToLocal(const glm::vec3& world) const {
      return {glm::dot(right, world), glm::dot(up, world), glm::dot(forward, world)};
    }
  };
  MoveState move_;

  Ref<RigidBody> m_Body;
  float m_OriginalDrag = 0.0f;
  float m_OriginalAngularDrag = 0.0f;
  float m_AeroFactor = 0.0f;
  bool m_Immobilized = false;
  float m_BankedTurnAmount = 0.0f;

  float altitude_ = 0.0f;
  float throttle_ = 0.0f;
  bool airBrakes_ = false;
  float boost_ = 0.0f;
  float forwardSpeed_ = 0.0f;
  float enginePower_ = 0.0f;
  float rollAngle_ = 0.0f;
  float pitchAngle_ = 0.0f;
  float rollInput_ = 0.0f;
  float pitchInput_ = 0.0f;
  float yawInput_ = 0.0f;
  float throttleInput_ = 0.0f;
};

}  // namespace sky
