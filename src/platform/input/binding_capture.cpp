/*
 * Runs one rebinding capture as a small state machine: Start begins the wait, and Poll or Cancel
 * ends it. Poll reports only the endings it causes itself, so a caller of Cancel gets no true from
 * it afterwards.
 */
#include "platform/input/binding_capture.h"

namespace sky {

void BindingCapture::Start(CaptureRequest request) {
  request_ = std::move(request);
  status_ = Status::Waiting;
  key_ = Key::Count;
  pad_ = GamepadButton::Count;
}

void BindingCapture::Cancel() {
  if (status_ == Status::Waiting) status_ = Status::Cancelled;
}

bool BindingCapture::Poll(const DeviceInput& device) {
  if (status_ != Status::Waiting) return false;
  // Tested before the scan below, which would otherwise take Escape as the new key.
  if (device.KeyPressed(Key::Escape)) {
    status_ = Status::Cancelled;
    return true;
  }
  if (request_.slot == CaptureRequest::kPadSlot) {
    if (!device.GamepadConnected()) return false;
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
      if (device.GamepadButtonPressed(static_cast<GamepadButton>(b))) {
        pad_ = static_cast<GamepadButton>(b);
        status_ = Status::Captured;
        return true;
      }
    }
    return false;
  }
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
    // If several keys go down in one frame, the lowest enum value wins.
    if (device.KeyPressed(static_cast<Key>(k))) {
      key_ = static_cast<Key>(k);
      status_ = Status::Captured;
      return true;
    }
  }
  return false;
}

}  // namespace sky
