#pragma once
// What a virtual camera computes each update and the brain blends: a pose and a lens.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sky {

struct CameraLens {
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 5000.0f;
};

struct CameraState {
  glm::vec3 rawPosition{0.0f};
  glm::quat rawOrientation{1.0f, 0.0f, 0.0f, 0.0f};
  CameraLens lens;
};

// The stages of a virtual camera's update; extensions are called after each one.
enum class CameraStage { Body = 0, Aim = 1, Noise = 2, Finalize = 3 };

// a at t = 0, b at t = 1: positions and lens interpolated, orientations slerped.
CameraState BlendStates(const CameraState& a, const CameraState& b, float t);

// Share of a remaining distance covered in dt by damping of `dampTime` seconds (the time to
// close 99% of a gap). 1 when dampTime is 0 or less: no damping.
float DampFraction(float dampTime, float dt);

}  // namespace sky
