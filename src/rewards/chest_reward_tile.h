#pragma once
// One result tile of the chest reveal: the picture of the kind of amount and its text.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace sky {

class ChestRewardTile : public Component {
public:
  Ref<UiImage> BgImage;
  Ref<Entity> GoldImage, DiamondImage, SpinnerImage, XpImage;  // one shown per tile, hidden in the template
  Ref<Entity> PlanesImage;                                     // for aircraft cards, which no bundle pays out
  Ref<Text> RewardText;

  // Show the kind's picture and "<amount> Gold", "<amount> Diamonds", "<amount> Xp", "<amount>x Spinner".
  void SetGold(int amount);
  void SetDiamond(int amount);
  void SetXp(int amount);
  void SetSpinner(int amount);
  void SetData() {}

private:
  void Show(const Ref<Entity>& picture, const std::string& text);
};

}  // namespace sky
