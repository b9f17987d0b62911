#pragma once
// The slide-in side menu. It starts closed: when it starts it toggles once from open. Each toggle
// plays "SideBarClose" or "SideBarOpen" on the bar's animation player and swaps the toggle's picture.

#include <string>

#include "platform/anim/animator.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_image.h"

namespace sky {

class SideBar : public Component {
public:
  Ref<Animator> animator;        // on the bar's own entity, found when the bar starts
  Ref<UiImage> OpenCloseButton;  // picture of the toggle button
  std::string OpenImg;           // shown while closed (press to open)
  std::string CloseImg;          // shown while open (press to close)
  bool isOpen = true;

  // Bound to the toggle button.
  void OpenOrClose();

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
};

}  // namespace sky
