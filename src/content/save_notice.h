#pragma once
// Save trouble told on screen, in every scene: a small strip at the top while a write is
// waiting to be retried ("Progress not saved: disk full — retrying"), gone as soon as it lands;
// and once per run a dialog when the game starts without saving (offering to play on or quit)
// or has set a damaged save aside (naming the kept copy). It reads the player store each frame.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sky {

class PlayerStore;

class SaveNotice : public Component {
public:
  Ref<Entity> Strip;  // the retry warning
  Ref<Text> StripText;
  Ref<Entity> Dialog;  // the start-up notice
  Ref<Text> DialogTitle;
  Ref<Text> DialogText;
  Ref<Button> PlayButton;  // "Play without saving", or "Play on" after a damaged save
  Ref<Entity> QuitButton;  // shown only when the game cannot save

  // The texts shown for `store`'s state; empty when there is nothing to say.
  static std::string StripMessage(const PlayerStore& store);
  struct DialogTexts {
    std::string title, body, play;
  };
  static DialogTexts DialogMessage(const PlayerStore& store);
  // Closes the dialog for the rest of the run (its buttons).
  void Dismiss();

  void OnFrame() override;
};

// The notice's layer over every other one, built closed.
SaveNotice& BuildSaveNotice(Scene& scene);

}  // namespace sky
