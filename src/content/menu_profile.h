#pragma once
// The pilot-profile editor panel, shared by the splash (first run) and the main menu: the avatar
// preview, the name field, the male and female avatar buttons with their ticks and the save
// button. The panel is built inactive.

#include <string>

#include "menu/set_profile.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"

namespace sky {

namespace menu_art {
inline constexpr const char* kMaleAvatar = "ui/avatar_male.png";
inline constexpr const char* kFemaleAvatar = "ui/avatar_female.png";
inline constexpr const char* kTick = "ui/icon_tick.png";
inline constexpr const char* kMenuIcon = "ui/icon_menu.png";
inline constexpr const char* kCloseIcon = "ui/icon_close.png";
inline constexpr const char* kSettingsIcon = "ui/icon_settings.png";
}  // namespace menu_art

struct ProfileEditorDesc {
  std::string name = "SetProfilePanel";
  int sortOrder = 40;
  bool backButton = true;  // the menu's editor can be left without saving; the splash's cannot
};

struct ProfileEditor {
  Entity* panel = nullptr;
  SetProfile* profile = nullptr;
  Button* save = nullptr;
  Button* male = nullptr;
  Button* female = nullptr;
  Button* back = nullptr;  // null without a back button
};

ProfileEditor BuildProfileEditor(Scene& scene, const ProfileEditorDesc& desc);

}  // namespace sky
