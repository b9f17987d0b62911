/*
 * Behaviours that read the managers and input services and carry the result to the interface:
 * result texts, confetti, the stick's knob, button shortcuts with their hints, and the opening
 * throttle. Each looks up what it needs when it runs and does nothing while that is absent. For
 * shortcuts, a frame first settles which device was used last, then rewrites the hints if needed,
 * and only then clicks buttons.
 */
#include "content/hud_behaviours.h"

#include <algorithm>
#include <cmath>

#include "content/aircraft_hud_link.h"
#include "fx/confetti.h"
#include "gameplay/level_manager.h"
#include "gameplay/scoring_manager.h"
#include "platform/input/input_system.h"
#include "platform/input/key_names.h"
#include "platform/input/virtual_axes.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

void ResultTitle::OnFrame() {
  Text* shown = title.Get();
  auto scoring = ScoringManager::GetInstance();
  if (!shown || !scoring) return;
  shown->text = scoring->isWinOrLose ? "LEVEL COMPLETE" : "LEVEL FAILED";
  if (Text* why = reason.Get()) why->text = scoring->isWinOrLose ? "" : LossReason();
}

// A lost race is checked first, so it takes precedence over whatever the aircraft's link reports.
// Without a level, an aircraft or a link the reason is empty.
std::string ResultTitle::LossReason() {
  auto level = LevelManager::GetInstance();
  if (!level) return "";
  if (!level->isRaceWinOrLose) return "A rival won the race";
  Entity* aircraft = level->AirPlane.Get();
  const auto* link = aircraft ? aircraft->GetComponent<AircraftHudLink>() : nullptr;
  return link ? link->LossReason() : "";
}

void FiveStarConfetti::OnFrame() {
  const bool up = lastStar && lastStar->ActiveInTree();
  if (up && !shown_) {
    if (auto confetti = Confetti::GetInstance()) confetti->ShowConfetti();
  }
  // Remembering the last state makes the burst fire on the change from hidden to shown, not on
  // each frame the star stays up.
  shown_ = up;
}

void StickKnob::OnLateFrame() {
  UiRect* handle = knob.Get();
  const UiRect* area = GetEntity().GetComponent<UiRect>();
  const auto* axes = GetRuntime().Service<JoystickAxes>();
  if (!handle || !area || !area->HasLayout() || !axes) return;
  glm::vec2 value(axes->GetAxis("Horizontal"), axes->GetAxis("Vertical"));
  // Keeps the knob within a circle: a full diagonal (1, 1) has length 1.41 and becomes about
  // (0.71, 0.71).
  if (glm::length(value) > 1.0f) value = glm::normalize(value);
  handle->anchorMin = handle->anchorMax = {0.5f, 0.5f};
  // Half the area's width is the travel on both axes: with a width of 200, a value of (0.5, 0)
  // moves the knob 50 to the right of the centre.
  handle->anchoredPosition = value * area->Size().x * 0.5f;
}

namespace {

bool Usable(const Button& button) { return button.GetEntity().ActiveInTree() && button.IsInteractable(); }

}  // namespace

void HudShortcuts::ShowHints(const ControlBindings& controls, std::uint64_t version) {
  // Texts are rewritten only when the device or the bindings' version changes. The version kept
  // starts at 0, so the first nonzero one also gets through and hides the hints while no device
  // has been used.
  if (shown_ == lastUsed_ && shownFor_ == version) return;
  shown_ = lastUsed_;
  shownFor_ = version;
  auto hintIn = [](Entity* control) -> Text* {
    Entity* hint = control ? control->FindChild("Hint") : nullptr;
    return hint ? hint->GetComponent<Text>() : nullptr;
  };
  auto hintOf = [&](const Ref<Button>& button) { return hintIn(button ? &button->GetEntity() : nullptr); };
  // Gives an empty name for Device::None, which is what hides the hints once the pointer is used.
  auto nameOf = [&](const std::string& action) {
    return lastUsed_ == Device::Keyboard  ? KeyLabel(controls.FirstKey(action))
           : lastUsed_ == Device::Gamepad ? PadLabel(controls.Pad(action))
                                          : std::string();
  };
  for (const Hint& hint : hints) {
    if (Text* text = hintIn(hint.control.Get())) {
      text->text = nameOf(hint.action);
      text->GetEntity().SetActive(!text->text.empty());
    }
  }
  // All shortcut hints are cleared before any is written, since the next pass takes an empty text
  // to mean that the button has no name yet.
  for (const Shortcut& shortcut : shortcuts) {
    for (const Ref<Button>& button : shortcut.buttons) {
      if (Text* text = hintOf(button)) {
        text->text.clear();
        text->GetEntity().SetActive(false);
      }
    }
  }
  // A button reached by several shortcuts shows the first that the device has.
  for (const Shortcut& shortcut : shortcuts) {
    const std::string name = nameOf(shortcut.action);
    if (name.empty()) continue;
    for (const Ref<Button>& button : shortcut.buttons) {
      Text* text = hintOf(button);
      if (!text || !text->text.empty()) continue;
      text->text = name;
      text->GetEntity().SetActive(true);
    }
  }
}

void HudShortcuts::OnFrame() {
  const DeviceInput* device = GetRuntime().Service<DeviceInput>();
  const InputSystem* input = GetRuntime().Service<InputSystem>();
  if (!device || !input) return;
  // A shortcut acts on a key or pad button going down: none this frame, none acts.
  bool anyPressed = false;
  if (device->AnyKeyPressed()) {
    lastUsed_ = Device::Keyboard;
    anyPressed = true;
  }
  if (device->GamepadConnected()) {
    if (device->AnyGamepadButtonPressed()) {
      lastUsed_ = Device::Gamepad;
      anyPressed = true;
    }
    for (GamepadAxis stick : {GamepadAxis::LeftX, GamepadAxis::LeftY}) {
      // A stick past half its travel changes the hints to the gamepad's but doesn't count as a
      // press, so it can't set off a shortcut.
      if (std::abs(device->GamepadAxisValue(stick)) > 0.5f) lastUsed_ = Device::Gamepad;
    }
  }
  // Checked last, so a pointer press in the same frame as a key decides the hints; the key's
  // shortcut still acts.
  for (const PointerEvent& event : device->PointerEvents()) {
    if (event.kind == PointerEvent::Kind::Down) lastUsed_ = Device::None;
  }
  // Must come before the return below: a pointer press or a rebinding changes the hints on frames
  // without any key press.
  ShowHints(input->Controls(), input->ControlsVersion());
  if (!anyPressed) return;
  for (const Shortcut& shortcut : shortcuts) {
    if (!input->ActionPressed(shortcut.action)) continue;
    for (const Ref<Button>& candidate : shortcut.buttons) {
      Button* button = candidate.Get();
      // Tested at the moment of each shortcut, so a click made earlier in this loop can change
      // which button a later shortcut finds usable. At most one button is clicked per shortcut.
      if (button && Usable(*button)) {
        button->Invoke();
        break;
      }
    }
  }
}

void OpenThrottle::OnStart() {
  // Written once at the start and not held there, so a later write to the axis stands.
  if (auto* axes = GetRuntime().Service<VirtualAxes>()) axes->SetAxis("Throttle", 1.0f);
}

}  // namespace sky
