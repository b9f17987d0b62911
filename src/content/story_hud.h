#pragma once
// The interface side of the story in the gameplay scene: how a hint looks over the HUD's controls
// and the small behaviours that keep it readable. The hint graphics are switched on and off by
// the onboarding manager; these only animate and label them.

#include <glm/glm.hpp>
#include <string>

#include "platform/scene/component.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace sky {

class HudShortcuts;
struct HudControls;
class Scene;

// The pointing hand taps towards its control and the ring round the control pulses, in real
// time (the game is frozen while a hint shows).
class HintMotion : public Component {
public:
  Ref<UiRect> hand;
  glm::vec2 handAt{0.0f};            // the hand's resting anchored position
  glm::vec2 tapTowards{0.0f, 1.0f};  // unit, the way the finger points
  Ref<UiImage> ring;

  void OnLateFrame() override;
};

// The key or pad button that works the hinted control, for the device the player uses: the
// gamepad's name once a pad was used last, the key's otherwise.
class HintKeyCap : public Component {
public:
  Ref<Text> text;
  std::string key;  // "E", "SPACE"
  std::string pad;  // "RT", "LB"

  void OnLateFrame() override;

private:
  Ref<HudShortcuts> shortcuts_;
};

// Shows its children only while `layout` is on screen: the stick's hint with the stick, the
// arrow buttons' with the buttons.
class HintForLayout : public Component {
public:
  Ref<Entity> layout;

  void OnLateFrame() override;
};

// The onboarding manager with its dark panel over the HUD and the twelve hint graphics over both,
// each at the HUD control it teaches.
void BuildOnboardingHints(Scene& scene, const HudControls& hud);

}  // namespace sky
