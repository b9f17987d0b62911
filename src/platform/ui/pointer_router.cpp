/*
 * Resolves the handlers of a press once, when the pointer goes down, and sends later moves and the
 * release to those stored references, not to whatever is then under the pointer. Down appends a
 * Press, Move updates it and may turn it into a drag, and Up removes it. Handlers run in the
 * middle of these steps and may change the interface, so stored references are tested again later.
 * Down and Up finish by invalidating the tree, so the next hit test sees what the handlers did.
 */
#include "platform/ui/pointer_router.h"

#include <algorithm>

#include "platform/scene/entity.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_tree.h"

namespace sky {
namespace {

PointerHandler* HandlerOf(const Ref<Component>& component) {
  return component ? dynamic_cast<PointerHandler*>(component.Get()) : nullptr;
}

// A component found at the press may have been disabled since, or its reference may be empty, so
// this is asked at the time of use.
bool Takes(const Ref<Component>& component) { return component && component->IsActiveAndEnabled(); }

PointerEventData MakeData(const PointerEvent& event, glm::vec2 delta, glm::vec2 pressPosition, bool dragging,
                          Entity* hit) {
  PointerEventData data;
  data.pointerId = event.pointerId;
  data.position = event.position;
  data.delta = delta;
  data.pressPosition = pressPosition;
  data.dragging = dragging;
  data.hit = hit;
  return data;
}

}  // namespace

Component* PointerRouter::FindHandler(Entity* hit, Entity* layerRoot, unsigned kind) {
  for (Entity* e = hit; e; e = e->Parent()) {
    // Components on one entity are tried in their stored order, so the first active one that takes
    // the kind wins.
    for (const auto& owned : e->Components()) {
      Component* c = owned.get();
      if (!c->IsActiveAndEnabled()) continue;
      auto* handler = dynamic_cast<PointerHandler*>(c);
      if (handler && (handler->HandledPointerEvents() & kind)) return c;
    }
    // The layer root has had its own turn by now; climbing further would reach handlers outside
    // the layer.
    if (e == layerRoot) break;
  }
  return nullptr;
}

bool PointerRouter::IsPressed(int pointerId) const {
  return std::any_of(presses_.begin(), presses_.end(),
                     [&](const Press& p) { return p.pointerId == pointerId; });
}

PointerRouter::Press* PointerRouter::Find(int pointerId) {
  for (Press& p : presses_) {
    if (p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

void PointerRouter::Route(const PointerEvent& event, const TreeSource& tree, const PressListener& pressed) {
  switch (event.kind) {
    case PointerEvent::Kind::Down:
      Down(event, tree, pressed);
      break;
    case PointerEvent::Kind::Move:
      Move(event, tree);
      break;
    case PointerEvent::Kind::Up:
      Up(event, tree);
      break;
  }
}

void PointerRouter::Down(const PointerEvent& event, const TreeSource& tree, const PressListener& pressed) {
  // A second down without an up (a lost release) ends the old press first.
  if (Find(event.pointerId)) Up({PointerEvent::Kind::Up, event.pointerId, event.position}, tree);
  Entity* layerRoot = nullptr;
  Entity* hit = tree.fresh().HitTest(event.position, &layerRoot);
  Component* down = hit ? FindHandler(hit, layerRoot, kPointerDown) : nullptr;
  Press press;
  press.pointerId = event.pointerId;
  press.position = press.pressPosition = event.position;
  if (hit) {
    // Each kind is looked up separately, so one press can click a small widget and drag the list
    // around it.
    press.up = FindHandler(hit, layerRoot, kPointerUp);
    press.click = FindHandler(hit, layerRoot, kPointerClick);
    press.drag = FindHandler(hit, layerRoot, kPointerDrag);
  }
  press.down = down;
  // Stored before the callbacks below, so IsPressed already answers true inside them.
  presses_.push_back(press);
  // A Down handler takes precedence over a Click handler here, and the listener gets null when
  // there is neither.
  if (pressed) pressed(down ? down : press.click.Get());
  if (auto* handler = down ? dynamic_cast<PointerHandler*>(down) : nullptr) {
    handler->OnPointerDown(MakeData(event, {}, event.position, false, hit));
  }
  tree.invalidate();
}

void PointerRouter::Move(const PointerEvent& event, const TreeSource& tree) {
  Press* press = Find(event.pointerId);
  if (!press) return;  // hovering: nothing takes it
  const glm::vec2 delta = event.position - press->position;
  press->position = event.position;
  if (Takes(press->down)) {
    auto* handler = HandlerOf(press->down);
    if (handler && (handler->HandledPointerEvents() & kPointerMove)) {
      handler->OnPointerMove(MakeData(event, delta, press->pressPosition, press->dragging, nullptr));
    }
  }
  // The handler may have called Reset, which empties presses_, so the old pointer into it can't be
  // reused.
  press = Find(event.pointerId);
  if (!press) return;
  // The distance is measured straight from the press: 6 pixels across and 8 down make exactly 10
  // and start the drag.
  if (!press->dragging && Takes(press->drag) &&
      glm::length(event.position - press->pressPosition) >= kDragThresholdPixels) {
    press->dragging = true;
    press->clickEligible = false;
    // A drag taken by something else (a list under a button) releases the press it started as.
    if (press->up && press->up != press->drag) {
      if (auto* handler = HandlerOf(press->up); handler && Takes(press->up)) {
        handler->OnPointerUp(MakeData(event, delta, press->pressPosition, true, nullptr));
      }
      press->up.Reset();
    }
    if (auto* handler = HandlerOf(press->drag)) {
      // The delta here covers the whole way since the press, while the OnDrag that follows in the
      // same call reports only the latest step.
      handler->OnBeginDrag(
          MakeData(event, event.position - press->pressPosition, press->pressPosition, true, nullptr));
    }
  }
  press = Find(event.pointerId);  // handlers may not touch presses_, but stay safe
  if (press && press->dragging && Takes(press->drag)) {
    if (auto* handler = HandlerOf(press->drag)) {
      handler->OnDrag(
          MakeData(event, delta, press->pressPosition, true, tree.fresh().HitTest(event.position)));
    }
  }
}

void PointerRouter::Up(const PointerEvent& event, const TreeSource& tree) {
  auto it = std::find_if(presses_.begin(), presses_.end(),
                         [&](const Press& p) { return p.pointerId == event.pointerId; });
  if (it == presses_.end()) return;
  // Copied and erased before any handler runs, so a handler that calls Reset or IsPressed finds
  // this press already over.
  const Press press = *it;
  presses_.erase(it);
  const glm::vec2 delta = event.position - press.position;
  Entity* layerRoot = nullptr;
  // One hit test, made before the handlers can change the interface, serves all three callbacks.
  Entity* hit = tree.fresh().HitTest(event.position, &layerRoot);
  if (press.dragging && Takes(press.drag)) {
    if (auto* handler = HandlerOf(press.drag)) {
      handler->OnEndDrag(MakeData(event, delta, press.pressPosition, true, hit));
    }
  }
  if (Takes(press.up)) {
    if (auto* handler = HandlerOf(press.up)) {
      handler->OnPointerUp(MakeData(event, delta, press.pressPosition, press.dragging, hit));
    }
  }
  if (press.clickEligible && Takes(press.click) && hit) {
    // Released over the same handler it pressed.
    if (FindHandler(hit, layerRoot, kPointerClick) == press.click.Get()) {
      if (auto* handler = HandlerOf(press.click)) {
        handler->OnPointerClick(MakeData(event, delta, press.pressPosition, false, hit));
      }
    }
  }
  tree.invalidate();
}

}  // namespace sky
