#pragma once
// Turns the frame's raw pointer events into widget events (see pointer_events.h for the rules),
// keeping one press per pointer id so several fingers work at once.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/input/device_input.h"
#include "platform/scene/ref.h"

namespace sky {

class Component;
class Entity;
class UiTree;

class PointerRouter {
public:
  // Where hit tests look: `fresh` gives the laid-out tree (laying it out again when it has been
  // invalidated); `invalidate` is called after a press or release has run its handlers, which may
  // have changed the interface.
  struct TreeSource {
    std::function<UiTree&()> fresh;
    std::function<void()> invalidate;
  };
  // Called with the handler that took a press (focus follows it).
  using PressListener = std::function<void(Component* handler)>;

  void Route(const PointerEvent& event, const TreeSource& tree, const PressListener& pressed);
  // Ends every press without clicks (the interface was torn down).
  void Reset() { presses_.clear(); }
  // True while this pointer is pressed on a widget.
  bool IsPressed(int pointerId) const;

  // The nearest component on `hit` or its ancestors, up to `layerRoot`, that takes `kind`.
  static Component* FindHandler(Entity* hit, Entity* layerRoot, unsigned kind);

private:
  struct Press {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    Ref<Component> down, up, click, drag;
    bool dragging = false;
    bool clickEligible = true;
  };
  Press* Find(int pointerId);
  void Down(const PointerEvent& event, const TreeSource& tree, const PressListener& pressed);
  void Move(const PointerEvent& event, const TreeSource& tree);
  void Up(const PointerEvent& event, const TreeSource& tree);

  std::vector<Press> presses_;
};

}  // namespace sky
