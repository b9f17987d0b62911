#pragma once
// How platform events become DeviceInput state. Kept apart from the window so the mapping can be
// tested with made-up events.

#include <SDL.h>

#include <optional>

#include "platform/input/device_input.h"

namespace sky {

// The game's key for a physical key, or nothing for keys the game does not use.
std::optional<Key> KeyFromScancode(SDL_Scancode scancode);
std::optional<GamepadButton> GamepadButtonFromSdl(Uint8 button);
std::optional<GamepadAxis> GamepadAxisFromSdl(Uint8 axis);
// -32768..32767 to -1..1 for sticks (y flipped so up is +1), 0..1 for triggers.
float GamepadAxisValue(GamepadAxis axis, Sint16 raw);

// Touch fingers get small pointer ids (1, 2, ...) for as long as they touch; the mouse is 0.
class TouchSlots {
public:
  // The id for a finger going down (the lowest free one).
  int Press(SDL_FingerID finger);
  // The id of a finger already down, or 0 when unknown.
  int Find(SDL_FingerID finger) const;
  // Frees the finger's id and returns it (0 when unknown).
  int Release(SDL_FingerID finger);

private:
  static constexpr int kSlots = 10;
  SDL_FingerID fingers_[kSlots] = {};
  bool used_[kSlots] = {};
};

}  // namespace sky
