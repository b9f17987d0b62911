#pragma once
// The top bar of the menu panels: back button (optional), the pilot's avatar and name (opens the
// profile editor), the panel's title, gold, diamonds and the rank reward shortcut.

#include <functional>
#include <string>

#include "menu/top_bar.h"
#include "platform/scene/entity.h"
#include "platform/ui/button.h"

namespace sky {

struct TopBarDesc {
  std::string title{};           // "" shows no title
  std::function<void()> back{};  // empty: no back button
  bool profileButton = true;     // the avatar opens the profile editor
  bool settingsButton = true;    // the gear (child "Settings"), bound by the menu scene
};

struct BuiltTopBar {
  TopBar* bar = nullptr;
  Button* back = nullptr;
  Button* profile = nullptr;
  Button* rank = nullptr;
  Button* settings = nullptr;
};

BuiltTopBar BuildTopBar(Entity& panel, const TopBarDesc& desc);

}  // namespace sky
