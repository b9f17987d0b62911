#include "menu/set_profile.h"

#include "ads/ad_service.h"
#include "core/game_constants.h"
#include "core/player_data.h"
#include "core/splash_manager.h"
#include "menu/main_menu_manager.h"

namespace sky {
namespace {

constexpr const char* kDefaultName = "Name";

std::string StoredName() { return PlayerData().GetString(keys::kUsername, kDefaultName); }

}  // namespace

void SetProfile::OnCreate() {
  const std::string name = StoredName();
  if (UserNameText) UserNameText->text = name;
  // A returning pilot finds the name ready to save again; a new one sees the field's hint rather
  // than the default name as text to type over.
  if (NameInputField && PlayerData().HasKey(keys::kUsername)) NameInputField->SetText(name);
  UpdateUi();
}

void SetProfile::ShowGender(bool female) {
  if (GenderImage) GenderImage->sprite = female ? Female : Male;
  if (ManTick) ManTick->SetActive(!female);
  if (WomanTick) WomanTick->SetActive(female);
  if (GenderText) GenderText->text = female ? "Female" : "Male";
}

void SetProfile::UpdateUi() {
  if (UserNameText) UserNameText->text = StoredName();
  const bool female = PlayerData().GetInt(keys::kUserGender, 0) != 0;
  ShowGender(female);
}

void SetProfile::SetMale() {
  PlayerData().SetInt(keys::kUserGender, 0);
  ShowGender(false);
}

void SetProfile::SetFemale() {
  PlayerData().SetInt(keys::kUserGender, 1);
  ShowGender(true);
}

void SetProfile::SaveButton() {
  // A pilot always has a name on the top bars: an empty field keeps the default one.
  if (NameInputField) {
    const std::string& typed = NameInputField->Text();
    PlayerData().SetString(keys::kUsername, typed.empty() ? kDefaultName : typed);
  }
  ads::HideRectBanner();
  if (auto menu = MainMenuManager::GetInstance()) {
    menu->BackBtnPressed();
    menu->UpdateProfile();
  }
  if (auto splash = SplashManager::GetInstance()) {
    ads::HideRectBanner();
    splash->StartGame();
  }
}

}  // namespace sky
