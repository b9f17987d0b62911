#pragma once
// What the settings panel does: one row per setting, each showing its value and stepped by the
// row's two arrow buttons (toggles flip either way), a reset to the defaults, and a line saying
// when the settings file could not be read or written. Every change applies and is stored at once.
// The control layout is the one the flight's layout button switches, kept in the player data.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace sky {

struct SettingsRowSpec {
  const char* id;       // "music"
  const char* label;    // "Music"
  const char* section;  // "SOUND", "CONTROLS" or "DISPLAY"
};

class SettingsPanel : public Component {
public:
  struct Row {
    std::string id;
    Ref<Text> value;
  };
  std::vector<Row> rows;
  Ref<Text> notice;  // the file's trouble; empty text when there is none

  // Every row of the panel, in order.
  static const std::vector<SettingsRowSpec>& Specs();
  // What a row shows now ("80%", "ON", "AUTO"); "" for an unknown id.
  static std::string ValueOf(std::string_view id);

  // Moves a row's setting one step up (+1) or down (-1), clamped; a toggle flips.
  void Step(std::string_view id, int direction);
  void ResetToDefaults();
  // Writes every row's value and the notice.
  void Refresh();

  void OnEnable() override { Refresh(); }
};

}  // namespace sky
