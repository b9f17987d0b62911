#pragma once
// The consent form of the consent service, drawn as the game's own dialog: shown while the service
// has a form on screen, its two buttons pass the player's answer on. The widgets are made by the
// scene builder.

#include "platform/scene/component.h"
#include "platform/scene/entity.h"

namespace sky {

class ConsentDialog : public Component {
public:
  Ref<Entity> dialog;

  // The buttons: personalised ads, or non-personalised ads only. Either answer is kept.
  void AcceptPersonalised();
  void NonPersonalisedOnly();

  void OnLateFrame() override;
};

}  // namespace sky
