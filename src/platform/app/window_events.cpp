/*
 * Translates SDL's input codes into the game's own keys, buttons, axes and touch numbers. The code
 * lookups keep no state and return nothing for an input the game has no name for, so a caller can
 * drop it. An axis event takes two steps: GamepadAxisFromSdl names the axis, then GamepadAxisValue
 * scales the raw reading according to that name. TouchSlots is the one part with memory: it gives
 * each finger a small number from press to release.
 */
#include "platform/app/window_events.h"

#include <algorithm>
#include <utility>

namespace sky {

namespace {

// The keys only a rebinding uses.
std::optional<Key> OtherKeyFromScancode(SDL_Scancode scancode) {
  // Built once and searched from the start. A key belongs either here or in the switch of
  // KeyFromScancode; the switch is asked first, so an entry here for a key it handles would have
  // no effect.
  static const std::pair<SDL_Scancode, Key> kOthers[] = {
      {SDL_SCANCODE_B, Key::B},
      {SDL_SCANCODE_G, Key::G},
      {SDL_SCANCODE_H, Key::H},
      {SDL_SCANCODE_I, Key::I},
      {SDL_SCANCODE_J, Key::J},
      {SDL_SCANCODE_K, Key::K},
      {SDL_SCANCODE_N, Key::N},
      {SDL_SCANCODE_O, Key::O},
      {SDL_SCANCODE_U, Key::U},
      {SDL_SCANCODE_V, Key::V},
      {SDL_SCANCODE_X, Key::X},
      {SDL_SCANCODE_Y, Key::Y},
      {SDL_SCANCODE_Z, Key::Z},
      {SDL_SCANCODE_0, Key::Num0},
      {SDL_SCANCODE_1, Key::Num1},
      {SDL_SCANCODE_2, Key::Num2},
      {SDL_SCANCODE_3, Key::Num3},
      {SDL_SCANCODE_4, Key::Num4},
      {SDL_SCANCODE_5, Key::Num5},
      {SDL_SCANCODE_6, Key::Num6},
      {SDL_SCANCODE_7, Key::Num7},
      {SDL_SCANCODE_8, Key::Num8},
      {SDL_SCANCODE_9, Key::Num9},
      {SDL_SCANCODE_F1, Key::F1},
      {SDL_SCANCODE_F2, Key::F2},
      {SDL_SCANCODE_F4, Key::F4},
      {SDL_SCANCODE_F5, Key::F5},
      {SDL_SCANCODE_F6, Key::F6},
      {SDL_SCANCODE_F7, Key::F7},
      {SDL_SCANCODE_F8, Key::F8},
      {SDL_SCANCODE_F9, Key::F9},
      {SDL_SCANCODE_F10, Key::F10},
      {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
      {SDL_SCANCODE_RCTRL, Key::RightCtrl},
      {SDL_SCANCODE_LALT, Key::LeftAlt},
      {SDL_SCANCODE_RALT, Key::RightAlt},
      {SDL_SCANCODE_INSERT, Key::Insert},
      {SDL_SCANCODE_PAGEUP, Key::PageUp},
      {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
      {SDL_SCANCODE_COMMA, Key::Comma},
      {SDL_SCANCODE_PERIOD, Key::Period},
      {SDL_SCANCODE_SLASH, Key::Slash},
      {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
      {SDL_SCANCODE_APOSTROPHE, Key::Apostrophe},
      {SDL_SCANCODE_MINUS, Key::Minus},
      {SDL_SCANCODE_EQUALS, Key::Equals},
      {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
      {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
      {SDL_SCANCODE_BACKSLASH, Key::Backslash},
      {SDL_SCANCODE_GRAVE, Key::Backquote},
  };
  for (const auto& [code, key] : kOthers) {
    if (code == scancode) return key;
  }
  return std::nullopt;
}

}  // namespace

// Works on scancodes, which name a key's place on the keyboard and not its letter, so W, A, S and
// D keep their shape under the hand on other layouts.
std::optional<Key> KeyFromScancode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_A:
      return Key::A;
    case SDL_SCANCODE_S:
      return Key::S;
    case SDL_SCANCODE_D:
      return Key::D;
    case SDL_SCANCODE_Q:
      return Key::Q;
    case SDL_SCANCODE_E:
      return Key::E;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_F:
      return Key::F;
    case SDL_SCANCODE_C:
      return Key::C;
    case SDL_SCANCODE_M:
      return Key::M;
    case SDL_SCANCODE_P:
      return Key::P;
    case SDL_SCANCODE_R:
      return Key::R;
    case SDL_SCANCODE_T:
      return Key::T;
    case SDL_SCANCODE_L:
      return Key::L;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_RETURN:
    // Both Enter keys give the same Key, so the game cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_DELETE:
      return Key::Delete;
    case SDL_SCANCODE_HOME:
      return Key::Home;
    case SDL_SCANCODE_END:
      return Key::End;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_F3:
      return Key::F3;
    case SDL_SCANCODE_F11:
      return Key::F11;
    case SDL_SCANCODE_F12:
      return Key::F12;
    default:
      // Not an everyday key: the table of rebinding keys has the last word, and returns nothing if
      // it does not know the key either.
      return OtherKeyFromScancode(scancode);
  }
}

std::optional<GamepadButton> GamepadButtonFromSdl(Uint8 button) {
  switch (button) {
    // The game names the four face buttons by position, so A becomes South and Y becomes North
    // whatever is printed on the pad.
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    default:
      // Buttons without a case above, such as the guide button, are reported as nothing.
      return std::nullopt;
  }
}

// Only picks the name; the sign and range of the reading are settled in GamepadAxisValue.
std::optional<GamepadAxis> GamepadAxisFromSdl(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::TriggerRight;
    default:
      return std::nullopt;
  }
}

// Sticks come out from -1 to 1 with up positive, triggers from 0 to 1. No dead zone is applied
// here, so a stick's small drift around the centre passes through.
float GamepadAxisValue(GamepadAxis axis, Sint16 raw) {
  // Sint16 reaches one step further down than up: -32768 / 32767 is slightly below -1, and the
  // clamp brings it back to exactly -1.
  const float value = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
  switch (axis) {
    case GamepadAxis::LeftY:
    case GamepadAxis::RightY:
      // A stick pulled fully down reads 32767 and becomes -1.
      return -value;  // pads report down as positive
    case GamepadAxis::TriggerLeft:
    case GamepadAxis::TriggerRight:
      // Triggers have no negative side, so a reading below zero counts as released.
      return std::max(value, 0.0f);
    default:
      return value;
  }
}

// Returns a number from 1 to kSlots, leaving 0 free to mean no slot. The lowest free slot is
// taken: if fingers hold 1 and 2 and the first lifts, the next new finger gets 1 while the other
// keeps 2.
int TouchSlots::Press(SDL_FingerID finger) {
  // A repeated press of a finger already down keeps its number instead of taking a second slot.
  if (const int existing = Find(finger)) return existing;
  for (int i = 0; i < kSlots; ++i) {
    if (!used_[i]) {
      used_[i] = true;
      fingers_[i] = finger;
      return i + 1;
    }
  }
  return 0;  // more fingers than slots: the extra ones are ignored
}

int TouchSlots::Find(SDL_FingerID finger) const {
  for (int i = 0; i < kSlots; ++i) {
    // Release leaves the old finger id in place, so the id counts only while its slot is marked
    // used.
    if (used_[i] && fingers_[i] == finger) return i + 1;
  }
  return 0;
}

// Returns the number the finger had, so the caller can still end that touch; 0 means the finger
// never had a slot or was already released.
int TouchSlots::Release(SDL_FingerID finger) {
  const int id = Find(finger);
  // Numbers start at 1 and the array at 0.
  if (id) used_[id - 1] = false;
  return id;
}

}  // namespace sky
