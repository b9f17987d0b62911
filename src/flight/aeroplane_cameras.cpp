// The camera set of AeroplaneController: which of the aircraft's camera objects is switched on.
// Switching a camera object on makes it the one the frame is drawn from (the most recently
// switched-on camera wins); the camera rig blends between them.
#include <spdlog/spdlog.h>

#include "flight/aeroplane_controller.h"
#include "platform/camera/virtual_camera_base.h"
#include "platform/scene/entity.h"

namespace sky {

Entity* AeroplaneController::CameraAt(int index) const {
  if (index < 0 || index >= static_cast<int>(Cameras.size())) {
    spdlog::error("flight: aircraft '{}' has no camera at index {}", GetEntity().Name(), index);
    return nullptr;
  }
  return Cameras[index].Get();
}

void AeroplaneController::SetCamera() { m_VirtualCamera = CameraAt(selectedCamera); }

void AeroplaneController::TurnOnCamera() {
  if (!m_VirtualCamera) m_VirtualCamera = CameraAt(selectedCamera);
  if (m_VirtualCamera) m_VirtualCamera->SetActive(true);
}

void AeroplaneController::TurnOffCamera() {
  if (!m_VirtualCamera) m_VirtualCamera = CameraAt(selectedCamera);
  if (m_VirtualCamera) m_VirtualCamera->SetActive(false);
}

void AeroplaneController::TurnOnStartCamera() {
  SetCamera();
  TurnOnCamera();
}

void AeroplaneController::ChangeCameraAngle() {
  if (Cameras.empty()) return;
  TurnOffCamera();
  selectedCamera = (selectedCamera + 1) % static_cast<int>(Cameras.size());
  m_VirtualCamera = CameraAt(selectedCamera);
  if (m_VirtualCamera) m_VirtualCamera->SetActive(true);
}

void AeroplaneController::AirPlaneDestroyCameraChange() {
  Entity* camera = m_VirtualCamera.Get();
  if (!camera) return;
  camera->SetParent(nullptr, true);  // stays where it is in the world
  // It keeps looking at what it looked at, but no longer follows.
  if (auto* rig = camera->GetComponent<VirtualCameraBase>()) rig->follow.Reset();
}

Task AeroplaneController::ChangeEndofTerrainBool() {
  co_await RealSeconds(10.0);
  EndOfTerrainOnce = true;
}

}  // namespace sky
