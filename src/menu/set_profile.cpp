#include "menu/set_profile.h"

#include "core/game_constants.h"
#include "core/player_data.h"
#include "core/splash_manager.h"
#include "menu/main_menu_manager.h"
#include "menu/menu_services.h"

namespace sky {
namespace {

constexpr const char* kDefaultName = "Name";

std::string StoredName() { return PlayerData().GetString(keys::kUsername, kDefaultName); }

}  // namespace

void SetProfile::OnCreate() {
  const std::string name = StoredName();
  if (UserNameText) UserNameText->text = name;
  if (NameInputField) NameInputField->SetText(name);
  UpdateUi();
}

void SetProfile::ShowGender(bool female) {
  if (GenderImage) GenderImage->sprite = female ? Female : Male;
  if (ManTick) ManTick->SetActive(!female);
  if (WomanTick) WomanTick->SetActive(female);
}

void SetProfile::UpdateUi() {
  if (UserNameText) UserNameText->text = StoredName();
  const bool female = PlayerData().GetInt(keys::kUserGender, 0) != 0;
  ShowGender(female);
  if (GenderText) GenderText->text = female ? "Female" : "Male";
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
  if (NameInputField) PlayerData().SetString(keys::kUsername, NameInputField->Text());
  menu::HideRectBanner();
  if (auto menu = MainMenuManager::GetInstance()) {
    menu->BackBtnPressed();
    menu->UpdateProfile();
  }
  if (auto splash = SplashManager::GetInstance()) {
    menu::HideRectBanner();
    splash->StartGame();
  }
}

}  // namespace sky
