#pragma once
// Draws what the local ad network has on screen, in the game's own interface: the bottom banner
// across the full width, the medium rectangle at the top right, and a full-screen ad covering the
// game with its countdown, a close button once the countdown is over and, for rewarded formats,
// how long is left to watch for the reward. The widgets are made by the scene builder; this only
// fills them in after the frame's answers have arrived. With another network it draws nothing.

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace sky {

class AdScreen : public Component {
public:
  struct BannerWidgets {
    Ref<Entity> root;
    Ref<Text> headline;
    Ref<Text> body;
  };
  BannerWidgets bottomBanner;
  BannerWidgets rectangle;

  struct FullScreenWidgets {
    Ref<Entity> root;
    Ref<Text> kind;  // "Ad", "Rewarded ad", ...
    Ref<Text> headline;
    Ref<Text> body;
    Ref<Text> action;     // the call to action's label
    Ref<Text> countdown;  // "Close in 3", "Reward in 12 s", "Reward earned"
    Ref<UiImage> progress;
    Ref<Button> closeButton;
  };
  FullScreenWidgets fullScreen;

  // The close button: closes the full-screen ad once its countdown is over.
  void Close();

  void OnLateFrame() override;

  // The countdown line of a full-screen ad.
  static std::string CountdownText(bool rewarded, double closeIn, double rewardIn);
};

}  // namespace sky
