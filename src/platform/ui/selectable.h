#pragma once
// Base of widgets the player operates (Button, Slider, TextInput): an interactable switch that
// enclosing UiGroups can also turn off, a pressed state, and colour tints by state applied to
// a target graphic (the UiImage or Text on the same entity unless set).

#include <glm/glm.hpp>

#include "platform/scene/ref.h"
#include "platform/ui/ui_component.h"
#include "platform/ui/ui_graphic.h"

namespace sky {

class Selectable : public UiComponent {
public:
  bool interactable = true;
  Ref<UiGraphic> targetGraphic;  // empty: the graphic on this entity
  glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  UiKind Kind() const override { return UiKind::Selectable; }
  // The state tint is set by the layout pass.
  void AddLayoutInputs(UiLayoutInputs& inputs) const override;

  // Interactable here, in every enclosing group, and active: the pointer operates it.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  // The tint for the current state.
  const glm::vec4& StateColor() const;

  // Layout pass only: what the enclosing groups allow, and the target's tint for this state
  // (`ownGraphic`: the graphic on this entity, the target unless one is set).
  void ApplyLayoutState(bool groupsAllow, UiGraphic* ownGraphic);

protected:
  void SetPressed(bool pressed) { pressed_ = pressed; }
  void OnDisable() override { pressed_ = false; }

private:
  bool groupsAllow_ = true;
  bool pressed_ = false;
};

}  // namespace sky
