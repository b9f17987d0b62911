#pragma once
// What the keys-and-buttons panel does: a cell per key slot and pad button of every control. A
// click on a cell listens for the new key (or pad button) through the input's capture; the cell
// says so and the line under the table tells how to cancel. A key another control had is swapped
// (that control gets this cell's old key) and the line says which; Escape or a click elsewhere
// cancels. The new bindings apply and are stored at once.

#include <string>
#include <vector>

#include "platform/input/binding_capture.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace sky {

class RebindPanel : public Component {
public:
  struct Cell {
    std::string action;  // a ControlBindings action id
    int slot = 0;        // 0, 1: keys; CaptureRequest::kPadSlot: the pad button
    Ref<Text> text;
    Ref<UiImage> face;  // lit while it listens, marked when a swap changed it
  };
  std::vector<Cell> cells;
  Ref<Text> message;
  glm::vec4 restColour{1.0f}, listeningColour{1.0f}, swappedColour{1.0f};

  // Listens for the cell's new key or button (a cell of a fixed stick or trigger does nothing).
  void Listen(std::size_t cell);
  // Every cell's key or button as bound now.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

private:
  void Finish();
  int listening_ = -1;
  std::string swapped_;  // the action a swap changed, marked until the next capture
};

}  // namespace sky
