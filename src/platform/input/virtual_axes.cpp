/*
 * Keeps axis values in a list and buttons in a map, adding a name on its first write, so reading
 * an unknown name gives 0 or false and adds nothing. A button change passes through two stages:
 * the setters mark it pending, and BeginFrame makes it the frame's answer. Readers therefore agree
 * for a whole frame, wherever in it a setter ran.
 */
#include "platform/input/virtual_axes.h"

namespace sky {

const NamedAxes::Axis* NamedAxes::Find(std::string_view name) const {
  // The axes' names differ in length or first letter, so most mismatches end before a string compare.
  for (const Axis& axis : axes_) {
    if (axis.name.size() == name.size() && (name.empty() || axis.name[0] == name[0]) && axis.name == name) {
      return &axis;
    }
  }
  return nullptr;
}

float NamedAxes::GetAxis(std::string_view name) const {
  const Axis* axis = Find(name);
  return axis ? axis->value : 0.0f;
}

void NamedAxes::SetAxis(std::string_view name, float value) {
  for (Axis& axis : axes_) {
    if (axis.name == name) {
      axis.value = value;
      return;
    }
  }
  axes_.push_back({std::string(name), value});
}

void VirtualAxes::SetButtonDown(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
  // Setting a held button down again is no new press.
  if (!it->second.held) it->second.pressedPending = true;
  it->second.held = true;
}

void VirtualAxes::SetButtonUp(std::string_view name) {
  const auto it = buttons_.find(name);
  if (it == buttons_.end() || !it->second.held) return;
  it->second.held = false;
  it->second.releasedPending = true;
}

bool VirtualAxes::GetButton(std::string_view name) const {
  const auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}

bool VirtualAxes::GetButtonDown(std::string_view name) const {
  const auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.pressed;
}

bool VirtualAxes::GetButtonUp(std::string_view name) const {
  const auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.released;
}

// A press and release between two calls are both reported in the next frame, though GetButton
// already says false.
void VirtualAxes::BeginFrame() {
  for (auto& [name, button] : buttons_) {
    button.pressed = button.pressedPending;
    button.released = button.releasedPending;
    button.pressedPending = button.releasedPending = false;
  }
}

}  // namespace sky
