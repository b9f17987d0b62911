#pragma once
// Base of the toolkit's own components. The layout pass reads each entity's components once a
// frame and sorts them by kind, so what a widget is never costs more than one virtual call.

#include "platform/scene/component.h"

namespace sky {

class UiDrawContext;

enum class UiKind : unsigned char {
  Rect,         // UiRect
  Layer,        // UiLayer
  Receiver,     // PointerReceiver
  Group,        // UiGroup
  Selectable,   // Button, Slider, TextInput
  ScrollView,   // ScrollView
  Mask,         // RectMask: children show (and are hit) only inside this rectangle
  LayoutGroup,  // horizontal, vertical, grid
  Other,        // draws or catches the pointer, nothing else
};

class UiComponent : public Component {
public:
  virtual UiKind Kind() const { return UiKind::Other; }
  // True when a pointer over this widget's rectangle hits it (and so blocks what lies beneath).
  virtual bool CatchesPointer() const { return false; }
  // True when Draw adds geometry.
  virtual bool Draws() const { return false; }
  // Adds this widget's geometry to the frame's draw list; called by the interface system's Render.
  virtual void Draw(UiDrawContext& context) {}
};

}  // namespace sky
