#pragma once
// The free-flight mission panel's texts: the game manager fills them for the offered mission type.

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace sky {

class MissionObjectiveFreeFly : public Component {
public:
  Ref<Text> Title;  // may be empty
  Ref<Text> MissionObjectiveText;

  // Sets the title (when there is a title text) and the objective text.
  void SetMissionObjective(const std::string& titleText, const std::string& MissionObjective);
};

}  // namespace sky
