#include "gameplay/clock.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "platform/ui/text.h"

namespace sky {

std::string Clock::Format(double seconds) {
  const double s = std::max(0.0, seconds);
  const long long hours = static_cast<long long>(std::floor(s / 3600.0));
  const long long minutes = static_cast<long long>(std::floor(std::fmod(s, 3600.0) / 60.0));
  const long long secs = static_cast<long long>(std::floor(std::fmod(s, 60.0)));
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
}

void Clock::OnCreate() {
  if (!sceneLoadedAt) sceneLoadedAt = GetTime().GameTime();
}

// Hiding the clock stops its ticks with it, so each showing starts them again.
void Clock::OnEnable() { StartTask(Tick()); }

Task Clock::Tick() {
  for (;;) {
    if (Text* text = GetEntity().GetComponent<Text>())
      text->text = Format(GetTime().GameTime() - *sceneLoadedAt);
    co_await RealSeconds(1.0);
  }
}

}  // namespace sky
