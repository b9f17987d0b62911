#pragma once
// The start countdown before a race: "3", "2", "1", "Start!" on game time (it stops while paused),
// then it switches itself off and starts the level (LevelManager::StartLevelPlaying).

#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace sky {

class TimerClass : public Component {
public:
  Ref<Text> countdownText;
  bool isCountingDown = false;

  // Starts the countdown in the first frame it is on.
  void OnFrame() override;

private:
  Task Countdown();
};

}  // namespace sky
