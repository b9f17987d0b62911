#pragma once
// Small stand-ins for the parts of the game the flight model talks to through its links: they
// record what they were told and answer with settable values.

#include "flight/flight_links.h"
#include "platform/scene/component.h"

namespace sky::test {

class TestLevelManager : public Component, public FlightLevelManager {
public:
  bool isCutscenePlaying = false;
  bool isRaceWinOrLose = true;
  Ref<Entity> startPoint;
  Ref<Entity> airPlane;
  int failed = 0;
  int completed = 0;

  bool IsCutscenePlaying() const override { return isCutscenePlaying; }
  Ref<Entity> LevelStartPoint() const override { return startPoint; }
  Ref<Entity> PlayerAirPlane() const override { return airPlane; }
  void LevelFailed() override { ++failed; }
  void LevelComplete() override { ++completed; }
  void ClearRaceWinOrLose() override { isRaceWinOrLose = false; }
};

class TestFreeFlightManager : public Component, public FlightFreeFlightManager {
public:
  Ref<Entity> spawnPoint;
  int failed = 0;

  Ref<Entity> FreeFlyingSpawnPoint() const override { return spawnPoint; }
  void LevelFailed() override { ++failed; }
};

class TestGameManager : public Component, public FlightGameManager {
public:
  int isJoystickOrButton = 1;  // the button layout unless a test says otherwise
  bool boostAllowed = true;
  MaterialPtr destroyedMaterial;

  int IsJoystickOrButton() const override { return isJoystickOrButton; }
  bool IsBoostAllowed() const override { return boostAllowed; }
  MaterialPtr DestroyedMaterial() const override { return destroyedMaterial; }
};

}  // namespace sky::test
