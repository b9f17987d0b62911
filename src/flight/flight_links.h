#pragma once
// What the flight model needs from parts of the game built elsewhere: the level, game and
// free-flight managers, the sound on an explosion, the camera rig's follow stage and track
// follower, and the landing gear's animation. Each is a small interface that the owning component
// implements (alongside Component). Managers are found with FindManager (the first active one in
// the loaded scenes), the rest on the aircraft's own entities; flight skips the call when nothing
// implements the interface, so a scene without that part still flies.

#include <string_view>

#include "platform/render/material.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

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

// The sound component on an explosion effect's parent, played with the explosion.
class ExplosionSound {
public:
  virtual ~ExplosionSound() = default;
  virtual void Play() = 0;
};

// The follow stage of a camera object: cleared when the aircraft it follows is destroyed, so the
// camera stays where it is and only keeps looking.
class FollowingCamera {
public:
  virtual ~FollowingCamera() = default;
  virtual void ClearFollowTarget() = 0;
};

// A track follower (dolly cart) on the aircraft, switched on at the landing zone and the finish.
// The implementing component's enabled flag is the follower's switch.
class TrackFollower {
public:
  virtual ~TrackFollower() = default;
  // Position along the track, in the track's distance units.
  virtual void SetTrackPosition(float position) = 0;
};

// The aircraft's animation state machine, as the landing gear drives it.
class GearAnimator {
public:
  virtual ~GearAnimator() = default;
  // Called every frame with "GearState" and -1 (raised) or 1 (lowered).
  virtual void SetInteger(std::string_view parameter, int value) = 0;
};

// The first active manager implementing T in the loaded scenes, or null.
template <typename T>
T* FindManager() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->FindFirst<T>() : nullptr;
}

// An interface implemented by a component of `entity`, with that component.
template <typename T>
struct FoundOn {
  T* link = nullptr;
  Component* component = nullptr;
  explicit operator bool() const { return link != nullptr; }
};

template <typename T>
FoundOn<T> FindOn(const Entity& entity) {
  for (const auto& c : entity.Components()) {
    if (auto* link = dynamic_cast<T*>(c.get())) return {link, c.get()};
  }
  return {};
}

}  // namespace sky
