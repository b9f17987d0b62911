#include "content/hud_button_looks.h"

#include <cmath>

#include "content/ui_style.h"
#include "platform/input/virtual_axes.h"
#include "platform/scene/runtime.h"

namespace sky {

using namespace ui_style;

void ToggleLook::OnFrame() {
  const int hinted = hint && hint->ActiveSelf() ? 1 : 0;
  if (hinted != hintShown_) {
    hintShown_ = hinted;
    // The line gives up its right end to the hint (and shrinks to fit what is left).
    if (Text* line = stateLine.Get()) {
      auto* rect = line->GetEntity().GetComponent<UiRect>();
      if (lineWidth_ < 0.0f) lineWidth_ = rect->sizeDelta.x;
      constexpr float kHintRoom = 56.0f;
      rect->anchoredPosition.x = hinted ? -kHintRoom * 0.5f : 0.0f;
      rect->sizeDelta.x = hinted ? lineWidth_ - kHintRoom : lineWidth_;
    }
  }
  const int on = isOn && isOn() ? 1 : 0;
  if (on == shown_) return;  // written only on a change: the layout keeps its cache
  shown_ = on;
  // On: the secondary face with bright text, as a lit switch. Off: the dim face with muted text.
  const bool lit = on || !dimWhenOff;
  if (UiImage* image = face.Get()) image->color = lit ? kSecondary : kPanelRaised;
  // The alpha is the disabled look's.
  if (Text* name = label.Get()) name->color = glm::vec4(glm::vec3(lit ? kText : kTextMuted), name->color.a);
  if (Text* line = stateLine.Get()) {
    line->text = on ? onText : offText;
    line->color = lit ? kAccent : kTextMuted;
  }
}

bool HoldLook::Lit() const {
  const AxisHoldButton* button = hold.Get();
  if (!button) return false;
  if (button->IsHeld()) return true;
  const auto* axes = GetRuntime().Service<VirtualAxes>();
  if (!axes || button->axis.empty() || button->pressedValue == button->releasedValue) return false;
  // Most of the way from rest to the pressed value: a key's ramp lights it once it is well in.
  const float travel =
      (axes->GetAxis(button->axis) - button->releasedValue) / (button->pressedValue - button->releasedValue);
  return travel > 0.5f;
}

void HoldLook::OnFrame() {
  const int lit = Lit() ? 1 : 0;
  if (lit == shown_) return;
  shown_ = lit;
  if (UiImage* image = face.Get()) image->color = lit ? kAccent : restFace;
  if (Text* name = label.Get()) name->color = lit ? kAccentText : restText;
  // The key hint is drawn in the lit face's colour: on a lit face it takes the name's colour.
  if (Text* key = hint.Get()) key->color = lit ? kAccentText : kAccent;
}

void DisabledLook::OnFrame() {
  const Button* target = button.Get();
  const int off = target && !target->IsInteractable() ? 1 : 0;
  if (off == shown_) return;
  shown_ = off;
  if (Text* text = label.Get()) text->color.a = off ? kLabelAlpha : 1.0f;
}

}  // namespace sky
