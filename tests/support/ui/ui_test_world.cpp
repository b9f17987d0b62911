/*
 * Drives the interface from scripted input on top of a TestWorld. Tests build canvases and
 * widgets, then push pointer, text or key input into the shared DeviceInput; the helpers run a
 * frame through Frame, which lets the input and UI systems see the events and then clears them.
 * Positions are given in window pixels with y down, and Screen converts from canvas points with y
 * up.
 */
#include "support/ui/ui_test_world.h"

namespace sky::test {

UiTestWorld::UiTestWorld(glm::ivec2 window) {
  Runtime& runtime = world_.GetRuntime();
  // The device input is registered before the two systems are built on the runtime, so it is
  // already there for them.
  runtime.SetService<DeviceInput>(&input_);
  inputSystem_ = std::make_unique<InputSystem>(runtime);
  ui_ = std::make_unique<UiSystem>(runtime);
  SetWindow(window);
}

UiTestWorld::~UiTestWorld() {
  ui_.reset();
  inputSystem_.reset();
  // input_ is declared after world_ and so is destroyed before it; clearing the service keeps the
  // runtime from holding a dead pointer.
  world_.GetRuntime().SetService<DeviceInput>(nullptr);
}

void UiTestWorld::SetWindow(glm::ivec2 size) {
  world_.GetRuntime().Settings().screenWidth = size.x;
  world_.GetRuntime().Settings().screenHeight = size.y;
}

Entity& UiTestWorld::Canvas(const std::string& name, int sortOrder) {
  Entity& e = GetScene().CreateEntity(name);
  e.AddComponent<UiRect>();
  e.AddComponent<UiLayer>().sortOrder = sortOrder;
  e.AddComponent<PointerReceiver>();
  return e;
}

Entity& UiTestWorld::Widget(Entity& parent, const std::string& name, glm::vec2 anchoredPosition,
                            glm::vec2 size, glm::vec2 anchor) {
  Entity& e = GetScene().CreateEntity(name, &parent);
  auto& rect = e.AddComponent<UiRect>();
  rect.SetAnchor(anchor, size);
  rect.anchoredPosition = anchoredPosition;
  return e;
}

Button& UiTestWorld::ButtonAt(Entity& parent, const std::string& name, glm::vec2 anchoredPosition,
                              glm::vec2 size, int* clicks) {
  Entity& e = Widget(parent, name, anchoredPosition, size);
  e.AddComponent<UiImage>();
  auto& button = e.AddComponent<Button>();
  // The listener keeps the raw pointer, so the counter must outlive any click on this button. With
  // null, no listener is added.
  if (clicks) button.AddListener([clicks] { ++*clicks; });
  return button;
}

glm::vec2 UiTestWorld::Screen(glm::vec2 canvas) {
  const float height = static_cast<float>(world_.GetRuntime().Settings().screenHeight);
  // Only y is flipped, with no scaling: in a 1080-high window, canvas point (100, 200) becomes
  // pixel (100, 880).
  return {canvas.x, height - canvas.y};
}

void UiTestWorld::Frame(int count) {
  for (int i = 0; i < count; ++i) {
    world_.StepFrames(1);
    // Clearing after the step means that pushed events reach exactly one frame; with a larger
    // count, the later frames see none of them.
    input_.BeginFrame();
  }
}

void UiTestWorld::Press(glm::vec2 p, int pointer) {
  input_.PushPointer({PointerEvent::Kind::Down, pointer, p});
  Frame();
}

void UiTestWorld::MoveTo(glm::vec2 p, int pointer) {
  input_.PushPointer({PointerEvent::Kind::Move, pointer, p});
  Frame();
}

void UiTestWorld::Release(glm::vec2 p, int pointer) {
  input_.PushPointer({PointerEvent::Kind::Up, pointer, p});
  Frame();
}

void UiTestWorld::Tap(glm::vec2 p, int pointer) {
  // Both events land in the same frame, unlike Press followed by Release, which takes two.
  input_.PushPointer({PointerEvent::Kind::Down, pointer, p});
  input_.PushPointer({PointerEvent::Kind::Up, pointer, p});
  Frame();
}

void UiTestWorld::Drag(glm::vec2 from, glm::vec2 to, int steps, bool release, int pointer) {
  Press(from, pointer);
  for (int i = 1; i <= steps; ++i) {
    // The last move lands on the target: five steps from x 0 to 100 go to 20, 40, 60, 80 and 100.
    // With the press and the release that makes seven frames. Zero steps skip the moves, and
    // without the release the pointer stays down.
    MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), pointer);
  }
  if (release) Release(to, pointer);
}

void UiTestWorld::Type(const std::string& utf8) {
  input_.AppendText(utf8);
  Frame();
}

void UiTestWorld::PressKey(Key key, bool shift) {
  if (shift) input_.SetKey(Key::LeftShift, true);
  input_.SetKey(key, true);
  // One frame runs with the key down and a second with it up, so both changes are seen and the
  // next PressKey starts from a released key.
  Frame();
  input_.SetKey(key, false);
  if (shift) input_.SetKey(Key::LeftShift, false);
  Frame();
}

}  // namespace sky::test
