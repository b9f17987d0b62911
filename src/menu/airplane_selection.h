#pragma once
// The hangar: browse the aircraft one at a time (model, name, three rating bars), buy a locked one
// with gold, fly a locked one once for a rewarded ad, or select an owned one, which stores it and
// starts the flight through the loading panel. The owned and the selected aircraft are marked, and
// a buy the player cannot pay for says how much gold is missing.

#include <vector>

#include "core/singleton.h"
#include "menu/airplane.h"
#include "platform/scene/entity.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace sky {

class RG_RotateAround;

class AirplaneSelection : public Singleton<AirplaneSelection> {
public:
  static constexpr int kTryAircraftReward = 3;  // rewarded-ad reward code for a try

  std::vector<Airplane> AiplanesList;  // in browsing order
  Ref<Entity> AirplaneSpawnPoint;      // pose of the display model
  Ref<Entity> LockImage;
  Ref<Entity> UnlockButton;
  Ref<Entity> TryThisButton;
  Ref<Entity> SelectButton;
  Ref<Entity> CongratsPanel;  // shown after an unlock; closed by its own controls
  Ref<Button> NextButton;
  Ref<Button> PreviousButton;
  Ref<UiImage> SpeedStatImage;  // filled rating bars
  Ref<UiImage> AltitudeStatImage;
  Ref<UiImage> HandlingStatImage;
  Ref<Text> AirplaneName;
  Ref<Text> PriceText;                // the shown aircraft's price (may be empty)
  Ref<Entity> PriceRow;               // the price line, hidden for an owned aircraft
  Ref<Text> StatusText;               // "SELECTED" or "OWNED"; empty for a locked aircraft
  Ref<Text> UnlockLabel;              // "BUY", or "Need N more gold" over a greyed button
  Ref<Entity> freeLookCamera;         // the orbit camera; carries RotateAroundCamera
  Ref<RG_RotateAround> rotateAround;  // declared for the hangar; not used here

  int SelectedAirPlane = 0;  // index into AiplanesList of the aircraft shown
  Ref<Entity> SpawnedAirplane;
  Ref<Entity> OldPlane;  // the previous display model, removed next frame
  bool trythis = false;  // a rewarded ad paid for a try (set by the ad reward)
  bool first = true;     // the next SpawnAirplane opens on the stored selection

  // Shows the stored selection (first call of the visit) or the entry shown last.
  void SpawnAirplane();
  void Next();
  void Previous();
  // Buys the shown aircraft with gold, or explains why not.
  void UnlockAirplane();
  // Asks for a rewarded ad with reward code 3; the ad reward then sets trythis and calls Select.
  void TryThisOnce();
  // Stores the shown aircraft as the selection and starts the flight.
  void Select();
  // Removes the model and goes back one panel.
  void BackButtonPress();

  // The entry shown, or null when the list is empty.
  const Airplane* Shown() const;

private:
  void SetAirplane(int id);
  // Ownership marks, the price line and the buy button's look for the entry shown.
  void ShowOwnership(const Airplane& entry);
  void DestroyPlane();
  void SetBrowseInteractable(bool interactable);
  Task DestroyPlaneNextFrame();
};

}  // namespace sky
