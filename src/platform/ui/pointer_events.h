#pragma once
// Pointer input as widgets receive it. The interface system hit-tests each pointer event against
// the shown layers (topmost first) and sends it to the nearest handler, on the hit widget or an
// ancestor inside the same layer, that takes that kind of event:
//   down   to the nearest handler taking Down, as the pointer presses
//   drag   begin / drag / end to the nearest handler taking Drag (found at the press), once the
//          pointer has moved kDragThresholdPixels; a drag cancels the press's click
//   up     to the handler that took the press's Up (found at the press), wherever the pointer is
//   click  to the nearest handler taking Click, when the release hits the same handler
//   move   every move of a pressed pointer, to the handler that took its Down if it takes Move
//          (controls that must follow the finger from the first pixel: the joystick)
// A hit widget whose ancestors take nothing still consumes the event: a panel's background keeps
// clicks from reaching what lies beneath it.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/ui/ui_component.h"

namespace sky {

class Entity;

enum PointerEventKind : unsigned {
  kPointerDown = 1,
  kPointerUp = 2,
  kPointerClick = 4,
  kPointerDrag = 8,   // begin drag, drag and end drag
  kPointerMove = 16,  // every move of a pressed pointer, to the handler that took its Down
};

inline constexpr float kDragThresholdPixels = 10.0f;

struct PointerEventData {
  int pointerId = 0;              // 0 the mouse, 1.. touch fingers
  glm::vec2 position{0.0f};       // window pixels, origin top-left
  glm::vec2 delta{0.0f};          // window pixels moved since this pointer's previous event
  glm::vec2 pressPosition{0.0f};  // where the press started
  bool dragging = false;
  Ref<Entity> hit;  // the widget under the pointer (may be empty during a drag)
};

// Implemented by components that take pointer events (a mixin beside Component).
class PointerHandler {
public:
  virtual ~PointerHandler() = default;
  // The PointerEventKind bits this handler takes.
  virtual unsigned HandledPointerEvents() const = 0;
  virtual void OnPointerDown(const PointerEventData& event) {}
  virtual void OnPointerUp(const PointerEventData& event) {}
  virtual void OnPointerClick(const PointerEventData& event) {}
  virtual void OnPointerMove(const PointerEventData& event) {}
  virtual void OnBeginDrag(const PointerEventData& event) {}
  virtual void OnDrag(const PointerEventData& event) {}
  virtual void OnEndDrag(const PointerEventData& event) {}
};

// Scene-bound pointer callbacks for content that has no component of its own (a drag area, a
// backdrop that closes a popup). Takes only the kinds that have listeners.
class PointerEvents : public UiComponent, public PointerHandler {
public:
  using Listener = std::function<void(const PointerEventData&)>;
  std::vector<Listener> onPointerDown, onPointerUp, onClick, onBeginDrag, onDrag, onEndDrag;

  unsigned HandledPointerEvents() const override;
  void OnPointerDown(const PointerEventData& event) override { Fire(onPointerDown, event); }
  void OnPointerUp(const PointerEventData& event) override { Fire(onPointerUp, event); }
  void OnPointerClick(const PointerEventData& event) override { Fire(onClick, event); }
  void OnBeginDrag(const PointerEventData& event) override { Fire(onBeginDrag, event); }
  void OnDrag(const PointerEventData& event) override { Fire(onDrag, event); }
  void OnEndDrag(const PointerEventData& event) override { Fire(onEndDrag, event); }

private:
  static void Fire(const std::vector<Listener>& listeners, const PointerEventData& event);
};

}  // namespace sky
