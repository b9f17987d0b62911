#include "platform/ui/selectable.h"

#include "platform/scene/entity.h"

namespace sky {

bool Selectable::IsInteractable() const { return interactable && groupsAllow_ && IsActiveAndEnabled(); }

const glm::vec4& Selectable::StateColor() const {
  if (!interactable || !groupsAllow_) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::AddLayoutInputs(UiLayoutInputs& inputs) const {
  inputs.Add(interactable), inputs.Add(pressed_);
  inputs.Add(normalColor), inputs.Add(pressedColor), inputs.Add(disabledColor);
  inputs.Add(targetGraphic.Handle()), inputs.Add(static_cast<bool>(targetGraphic));
}

void Selectable::ApplyLayoutState(bool groupsAllow, UiGraphic* ownGraphic) {
  groupsAllow_ = groupsAllow;
  UiGraphic* graphic = targetGraphic ? targetGraphic.Get() : ownGraphic;
  if (graphic) graphic->SetStateTint(StateColor());
}

}  // namespace sky
