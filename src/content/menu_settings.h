#pragma once
// The settings panel and its keys-and-buttons panel, both full menu screens on the panel stack:
//   SettingsPanel/Card/<section>/<row id>/{Label,Value,Down,Up}   a setting with its arrows
//   SettingsPanel/Card/{Keys,Reset,Done}                          the rebinding screen, defaults, back
//   SettingsPanel/Card/Notice                                     the settings file's trouble, if any
//   ControlsPanel/Card/<action>/{Key0,Key1,Pad}                   a control's keys and pad button
//   ControlsPanel/Card/{Message,Done}

#include "menu/main_menu_manager.h"
#include "platform/scene/scene.h"

namespace sky {

struct SettingsPanels {
  Entity* settings = nullptr;
  Entity* controls = nullptr;
};

SettingsPanels BuildSettingsPanels(Scene& scene, Ref<MainMenuManager> menu);
// Makes every top bar's settings button open the settings panel (after logging its event).
void OpenSettingsFromTopBars(Scene& scene, Ref<MainMenuManager> menu, Ref<Entity> settingsPanel);

}  // namespace sky
