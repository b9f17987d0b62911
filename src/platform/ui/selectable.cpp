/*
 * Chooses a tint from the widget's own switch, the groups' permission and the pressed state, and
 * gives it to a graphic in the layout pass. The permission arrives with that same pass and is kept
 * for later questions.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/entity.h"

namespace sky {

bool Selectable::IsInteractable() const { return interactable && groupsAllow_ && IsActiveAndEnabled(); }

const glm::vec4& Selectable::StateColor() const {
  // Disabled wins over pressed.
  if (!interactable || !groupsAllow_) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::AddLayoutInputs(UiLayoutInputs& inputs) const {
  struct Words {
    glm::vec4 normalColor, pressedColor, disabledColor;
    ObjectHandle target;
    std::uint32_t switches;
  };
  // The flags occupy separate bits: interactable and pressed without a target give 1 | 2 = 3.
  inputs.Add(Words{normalColor, pressedColor, disabledColor, targetGraphic.Handle(),
                   (interactable ? 1u : 0u) | (pressed_ ? 2u : 0u) | (targetGraphic ? 4u : 0u)});
}

void Selectable::ApplyLayoutState(bool groupsAllow, UiGraphic* ownGraphic) {
  groupsAllow_ = groupsAllow;
  UiGraphic* graphic = targetGraphic ? targetGraphic.Get() : ownGraphic;
  if (graphic) graphic->SetStateTint(StateColor());
}

}  // namespace sky
