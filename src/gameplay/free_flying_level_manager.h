#pragma once
// The root of one free-flight map. When first switched on (by the game manager) it spawns the
// aircraft chosen in the hangar at the spawn point, lays out the mission points through which the
// player enters career missions, and keeps the speed and altitude read-outs current. A crash
// restarts free flight 2 s of real time later. Free flight has no completion, score or checkpoints.
//
// The flight model reaches it through FlightFreeFlightManager: crashes, the map's edge.

#include <vector>

#include "core/singleton.h"
#include "flight/aeroplane_controller.h"
#include "flight/flight_links.h"
#include "platform/render/sky_material.h"
#include "platform/scene/scene.h"

namespace sky {

// One flyable aircraft of the hangar, as free flight needs it.
struct FreeFlightAirplane {
  int AirplaneNumber = 0;   // one-based, as stored under "AirPlaneSelected"
  Prefab AirplaneGamePlay;  // the aircraft as flown
};

class FreeFlyingLevelManager : public Singleton<FreeFlyingLevelManager>, public FlightFreeFlightManager {
public:
  // ---- Scene values ----
  Ref<Entity> freeFlyingSpawnPoint;  // FreeFlyingSpawnPoint: where the aircraft and the mission points go
  Ref<Entity> Env;                   // scenery switched on at set-up; may be empty
  std::vector<FreeFlightAirplane> Airplanes;  // every aircraft that can be flown
  Prefab MissionsCheckpointsPrefab;           // the group of mission points; may be empty
  bool m_StartInAir = false;
  SkyMaterialPtr m_SkyBox;  // may be null

  // ---- State ----
  Ref<Entity> SelectedAirplane;        // the spawned aircraft
  Ref<AeroplaneController> aeroplane;  // its flight model

  // Every 0.3 s of game time from set-up: speed and altitude into the game manager's texts.
  void UpdateSpeedAndAltitude();
  // The camera button: the aircraft's next camera.
  void ChangeCameraAngle();

  // ---- FlightFreeFlightManager ----
  Ref<Entity> FreeFlyingSpawnPoint() const override { return freeFlyingSpawnPoint; }
  // A crash or destruction: controls off, then Restart after 2 s of real time.
  void LevelFailed() override;

  void OnCreate() override;

private:
  Task RestartAfterCrash();
};

}  // namespace sky
