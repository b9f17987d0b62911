#pragma once
// Waits for the key or gamepad button a player presses for a control being rebound. Only a press
// made after the capture started counts (the key or click that chose the control does not), and
// only a key for a key slot, a pad button for the pad slot: sticks and triggers never count,
// wherever they rest or drift. Escape cancels either.
//
//   capture.Start({.action = "rocket", .slot = 0});   // then, each frame start:
//   if (capture.Poll(device) && capture.State() == BindingCapture::Status::Captured) ... CapturedKey()

#include <string>

#include "platform/input/device_input.h"

namespace sky {

struct CaptureRequest {
  std::string action;  // a ControlBindings action id
  int slot = 0;        // 0 or 1: a key slot; kPadSlot: the pad button
  static constexpr int kPadSlot = 2;
};

class BindingCapture {
public:
  enum class Status { Idle, Waiting, Captured, Cancelled };

  // Starts waiting (a capture already waiting is replaced).
  void Start(CaptureRequest request);
  // Ends a waiting capture as cancelled (a click elsewhere).
  void Cancel();
  // Reads this frame's presses while waiting; true in the frame the capture ends.
  bool Poll(const DeviceInput& device);
  // Back to Idle once the result has been taken.
  void Clear() { status_ = Status::Idle; }

  Status State() const { return status_; }
  bool Waiting() const { return status_ == Status::Waiting; }
  const CaptureRequest& Request() const { return request_; }
  Key CapturedKey() const { return key_; }
  GamepadButton CapturedPad() const { return pad_; }

private:
  Status status_ = Status::Idle;
  CaptureRequest request_;
  Key key_ = Key::Count;
  GamepadButton pad_ = GamepadButton::Count;
};

}  // namespace sky
