#pragma once
// The authored record of one aircraft of the hangar (assets/data/airplanes.json): its number, name,
// display and flyable models, price, ratings and the distance the orbit camera keeps from it.

#include <string>

#include "platform/scene/scene.h"

namespace sky {

struct Airplane {
  int AirplaneNumber = 1;          // one-based; the stored selection, and minus one its unlock key's index
  std::string AirplaneName{};      // shown in the hangar
  Prefab AirplaneIdleModel{};      // display model placed in the hangar
  std::string AirplaneGamePlay{};  // model id of the flyable aircraft placed by the gameplay scene
  int isUnlocked = 0;              // copy of the stored flag, refreshed on each read: 1 owned, 0 locked
  int Price = 0;                   // gold
  int speed = 0;                   // ratings 0..10
  int MaxAltitude = 0;
  int handling = 0;
  float Distance = 10.0f;  // metres the orbit camera keeps from the model

  // The stored flag "AirplaneUnlock" + (AirplaneNumber - 1), copied into isUnlocked; 1 when owned.
  int IsAirplaneLocked();
  // Stores the aircraft as owned.
  void UnlockPlane();
};

}  // namespace sky
