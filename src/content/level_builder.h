#pragma once
// The level objects of the gameplay scene: one switched-off subtree per learner or career level
// record of assets/data/levels.json, carrying its LevelManager and everything its layout places
// (level_layout.h), and one per free-flight map with its FreeFlyingLevelManager. The game manager
// switches one on.
//
//   Level <mode>-<number>      LevelManager (off until chosen)
//     StartPoint               where the aircraft starts (on a runway: resting on its wheels)
//     Checkpoints/Ring <i>     route rings (SimpleCollectibleScript NextCheckPoint), then the finish:
//     Checkpoints/Finish       a gate in the air or the landing zone of a runway (type Finish)
//     Collectibles, Passengers, DropZones, Opponents, Tracks
//     StartCountdown           race levels: the countdown before the start (TimerClass)
//   FreeFlight <n>             FreeFlyingLevelManager
//     SpawnPoint

#include <vector>

#include "content/level_layout.h"
#include "content/world_builder.h"
#include "gameplay/level_details.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace sky {

// What the levels link to outside themselves.
struct LevelLinks {
  const BuiltWorld* world = nullptr;
  Ref<Text> countdownText;  // the HUD's race countdown read-out
};

// A learner or career level, switched off.
Entity& BuildLevel(Scene& scene, const LevelDetails& details, const LevelLayout& layout,
                   const LevelLinks& links);
// A free-flight map, switched off.
Entity& BuildFreeFlightMap(Scene& scene, const FreeFlightLayout& layout, int number, const LevelLinks& links);

// The height of the ground or sea surface below a point of the world.
float SurfaceHeightAt(float x, float z);
// The same with what stands on the ground: paving (runways, taxiways, aprons, the town square) and
// building roofs.
float GroundHeightAt(float x, float z);

}  // namespace sky
