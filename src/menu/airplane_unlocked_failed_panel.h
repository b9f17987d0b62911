#pragma once
// Tells the player why buying an aircraft failed: its price and "You dont have enough coins".
// Sits on the hangar's entity beside AirplaneSelection.

#include "menu/airplane.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/ui/text.h"

namespace sky {

class AirplaneUnlockedFailedPanel : public Component {
public:
  Ref<Entity> Panel;        // the message panel
  Ref<Entity> CoinSection;  // the price line
  Ref<Text> CoinText;
  Ref<Text> CardsText;  // not written here
  Ref<Text> WarningText;

  // Shows the panel; with too little gold also the price and the warning.
  void SetPanel(const Airplane& airplaneDetails);
};

}  // namespace sky
