#pragma once

namespace sky {
class Scene;
// The splash: manager, quality and frame-rate settings, and the (hidden) pilot-profile panel.
void BuildStartupScene(Scene& scene);
}  // namespace sky
