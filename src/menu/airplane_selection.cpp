/*
 * Drives the hangar from one index, SelectedAirPlane: SpawnAirplane, Next and Previous set it and
 * pass it to SetAirplane, which swaps the model and refills the texts, bars and buttons. The old
 * model lives one more frame, and browsing is blocked until a task has removed it. Buying changes
 * the stored flag, its copy in the entry and the gold, then refreshes the marks. Selecting stores
 * the aircraft number and hands over to the main menu.
 */
#include "menu/airplane_selection.h"

#include "ads/ad_service.h"
#include "camera/rotate_around_camera.h"
#include "core/game_constants.h"
#include "core/player_data.h"
#include "fx/confetti.h"
#include "menu/airplane_unlocked_failed_panel.h"
#include "menu/main_menu_manager.h"
#include "menu/menu_links.h"
#include "platform/scene/runtime.h"

namespace sky {

const Airplane* AirplaneSelection::Shown() const {
  // The index stays 0 for an empty list, so the upper bound is what catches that case.
  if (SelectedAirPlane < 0 || SelectedAirPlane >= static_cast<int>(AiplanesList.size())) return nullptr;
  return &AiplanesList[SelectedAirPlane];
}

void AirplaneSelection::SpawnAirplane() {
  if (first) {
    const int stored = GameConstants::GetAirPlaneSelected();
    for (int i = 0; i < static_cast<int>(AiplanesList.size()); ++i) {
      // The stored value is an aircraft number, not an index, so it has to be searched for. With
      // no match the index keeps its present value.
      if (AiplanesList[i].AirplaneNumber == stored) SelectedAirPlane = i;
    }
    // Later calls skip the lookup, so coming back to the hangar shows the aircraft browsed last,
    // even if it was not selected.
    first = false;
  }
  SetAirplane(SelectedAirPlane);
}

void AirplaneSelection::Next() {
  if (AiplanesList.empty()) return;
  // Wraps at the end: with 5 aircraft, index 4 goes to 0. Previous does the reverse, from 0 to 4.
  SelectedAirPlane = SelectedAirPlane + 1 >= static_cast<int>(AiplanesList.size()) ? 0 : SelectedAirPlane + 1;
  SetAirplane(SelectedAirPlane);
}

void AirplaneSelection::Previous() {
  if (AiplanesList.empty()) return;
  SelectedAirPlane = SelectedAirPlane <= 0 ? static_cast<int>(AiplanesList.size()) - 1 : SelectedAirPlane - 1;
  SetAirplane(SelectedAirPlane);
}

void AirplaneSelection::SetBrowseInteractable(bool interactable) {
  if (NextButton) NextButton->interactable = interactable;
  if (PreviousButton) PreviousButton->interactable = interactable;
}

void AirplaneSelection::SetAirplane(int id) {
  if (id < 0 || id >= static_cast<int>(AiplanesList.size())) return;
  Airplane& entry = AiplanesList[id];
  Runtime& runtime = GetRuntime();
  // A second change before the first one's removal ran (two calls in one frame) must not leave the
  // older model standing in the hangar for good.
  if (OldPlane) runtime.Destroy(*OldPlane);
  // The handle moves to OldPlane before SpawnedAirplane is reused; otherwise the task would have
  // nothing to destroy and the old model would stay.
  OldPlane = SpawnedAirplane;
  StartTask(DestroyPlaneNextFrame());
  // DestroyPlane switches the buttons back on, once the old model is gone.
  SetBrowseInteractable(false);

  // Cleared first, so an entry without a model or a missing spawn point leaves an empty handle and
  // not a second one to the old model.
  SpawnedAirplane.Reset();
  if (entry.AirplaneIdleModel && AirplaneSpawnPoint) {
    const Transform& at = AirplaneSpawnPoint->GetTransform();
    SpawnedAirplane = runtime.Spawn(entry.AirplaneIdleModel, at.Position(), at.Rotation());
  }
  if (freeLookCamera) {
    if (auto* orbit = freeLookCamera->GetComponent<RotateAroundCamera>())
      orbit->SmoothDistanceTransition(entry.Distance);
  }
  if (AirplaneName) AirplaneName->text = entry.AirplaneName;
  if (PriceText) PriceText->text = std::to_string(entry.Price);
  // Ratings run from 0 to 10 and the fill from 0 to 1, so a speed of 7 fills 0.7 of the bar.
  if (SpeedStatImage) SpeedStatImage->SetFillAmount(static_cast<float>(entry.speed) / 10.0f);
  if (AltitudeStatImage) AltitudeStatImage->SetFillAmount(static_cast<float>(entry.MaxAltitude) / 10.0f);
  if (HandlingStatImage) HandlingStatImage->SetFillAmount(static_cast<float>(entry.handling) / 10.0f);

  // The call returns 1 for an owned aircraft, so 0 means locked. It also refreshes
  // entry.isUnlocked, which ShowOwnership reads below, and so has to come first.
  const bool locked = entry.IsAirplaneLocked() == 0;
  if (LockImage) LockImage->SetActive(locked);
  if (UnlockButton) UnlockButton->SetActive(locked);
  if (TryThisButton) TryThisButton->SetActive(locked);
  if (SelectButton) SelectButton->SetActive(!locked);
  ShowOwnership(entry);
}

void AirplaneSelection::ShowOwnership(const Airplane& entry) {
  const bool owned = entry.isUnlocked != 0;
  if (PriceRow) PriceRow->SetActive(!owned);
  if (StatusText) {
    const bool selected = entry.AirplaneNumber == GameConstants::GetAirPlaneSelected();
    StatusText->text = !owned ? "" : selected ? "SELECTED" : "OWNED";
  }
  // The button stays pressable: a press explains the shortfall in the failure panel.
  const int missing = entry.Price - GameConstants::GetGold();
  // A price of 500 with 320 gold gives "Need 180 more gold"; with 500 gold or more, missing is 0
  // or negative and the label reads "BUY".
  if (UnlockLabel) UnlockLabel->text = missing > 0 ? "Need " + std::to_string(missing) + " more gold" : "BUY";
  if (Button* buy = UnlockButton ? UnlockButton->GetComponent<Button>() : nullptr) {
    buy->normalColor = missing > 0 ? buy->disabledColor : glm::vec4(1.0f);
  }
}

// Two changes in one frame start two of these tasks; the first to resume clears OldPlane, so the
// second finds nothing to destroy.
Task AirplaneSelection::DestroyPlaneNextFrame() {
  co_await NextFrame();
  DestroyPlane();
}

void AirplaneSelection::DestroyPlane() {
  if (OldPlane) GetRuntime().Destroy(*OldPlane);
  OldPlane.Reset();
  SetBrowseInteractable(true);
}

void AirplaneSelection::UnlockAirplane() {
  if (AiplanesList.empty()) return;
  Airplane& entry = AiplanesList[SelectedAirPlane];
  const int gold = GameConstants::GetGold();
  if (gold >= entry.Price) {
    const StoreChange purchase(&PlayerData());  // the aircraft and its price are one save
    if (CongratsPanel) CongratsPanel->SetActive(true);
    if (UnlockButton) UnlockButton->SetActive(false);
    if (TryThisButton) TryThisButton->SetActive(false);
    if (LockImage) LockImage->SetActive(false);
    if (SelectButton) SelectButton->SetActive(true);
    entry.UnlockPlane();
    // UnlockPlane writes just the stored flag. The copy must be set before ShowOwnership, which
    // would otherwise still show the aircraft as locked.
    entry.isUnlocked = 1;
    ShowOwnership(entry);
    if (auto confetti = Confetti::GetInstance()) confetti->ShowConfetti();
    GameConstants::SetGold(gold - entry.Price);
    if (auto menu = MainMenuManager::GetInstance()) menu->UpdateGold();
  } else if (auto* failed = GetEntity().GetComponent<AirplaneUnlockedFailedPanel>()) {
    failed->SetPanel(entry);
  }
}

void AirplaneSelection::TryThisOnce() { ads::ShowRewardedVideo(kTryAircraftReward); }

void AirplaneSelection::Select() {
  if (const Airplane* entry = Shown()) GameConstants::SetAirPlaneSelected(entry->AirplaneNumber);
  // A try has already been paid for with a rewarded ad, so no second ad follows it.
  if (!trythis) ads::ShowInterstitial();
  if (auto menu = MainMenuManager::GetInstance()) menu->StartFreeFlightMode();
}

void AirplaneSelection::BackButtonPress() {
  // The model is spawned apart from the panel, so going back a panel would not take it along.
  if (SpawnedAirplane) GetRuntime().Destroy(*SpawnedAirplane);
  SpawnedAirplane.Reset();
  if (auto menu = MainMenuManager::GetInstance()) menu->BackBtnPressed();
}

}  // namespace sky
