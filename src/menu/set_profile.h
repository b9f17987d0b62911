#pragma once
// The pilot profile: shows the stored name and avatar, and as an editor lets the player type a
// name and pick the male or female avatar. Used on the top bars (display only), in the menu's
// profile panel and once in the splash before the menu first loads. The editor's field starts
// with the stored name only once one has been saved. Every element may be unset;
// each step skips what is missing.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_image.h"

namespace sky {

class SetProfile : public Component {
public:
  Ref<UiImage> GenderImage;  // the avatar
  std::string Male;          // avatar pictures (asset paths)
  std::string Female;
  Ref<Text> UserNameText;
  Ref<Text> GenderText;
  Ref<TextInput> NameInputField;
  Ref<Entity> ManTick;  // selection marks of the two avatar buttons
  Ref<Entity> WomanTick;

  // Refreshes name and avatar from the store ("UserGender" other than 0 shows as female).
  void UpdateUi();
  // Bound to the avatar buttons; the choice is stored at once and the caption follows it.
  void SetMale();
  void SetFemale();
  // Stores the typed name (an empty field keeps "Name") and closes the editor (back one panel in the menu, on
  // to the menu from the splash).
  void SaveButton();

  void OnCreate() override;

private:
  void ShowGender(bool female);
};

}  // namespace sky
