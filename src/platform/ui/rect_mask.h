#pragma once
// Clips the widgets below its entity to its rectangle, for drawing and for the pointer. A scroll
// view whose viewport is its own entity clips like this without one.

#include "platform/ui/ui_component.h"

namespace sky {

class RectMask : public UiComponent {
public:
  UiKind Kind() const override { return UiKind::Mask; }
};

}  // namespace sky
