#pragma once
// What the flight model needs from the level, game and free-flight managers. Each is a small
// interface that the manager component implements (alongside Component); flight finds it with
// Find (the first active one in the loaded scenes) when it needs it and skips the call when there
// is none, so a scene without that manager still flies.

#include "platform/render/material.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"

namespace sky {

// The level manager of learner and mission levels, as the flight model sees it.
class FlightLevelManager {
public:
  virtual ~FlightLevelManager() = default;
  // isCutscenePlaying. Read by every Move with boost on: while set, boosting leaves the engine power
  // as it was.
  virtual bool IsCutscenePlaying() const = 0;
  // LevelStartPoint. An aircraft turned back at the map's edge looks at it; may be empty.
  virtual Ref<Entity> LevelStartPoint() const = 0;
  // AirPlane: the player's aircraft of the level (a mine turns to face it); may be empty.
  virtual Ref<Entity> PlayerAirPlane() const = 0;
  // Called once when the aircraft is destroyed (a crash or water).
  virtual void LevelFailed() = 0;
  // Called when the player's aircraft enters the "Finish" volume.
  virtual void LevelComplete() = 0;
  // Called when an opponent enters "Finish": clears isRaceWinOrLose, so the player's own finish
  // afterwards counts as a lost race.
  virtual void ClearRaceWinOrLose() = 0;
};

// The free-flight manager of open maps, as the flight model sees it.
class FlightFreeFlightManager {
public:
  virtual ~FlightFreeFlightManager() = default;
  // FreeFlyingSpawnPoint. An aircraft turned back at the map's edge looks at it; may be empty.
  virtual Ref<Entity> FreeFlyingSpawnPoint() const = 0;
  // Called once when the aircraft is destroyed (a crash or water).
  virtual void LevelFailed() = 0;
};

// The game manager's settings the pilot input and the destruction read.
class FlightGameManager {
public:
  virtual ~FlightGameManager() = default;
  // isJoystickOrButton, read every physics step: 0 the on-screen joystick supplies the stick, else
  // the button layout's virtual axes.
  virtual int IsJoystickOrButton() const = 0;
  // IsBoostAllowed, read every physics step: the boost control is accepted.
  virtual bool IsBoostAllowed() const = 0;
  // DestroyedMaterial, read once at destruction: given to every mesh renderer of the wreck; null
  // blackens the first renderer instead.
  virtual MaterialPtr DestroyedMaterial() const = 0;
};

}  // namespace sky
