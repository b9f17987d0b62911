#pragma once
// A TestWorld with the interface installed: a 1920 x 1080 window (so reference units are window
// pixels with y flipped), a DeviceInput service to script pointers and keys, the input services,
// and helpers that build widgets and press them.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/input/device_input.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace sky::test {

class UiTestWorld {
public:
  explicit UiTestWorld(glm::ivec2 window = {1920, 1080});
  ~UiTestWorld();

  TestWorld& World() { return world_; }
  Runtime& GetRuntime() { return world_.GetRuntime(); }
  Scene& GetScene() { return world_.GetScene(); }
  UiSystem& Ui() { return *ui_; }
  DeviceInput& Input() { return input_; }
  VirtualAxes& Buttons() { return inputSystem_->Buttons(); }
  JoystickAxes& Joystick() { return inputSystem_->Joystick(); }
  void SetWindow(glm::ivec2 size);

  // A canvas layer with a receiver, filling the window.
  Entity& Canvas(const std::string& name, int sortOrder = 0);
  // A child with a rectangle anchored at one point of its parent, centred there.
  Entity& Widget(Entity& parent, const std::string& name, glm::vec2 anchoredPosition, glm::vec2 size,
                 glm::vec2 anchor = {0.5f, 0.5f});
  // A widget with an UiImage (caught by the pointer) and a Button counting its clicks into `clicks`.
  Button& ButtonAt(Entity& parent, const std::string& name, glm::vec2 anchoredPosition, glm::vec2 size,
                   int* clicks = nullptr);

  // Window pixel of a point given in the 1920 x 1080 canvas (y up), for the default window.
  glm::vec2 Screen(glm::vec2 canvas);
  // One frame with these pointer events; the events are cleared afterwards as the app would.
  void Press(glm::vec2 windowPixels, int pointer = 0);
  void MoveTo(glm::vec2 windowPixels, int pointer = 0);
  void Release(glm::vec2 windowPixels, int pointer = 0);
  void Tap(glm::vec2 windowPixels, int pointer = 0);
  // Press at `from`, `steps` frames of moves to `to`, release there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 5, bool release = true, int pointer = 0);
  // One frame in which `utf8` was typed and `keys` were pressed (Shift held when asked).
  void Type(const std::string& utf8);
  void PressKey(Key key, bool shift = false);
  void Frame(int count = 1);

private:
  TestWorld world_;
  DeviceInput input_;
  std::unique_ptr<InputSystem> inputSystem_;
  std::unique_ptr<UiSystem> ui_;
};

}  // namespace sky::test
