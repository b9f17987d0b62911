#pragma once
// Calls the listeners set on it in the scene once, Delay seconds of real time after it starts.
#include <functional>
#include <vector>

#include "platform/scene/component.h"

namespace sky {

class InvokeEventAfterDelay : public Component {
public:
  float Delay = 0.0f;  // seconds of real time
  std::vector<std::function<void()>> m_OnStartEvent;

  void OnStart() override;

private:
  Task InvokeLater();
};

}  // namespace sky
