/*
 * Rebinding runs as a small state machine around the input's capture: Listen starts it for one
 * cell, OnFrame waits until it is no longer waiting, and Finish turns the result into new
 * bindings, a message and a repaint. listening_ holds the index of the cell being captured, or -1
 * when idle, and swapped_ the action whose cells are marked. Refresh paints from both, so it is
 * called after they are set.
 */
#include "settings/rebind_panel.h"

#include "platform/input/input_system.h"
#include "platform/input/key_names.h"
#include "platform/scene/runtime.h"
#include "settings/settings_service.h"

namespace sky {
namespace {

// A slot is an index into the action's keys unless it is kPadSlot, which must be tested first.
// Count as a key or button means nothing is bound and shows as "-".
std::string CellText(const ControlAction& action, int slot) {
  if (slot == CaptureRequest::kPadSlot) {
    if (!action.padFixed.empty()) return action.padFixed;
    return action.pad == GamepadButton::Count ? "-" : PadLabel(action.pad);
  }
  const Key key = action.keys[static_cast<std::size_t>(slot)];
  return key == Key::Count ? "-" : KeyLabel(key);
}

}  // namespace

void RebindPanel::OnEnable() {
  swapped_.clear();
  listening_ = -1;
  if (message) message->text = "Click a key or a pad button to change it.";
  Refresh();
}

void RebindPanel::OnDisable() {
  // The capture belongs to the input system and outlives this panel, so a pending one is ended
  // here; otherwise it would be left with no OnFrame to finish it.
  if (auto* input = GetRuntime().Service<InputSystem>(); input && listening_ >= 0) {
    input->Capture().Cancel();
    input->Capture().Clear();
  }
  listening_ = -1;
}

void RebindPanel::Listen(std::size_t index) {
  auto* input = GetRuntime().Service<InputSystem>();
  if (!input || index >= cells.size()) return;
  const Cell& cell = cells[index];
  const ControlAction* action = input->Controls().Find(cell.action);
  if (!action || (cell.slot == CaptureRequest::kPadSlot && !action->padFixed.empty())) return;
  swapped_.clear();
  listening_ = static_cast<int>(index);
  input->Capture().Start({.action = cell.action, .slot = cell.slot});
  if (message) {
    message->text =
        std::string(cell.slot == CaptureRequest::kPadSlot ? "Press a pad button" : "Press a key") + " for " +
        action->label + "  -  Esc cancels";
  }
  Refresh();
}

void RebindPanel::OnFrame() {
  auto* input = GetRuntime().Service<InputSystem>();
  if (!input || listening_ < 0) return;
  BindingCapture& capture = input->Capture();
  // A click anywhere while listening means "never mind" (a click on a cell starts again there).
  if (const auto* device = GetRuntime().Service<DeviceInput>(); device && capture.Waiting()) {
    for (const PointerEvent& event : device->PointerEvents()) {
      if (event.kind == PointerEvent::Kind::Down) capture.Cancel();
    }
  }
  // A cancel made by the click above already ends the wait, so Finish runs in the same frame.
  if (capture.Waiting()) return;
  Finish();
}

void RebindPanel::Finish() {
  auto* input = GetRuntime().Service<InputSystem>();
  BindingCapture& capture = input->Capture();
  const CaptureRequest request = capture.Request();
  const ControlAction* action = input->Controls().Find(request.action);
  // The label is copied before the bindings change, because `action` may no longer be valid
  // afterwards.
  const std::string label = action ? action->label : request.action;
  if (capture.State() == BindingCapture::Status::Captured) {
    // The edit is made on a copy and handed over whole: through the settings service it is applied
    // and saved, without one it only reaches the input.
    ControlBindings controls = input->Controls();
    const bool pad = request.slot == CaptureRequest::kPadSlot;
    const RebindOutcome outcome = pad ? controls.BindPad(request.action, capture.CapturedPad())
                                      : controls.BindKey(request.action, request.slot, capture.CapturedKey());
    const std::string name = pad ? PadLabel(capture.CapturedPad()) : KeyLabel(capture.CapturedKey());
    if (auto* settings = GetRuntime().Service<SettingsService>()) {
      settings->Change([&](GameSettings& s) { s.controls = controls; });
    } else {
      input->SetControls(controls);
    }
    if (message) {
      if (outcome.takenFrom.empty()) {
        message->text = label + ": " + name;
      } else {
        // If Q was Brake's and this cell held E, the line reads "Q was Brake's: Brake now has E".
        const std::string instead = pad ? PadLabel(outcome.padInstead) : KeyLabel(outcome.keyInstead);
        message->text = name + " was " + outcome.takenFromLabel + "'s: " + outcome.takenFromLabel +
                        " now has " + (instead.empty() ? "nothing there" : instead);
      }
    }
    // This is an action id, not a cell, so Refresh marks the action's other cells too. It is empty
    // when nothing was taken.
    swapped_ = outcome.takenFrom;
  } else if (message) {
    message->text = "Kept as it was: " + label;
  }
  capture.Clear();
  listening_ = -1;
  Refresh();
}

void RebindPanel::Refresh() {
  const auto* input = GetRuntime().Service<InputSystem>();
  if (!input) return;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell& cell = cells[i];
    const ControlAction* action = input->Controls().Find(cell.action);
    if (!action) continue;
    const bool listening = static_cast<int>(i) == listening_;
    if (cell.text) cell.text->text = listening ? "..." : CellText(*action, cell.slot);
    if (cell.face) {
      cell.face->color = listening                                        ? listeningColour
                         : (!swapped_.empty() && cell.action == swapped_) ? swappedColour
                                                                          : restColour;
    }
  }
}

}  // namespace sky
