// The flight physics of AeroplaneController: start-up, the per-step self control and Move.
#include "flight/aeroplane_controller.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "flight/flight_links.h"
#include "flight/flight_math.h"
#include "platform/input/virtual_axes.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

using flight::Normalized;

namespace {

// The rotation that looks along `direction` with `up` as close to up as it can be. The general
// helper's fallbacks are needed only when the two are parallel.
glm::quat LookAlong(const glm::vec3& direction, const glm::vec3& up) {
  const glm::vec3 f = glm::normalize(direction);
  const glm::vec3 side = glm::cross(up, f);
  const float sideLength = glm::length(side);
  // Near-parallel vectors leave no usable side axis; the negated test also catches a NaN length.
  if (!(sideLength > 1e-4f)) return Transform::LookRotation(direction, up);
  const glm::vec3 r = side / sideLength;
  return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

}  // namespace

void AeroplaneController::OnStart() {
  // The managers are looked up when needed (Find), so one made after start-up still counts.
  if (Cameras.empty() || selectedCamera < 0 || selectedCamera >= static_cast<int>(Cameras.size())) {
    spdlog::error("flight: aircraft '{}' has no camera at index {} of its {} cameras; it flies without one",
                  GetEntity().Name(), selectedCamera, Cameras.size());
  } else {
    SetCamera();
  }
  m_Body = GetEntity().GetComponent<RigidBody>();
  if (m_Body) {
    // CalculateDrag overwrites the body's drag values as the aircraft flies, so the starting
    // values are kept here as the base; reading them back later would pile the extra drag up.
    m_OriginalDrag = m_Body->Drag();
    m_OriginalAngularDrag = m_Body->AngularDrag();
  }
  airplaneCurrentHealth = airplaneMaxHealth;
  // A touch of motor torque keeps the wheels free to turn.
  for (Entity* child : GetEntity().Children()) {
    for (WheelCollider* wheel : child->GetComponentsInChildren<WheelCollider>()) wheel->SetMotorTorque(0.18f);
  }
}

void AeroplaneController::OnPhysicsStep() {
  // A wreck has no health, so Move only resets the controls; a finished aircraft with health left
  // flies on, levelled by AutoLevel, with its throttle setting unchanged.
  if (isAirplaneDestroyed) Move(0.0f, 0.0f, 0.0f, 0.0f, false, 0.0f);
  if (justThrottle) Move(0.0f, 0.0f, 0.0f, 1.0f, false, justBoost ? 1.0f : 0.0f);
}

void AeroplaneController::Move(float rollInput, float pitchInput, float yawInput, float throttleInput,
                               bool airBrakes, float boost) {
  // Without a body or health no force is applied, but the control values are reset so that readers
  // see a closed throttle and brakes on. Speed, angles, altitude and engine power keep their last
  // values.
  if (!m_Body || airplaneCurrentHealth <= 0.0f) {
    throttle_ = 0.0f;
    rollInput_ = pitchInput_ = yawInput_ = throttleInput_ = 0.0f;
    airBrakes_ = true;
    return;
  }
  move_.body = m_Body.Get();
  move_.dt = GetTime().DeltaTime();
  move_.SetRotation(move_.body->Rotation());
  move_.SetVelocity(move_.body->Velocity());
  rollInput_ = rollInput;
  pitchInput_ = pitchInput;
  yawInput_ = yawInput;
  throttleInput_ = throttleInput;
  airBrakes_ = airBrakes;
  boost_ = boost;

  // The order matters: AutoLevel needs the new angles, drag and the aerodynamic step need the
  // forward speed, and lift and torque need the m_AeroFactor and attitude that step leaves behind.
  ClampInputs();
  CalculateRollAndPitchAngles();
  AutoLevel();
  CalculateForwardSpeed();
  ControlThrottle();
  CalculateDrag();
  CaluclateAerodynamicEffect();
  CalculateLinearForces();
  CalculateTorque();
  CalculateAltitude();
  move_.body = nullptr;
}

void AeroplaneController::MoveState::SetRotation(const glm::quat& q) {
  rotation = q;
  const glm::mat3 basis = glm::mat3_cast(q);
  right = basis[0];
  up = basis[1];
  forward = basis[2];
}

void AeroplaneController::MoveState::SetVelocity(const glm::vec3& v) {
  velocity = v;
  speed = glm::length(v);
}

void AeroplaneController::ClampInputs() {
  rollInput_ = std::clamp(rollInput_, -1.0f, 1.0f);
  pitchInput_ = std::clamp(pitchInput_, -1.0f, 1.0f);
  yawInput_ = std::clamp(yawInput_, -1.0f, 1.0f);
  throttleInput_ = std::clamp(throttleInput_, -1.0f, 1.0f);
}

void AeroplaneController::CalculateRollAndPitchAngles() {
  glm::vec3 flatForward = move_.forward;
  flatForward.y = 0.0f;
  // Nose straight up or down: no heading to measure against, keep the last angles.
  if (glm::dot(flatForward, flatForward) <= 0.0f) return;
  flatForward = Normalized(flatForward);
  const glm::vec3 localFlatForward = move_.ToLocal(flatForward);
  // Seen from the aircraft, the horizon ahead rises as the nose drops: nose down by 0.1 gives (0,
  // sin 0.1, cos 0.1), hence a pitch angle of +0.1.
  pitchAngle_ = std::atan2(localFlatForward.y, localFlatForward.z);
  const glm::vec3 flatRight = glm::cross(glm::vec3(0, 1, 0), flatForward);
  const glm::vec3 localFlatRight = move_.ToLocal(flatRight);
  rollAngle_ = std::atan2(localFlatRight.y, localFlatRight.x);
}

void AeroplaneController::AutoLevel() {
  m_BankedTurnAmount = std::sin(rollAngle_);
  // Runs after ClampInputs, so these values are not limited to -1..1. Exactly zero input counts as
  // hands off: banked right by 0.5, the default strength gives -0.5 * 0.2 = -0.1, a roll back to
  // the left.
  if (rollInput_ == 0.0f) rollInput_ = -rollAngle_ * m_AutoRollLevel;
  if (pitchInput_ == 0.0f) {
    pitchInput_ = -pitchAngle_ * m_AutoPitchLevel;
    // Squaring the bank makes left and right turns alike: at roll 0.5 the sine is 0.48, so 0.23 *
    // 0.5 = 0.115 is taken off, raising the nose.
    pitchInput_ -= std::abs(m_BankedTurnAmount * m_BankedTurnAmount * m_AutoTurnPitch);
  }
}

void AeroplaneController::CalculateForwardSpeed() {
  // Flying backwards counts as 0, which also removes lift and torque.
  forwardSpeed_ = std::max(0.0f, move_.ToLocal(move_.velocity).z);
}

void AeroplaneController::ControlThrottle() {
  // Replaces the pilot's input; at the default rate a full throttle closes in 1 / (0.5 * 0.3),
  // about 6.7 s.
  if (m_Immobilized) throttleInput_ = -0.5f;
  throttle_ = std::clamp(throttle_ + throttleInput_ * move_.dt * m_ThrottleChangeSpeed, 0.0f, 1.0f);

  const auto* axes = GetRuntime().Service<VirtualAxes>();
  const float speedAxis = axes ? axes->GetAxis("Speed") : 0.0f;
  // The boost effect is part of the chase views only: other cameras leave it as it was.
  const bool chaseView = selectedCamera == 0 || selectedCamera == 1;
  Entity* particles = chaseView ? m_BoostParticles.Get() : nullptr;
  if (boost_ > 0.0f) {
    // During a cutscene engine power and particles stay as the last step left them; the throttle
    // has already moved.
    if (const auto level = Find<FlightLevelManager>(); level && level->IsCutscenePlaying()) return;
    enginePower_ = throttle_ * m_MaxEngineBoostPower * speedAxis;
    if (particles) particles->SetActive(true);
  } else {
    enginePower_ = throttle_ * m_MaxEnginePower * speedAxis;
    if (particles) particles->SetActive(false);
  }
}

void AeroplaneController::CalculateDrag() {
  // At speed 100 the default factor adds 0.1; the brakes multiply base and extra alike.
  const float extraDrag = move_.speed * m_DragIncreaseFactor;
  move_.body->SetDrag(airBrakes_ ? (m_OriginalDrag + extraDrag) * m_AirBrakesEffect
                                 : m_OriginalDrag + extraDrag);
  // A stopped aircraft turns freely; a fast one is held steady.
  move_.body->SetAngularDrag(m_OriginalAngularDrag * forwardSpeed_);
}

void AeroplaneController::CaluclateAerodynamicEffect() {
  const glm::vec3 velocity = move_.velocity;
  const float speed = move_.speed;
  if (!(speed > 0.0f)) return;
  const float dt = move_.dt;
  // The velocity's direction; a velocity shorter than 0.00001 has none.
  const float alignment = speed > 1e-5f ? glm::dot(move_.forward, velocity) / speed : 0.0f;
  // Squared cosine between nose and velocity: 1 when aligned, 0.25 at 60 degrees off, 0 when
  // sliding sideways.
  m_AeroFactor = alignment * alignment;

  // At forward speed 100, nearly aligned, with a 0.02 s step, t is about 100 * 0.02 * 0.02 = 0.04,
  // so the velocity goes 4% of the way to the nose direction.
  const float t = flight::Clamp01(m_AeroFactor * forwardSpeed_ * m_AerodynamicEffect * dt);
  const glm::vec3 newVelocity = glm::mix(velocity, move_.forward * forwardSpeed_, t);
  move_.body->SetVelocity(newVelocity);
  move_.SetVelocity(newVelocity);
  // Turning towards a zero velocity would turn towards nothing.
  if (move_.speed > 1e-6f) {
    const glm::quat towards = LookAlong(newVelocity, move_.up);
    const glm::quat turned =
        glm::normalize(glm::slerp(move_.rotation, towards, flight::Clamp01(m_AerodynamicEffect * dt)));
    move_.body->SetRotation(turned);
    move_.SetRotation(turned);
  }
}

void AeroplaneController::CalculateLinearForces() {
  glm::vec3 forces = enginePower_ * move_.forward;
  const glm::vec3 liftDirection = Normalized(glm::cross(move_.velocity, move_.right));
  const float zeroLiftFactor =
      m_ZeroLiftSpeed == 0.0f ? 0.0f : flight::InverseLerp(m_ZeroLiftSpeed, 0.0f, forwardSpeed_);
  // With the defaults, at forward speed 150 and full alignment, this is 22500 * 0.002 * 0.5 =
  // 22.5; the fade factor is 0.5 at half of m_ZeroLiftSpeed.
  const float liftPower = forwardSpeed_ * forwardSpeed_ * m_Lift * zeroLiftFactor * m_AeroFactor;
  forces += liftPower * liftDirection;
  move_.body->AddForce(forces);
}

void AeroplaneController::CalculateTorque() {
  glm::vec3 torque = pitchInput_ * m_PitchEffect * move_.right;
  torque += yawInput_ * m_YawEffect * move_.up;
  torque += -rollInput_ * m_RollEffect * move_.forward;
  torque += m_BankedTurnAmount * m_BankedTurnEffect * move_.up;
  // The scale leaves a standing or sideways-sliding aircraft unable to turn by its controls.
  move_.body->AddTorque(torque * forwardSpeed_ * m_AeroFactor);
}

void AeroplaneController::CalculateAltitude() {
  const glm::vec3 origin = GetTransform().Position();
  const PhysicsWorld* world = move_.body->World();
  // Measured from one unit above the origin, so a surface level with the origin is still below the
  // start.
  const auto below = world ? world->DistanceBelow(origin + glm::vec3(0, 1, 0)) : std::nullopt;
  altitude_ = below ? *below : origin.y;
}

}  // namespace sky
