#include "menu/side_bar.h"

#include "platform/scene/entity.h"

namespace sky {

void SideBar::OnStart() {
  animator = GetEntity().GetComponent<Animator>();
  OpenOrClose();
}

// Whatever the bar shows, it counts as open again after being switched off or on, so the next
// press closes it.
void SideBar::OnEnable() { isOpen = true; }
void SideBar::OnDisable() { isOpen = true; }

void SideBar::OpenOrClose() {
  if (isOpen) {
    if (animator) animator->Play("SideBarClose");
    if (OpenCloseButton) OpenCloseButton->sprite = OpenImg;
  } else {
    if (animator) animator->Play("SideBarOpen");
    if (OpenCloseButton) OpenCloseButton->sprite = CloseImg;
  }
  isOpen = !isOpen;
}

}  // namespace sky
