#pragma once
// Raw state of the keyboard, gamepad, pointer and text entry, written by the app from platform
// events at the start of each frame and read by the input bindings and the interface toolkit.
// Reached as a runtime service: runtime.Service<DeviceInput>().

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace sky {

enum class Key {
  Left,
  Right,
  Up,
  Down,
  W,
  A,
  S,
  D,
  Q,
  E,
  LeftShift,
  RightShift,
  Space,
  F,
  C,
  M,
  P,
  R,
  T,
  L,
  Escape,
  Enter,
  Backspace,
  Delete,
  Home,
  End,
  Tab,
  F3,
  F11,
  F12,
  // The rest of a keyboard, so any of them can be bound to a control.
  B,
  G,
  H,
  I,
  J,
  K,
  N,
  O,
  U,
  V,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  Insert,
  PageUp,
  PageDown,
  Comma,
  Period,
  Slash,
  Semicolon,
  Apostrophe,
  Minus,
  Equals,
  LeftBracket,
  RightBracket,
  Backslash,
  Backquote,
  Count
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
enum class GamepadButton {
  South,
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  Back,
  Start,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftStick,
  RightStick,
  Count
};

// One pointer or touch contact event, in window pixels (origin top-left).
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  int pointerId = 0;  // 0 the mouse, 1.. touch fingers
  glm::vec2 position{0.0f};
};

class DeviceInput {
public:
  // Called by the app before it pumps this frame's events: clears the per-frame edges.
  void BeginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    padPressed_.fill(false);
    anyKeyPressed_ = anyPadPressed_ = false;
    pointerEvents_.clear();
    text_.clear();
  }

  void SetKey(Key key, bool down) {
    const auto i = static_cast<std::size_t>(key);
    if (down && !held_[i]) pressed_[i] = anyKeyPressed_ = true;
    if (!down && held_[i]) released_[i] = true;
    if (down != held_[i]) heldCount_ += down ? 1 : -1;
    held_[i] = down;
  }
  bool KeyHeld(Key key) const { return held_[static_cast<std::size_t>(key)]; }
  // Some key is held now.
  bool AnyKeyHeld() const { return heldCount_ > 0; }
  bool KeyPressed(Key key) const { return pressed_[static_cast<std::size_t>(key)]; }
  bool KeyReleased(Key key) const { return released_[static_cast<std::size_t>(key)]; }
  // Some key went down this frame.
  bool AnyKeyPressed() const { return anyKeyPressed_; }

  // Sticks -1..1 (y up is negative on most pads: the app flips it so up is +1); triggers 0..1.
  void SetGamepadAxis(GamepadAxis axis, float value) { axes_[static_cast<std::size_t>(axis)] = value; }
  float GamepadAxisValue(GamepadAxis axis) const { return axes_[static_cast<std::size_t>(axis)]; }
  void SetGamepadButton(GamepadButton button, bool down) {
    const auto i = static_cast<std::size_t>(button);
    if (down && !padHeld_[i]) padPressed_[i] = anyPadPressed_ = true;
    padHeld_[i] = down;
  }
  bool GamepadButtonHeld(GamepadButton button) const { return padHeld_[static_cast<std::size_t>(button)]; }
  bool GamepadButtonPressed(GamepadButton button) const {
    return padPressed_[static_cast<std::size_t>(button)];
  }
  // Some pad button went down this frame.
  bool AnyGamepadButtonPressed() const { return anyPadPressed_; }
  void SetGamepadConnected(bool connected) {
    gamepadConnected_ = connected;
    if (!connected) {
      axes_.fill(0.0f);
      padHeld_.fill(false);
    }
  }
  bool GamepadConnected() const { return gamepadConnected_; }

  void PushPointer(const PointerEvent& event) { pointerEvents_.push_back(event); }
  const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }

  // UTF-8 text typed this frame (for text inputs).
  void AppendText(const std::string& utf8) { text_ += utf8; }
  const std::string& TextThisFrame() const { return text_; }

private:
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  static constexpr std::size_t kPadButtons = static_cast<std::size_t>(GamepadButton::Count);
  std::array<bool, kKeys> held_{}, pressed_{}, released_{};
  std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes_{};
  std::array<bool, kPadButtons> padHeld_{}, padPressed_{};
  int heldCount_ = 0;                                   // entries of held_ set
  bool anyKeyPressed_ = false, anyPadPressed_ = false;  // some entry of pressed_ / padPressed_ is set
  bool gamepadConnected_ = false;
  std::vector<PointerEvent> pointerEvents_;
  std::string text_;
};

}  // namespace sky
