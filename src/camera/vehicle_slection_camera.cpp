/*
 * Gathers the frame's pointer events into a table of held touches, then eases the turn rate and
 * the zoom according to how many are held. The resulting turn is applied to position and rotation
 * alike, so the stand keeps its place in the view.
 */
#include "camera/vehicle_slection_camera.h"

#include <algorithm>

#include "platform/input/device_input.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {

float MoveTowards(float value, float target, float fraction) { return value + (target - value) * fraction; }

}  // namespace

void VehicleSlectionCamera::TrackTouches() {
  // Movement counts for one frame only, but the entries stay, so a finger held still is still a
  // touch.
  for (auto& [id, touch] : touches_) touch = Touch{};
  const auto* input = GetRuntime().Service<DeviceInput>();
  if (!input) return;
  for (const PointerEvent& event : input->PointerEvents()) {
    switch (event.kind) {
      case PointerEvent::Kind::Down:
        touches_[event.pointerId] = Touch{};
        lastPositions_[event.pointerId] = event.position;
        break;
      case PointerEvent::Kind::Move: {
        auto touch = touches_.find(event.pointerId);
        if (touch == touches_.end()) break;  // a hovering mouse is not a touch
        // Several moves in one frame add up, each measured from the position before it.
        touch->second.moved += event.position - lastPositions_[event.pointerId];
        touch->second.moving = true;
        lastPositions_[event.pointerId] = event.position;
        break;
      }
      case PointerEvent::Kind::Up:
        touches_.erase(event.pointerId);
        lastPositions_.erase(event.pointerId);
        break;
    }
  }
}

void VehicleSlectionCamera::OnFrame() {
  TrackTouches();
  const float dt = GetTime().DeltaTime();
  Camera* camera = Camera::Main(GetRuntime());
  // A single finger at rest changes neither turn rate nor zoom: the camera keeps turning at the
  // last rate.
  if (touches_.size() == 1) {
    const Touch& touch = touches_.begin()->second;
    if (touch.moving) {
      // Movement is capped at 2 pixels, so at speed 1 the rate heads for at most 2 degrees a
      // frame. A 0.02 s frame closes 6% of the gap.
      x = MoveTowards(x, cameraRotateSpeed * std::clamp(touch.moved.x, -2.0f, 2.0f),
                      std::clamp(dt * 3.0f, 0.0f, 1.0f));
      if (camera) {
        camera->fieldOfView = std::clamp(camera->fieldOfView, 40.0f, 60.0f);
        camera->fieldOfView = MoveTowards(camera->fieldOfView, 40.0f, std::clamp(dt, 0.0f, 1.0f));
      }
      holdTimer += dt;
    }
  } else {
    x = MoveTowards(x, cameraRotateSpeed * 0.02f, std::clamp(dt * 3.0f, 0.0f, 1.0f));
    if (camera) camera->fieldOfView = MoveTowards(camera->fieldOfView, 60.0f, std::clamp(dt, 0.0f, 1.0f));
    holdTimer = 0.0f;
  }
  if (!vehicleRoot) return;
  const glm::vec3 pivot = vehicleRoot->GetTransform().Position();
  const glm::quat turn = glm::angleAxis(glm::radians(x), glm::vec3(0.0f, 1.0f, 0.0f));
  Transform& self = GetTransform();
  // The offset from the stand is turned, not the position itself, which keeps the distance to the
  // stand.
  self.SetPosition(pivot + turn * (self.Position() - pivot));
  self.SetRotation(turn * self.Rotation());
}

}  // namespace sky
