#pragma once
// The fake loading screen's bar: fills a filled image from empty to full over `duration` seconds
// of real time each time it is started.

#include "menu/menu_links.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_image.h"

namespace sky {

class MenuFillBar : public Component, public FillBarAnimation {
public:
  Ref<UiImage> bar;
  float duration = 3.0f;  // seconds of real time from empty to full

  void StartAnimating() override;

private:
  Task Fill();
  TaskId running_;
};

}  // namespace sky
