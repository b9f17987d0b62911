#pragma once
// The objective panel shown before a flight, on the panel's root object: it shows the level's
// objective text, and its continue button starts play.

#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace sky {

class ObjectivePanel : public Component {
public:
  Ref<Text> ObjectiveText;

  // Continue button: logs "Obj_continue_button", clicks, switches the panel off and starts play
  // (LevelManager::AfterObjectiveStartLevelPlaying).
  void ContinueButton();

  // Each time it is shown: the level record's LevelObjective (the level is on by then).
  void OnEnable() override;
};

}  // namespace sky
