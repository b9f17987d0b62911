#include "content/hud_behaviours.h"

#include "content/aircraft_hud_link.h"
#include "fx/confetti.h"
#include "gameplay/level_manager.h"
#include "gameplay/scoring_manager.h"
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
  shown_ = up;
}

namespace {

bool Usable(const Button& button) {
  return button.GetEntity().ActiveInTree() && button.IsInteractable();
}

}  // namespace

void HudShortcuts::OnFrame() {
  const DeviceInput* device = GetRuntime().Service<DeviceInput>();
  if (!device) return;
  for (const Shortcut& shortcut : shortcuts) {
    const bool pressed = (shortcut.key != Key::Count && device->KeyPressed(shortcut.key)) ||
                         (shortcut.padButton != GamepadButton::Count && device->GamepadButtonPressed(shortcut.padButton));
    if (!pressed) continue;
    for (const Ref<Button>& candidate : shortcut.buttons) {
      Button* button = candidate.Get();
      if (button && Usable(*button)) {
        button->Invoke();
        break;
      }
    }
  }
}

void OpenThrottle::OnStart() {
  if (auto* axes = GetRuntime().Service<VirtualAxes>()) axes->SetAxis("Throttle", 1.0f);
}

}  // namespace sky
