#pragma once
// The achievements panel of the menu: one card per achievement, lit when unlocked and dim with a
// padlock while locked, each with its progress ("3 / 10" and a bar). Refreshed every time the
// panel opens and while it shows, from the scene's AchievementBoard.

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace sky {

class AchievementsPanel : public Component {
public:
  struct Card {
    std::string id;
    Ref<UiImage> face;     // lit when unlocked
    Ref<Entity> unlocked;  // the star shown once unlocked
    Ref<Entity> locked;    // the padlock shown while locked
    Ref<Text> title;
    Ref<Text> progress;  // "3 / 10", "done"
    Ref<UiImage> bar;    // filled have / need
  };
  std::vector<Card> cards;
  Ref<Text> summary;  // "7 of 21 unlocked"

  void OnEnable() override { Refresh(); }
  void OnFrame() override { Refresh(); }
  void Refresh();
};

}  // namespace sky
