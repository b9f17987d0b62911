#pragma once
// Base of widgets that draw a coloured shape over their rectangle (UiImage, Text). A graphic catches
// the pointer when raycastTarget is set. Selectables tint their target graphic by state.

#include <glm/glm.hpp>

#include "platform/ui/ui_component.h"

namespace sky {

class UiGraphic : public UiComponent {
public:
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA 0..1
  bool raycastTarget = true;

  UiKind Kind() const final { return UiKind::Graphic; }
  bool CatchesPointer() const final { return raycastTarget; }
  bool Draws() const final { return true; }
  void AddLayoutInputs(UiLayoutInputs&) const final {}  // what it reads is CatchesPointer

  // The colour multiplier a selectable applies for its state (pressed, disabled); 1 otherwise.
  void SetStateTint(const glm::vec4& tint) { stateTint_ = tint; }
  const glm::vec4& StateTint() const { return stateTint_; }
  // color × state tint, with the group opacity applied to alpha.
  glm::vec4 DrawColor(float groupAlpha) const {
    glm::vec4 c = color * stateTint_;
    c.a *= groupAlpha;
    return c;
  }

private:
  glm::vec4 stateTint_{1.0f};
};

}  // namespace sky
