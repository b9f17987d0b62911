#pragma once
// Types a speech panel's line out letter by letter on real time (so it runs while the game is
// frozen), with the typewriter tick, then shows the panel's continue mark and, two seconds later,
// advances the scene's dialogue by itself. A line of n characters is complete after n x `delay`
// seconds, the mark shows one `delay` later and the line advances 2 s after that. Switching the
// panel off ends the typing, so a line advanced by the next button never advances itself again.

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace sky {

class TypewriterEffect : public Component {
public:
  // ---- Scene values ----
  float delay = 0.05f;     // real seconds per character
  Ref<Text> TextObj;       // where the text shows
  Ref<Entity> skipButton;  // shown once the text is complete; may be empty

  // ---- State ----
  std::string fullText;     // the line being typed
  std::string currentText;  // what shows so far

  static constexpr float kAutoAdvanceSeconds = 2.0f;

  // Types `text` from an empty line.
  void StartShowingText(const std::string& text);

  void OnDisable() override;

private:
  Task ShowText();
  TaskId typing_;
};

}  // namespace sky
