/*
 * Builds a playable level or a free-flight map as an entity tree with its manager component on the
 * root, and tells how high the terrain, sea, paving or buildings stand at a point. A level is laid
 * out in order: the start point comes first, since the rings turn towards the point before them,
 * then the rings and the finish, then what hangs on those, such as drops and opponents. The
 * player's aircraft is not built here but handed to the manager as a function that makes it. Both
 * trees are returned inactive, and runways, models and heights are read from shared assets loaded
 * elsewhere.
 */
#include "content/level_builder.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "content/aircraft_builder.h"
#include "content/menu_data.h"
#include "content/mission_object_builder.h"
#include "flight/waypoint_progress_tracker.h"
#include "fx/mine_lookat_target.h"
#include "fx/wobble.h"
#include "gameplay/drop_item.h"
#include "gameplay/free_flying_level_manager.h"
#include "gameplay/level_manager.h"
#include "gameplay/mission_check_point.h"
#include "gameplay/parachute_opening_helper.h"
#include "gameplay/simple_collectible_script.h"
#include "gameplay/timer_class.h"
#include "platform/app/asset_paths.h"
#include "platform/camera/dolly_cart.h"
#include "platform/camera/dolly_track.h"
#include "platform/camera/virtual_camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace sky {
namespace {

using data::MissionObjectKind;

constexpr float kRingScale = 3.0f;          // rings and gates are flown through at speed: make them roomy
constexpr float kMissionPointScale = 3.0f;  // free-flight mission points are tall columns to find from afar
// With g at 9.81 and this drag of 1.5, that is about 6.5 units per second.
constexpr float kCrateDrag = 1.5f;          // under its parachute a crate sinks at about g / drag
// Stands in when a level's runway name is not among the built runways, and gives every free-flight
// aircraft its approach.
constexpr const char* kDefaultRunway = "09/27";

// Heading (degrees clockwise from +z) of a horizontal direction; 0 for a vertical one.
float HeadingOf(const glm::vec3& direction) {
  // The tolerance keeps rounding noise in a nearly vertical direction from turning into an
  // arbitrary heading.
  if (std::abs(direction.x) < 1e-4f && std::abs(direction.z) < 1e-4f) return 0.0f;
  // x goes first because the angle is measured from +z towards +x: (1, 0, 0) gives 90 and (0, 0,
  // -1) gives 180.
  return glm::degrees(std::atan2(direction.x, direction.z));
}

Entity& Group(Scene& scene, Entity& parent, const std::string& name) {
  return scene.CreateEntity(name, &parent);
}

// Position and heading are local to the parent, so callers that pass world coordinates rely on the
// level or map root and its groups staying at the origin, unturned.
Entity& Point(Scene& scene, Entity& parent, const std::string& name, const glm::vec3& position,
              float heading) {
  Entity& e = scene.CreateEntity(name, &parent);
  e.GetTransform().localPosition = position;
  e.GetTransform().localRotation = Transform::FromEuler({0.0f, heading, 0.0f});
  return e;
}

// The approach route of a runway, or an empty reference when there is no world or no route. Only a
// name that is not found, such as the empty one of a race without a landing, falls back to the
// default runway; a runway that is found but has no route does not.
Ref<WaypointCircuit> ApproachOf(const LevelLinks& links, const std::string& runway) {
  if (!links.world) return {};
  auto it = links.world->runways.find(runway);
  if (it == links.world->runways.end()) it = links.world->runways.find(kDefaultRunway);
  if (it == links.world->runways.end() || !it->second.approachRoute) return {};
  return it->second.approachRoute->GetComponent<WaypointCircuit>();
}

// The player's aircraft of a level or map, built when the level spawns it; none without a model.
// A level makes its aircraft destructible when play starts; free flight has no such moment, so
// its aircraft can be hurt from the start.
// `wobbleInIntro`: an aircraft waiting in the air bobs gently until play starts (the level manager
// switches the wobble off then and puts the aircraft back on its start point).
Prefab PlayerAircraft(const data::AircraftModel* model, Ref<WaypointCircuit> approach,
                      bool destructible = false, bool wobbleInIntro = false) {
  if (!model) return {};
  // The function may run long after this one returns, so it holds its own copies of the settings.
  // The model is held as a bare pointer, which must stay valid for as long as the aircraft can be
  // spawned; the callers pass entries of the shared model list.
  return [model, approach, destructible, wobbleInIntro](Scene& scene) -> Entity& {
    Entity& aircraft = BuildFlyableAircraft(scene, {.name = "Aircraft", .tag = "Player", .model = model});
    if (auto* tracker = aircraft.GetComponent<WaypointProgressTracker>()) tracker->circuit = approach;
    if (auto* plane = aircraft.GetComponent<AeroplaneController>())
      plane->isAirPlaneDestructable = destructible;
    if (wobbleInIntro) {
      auto& wobble = aircraft.AddComponent<Wobble>();
      wobble.amount = 0.3f;
      wobble.speed = 1.6f;
      wobble.rotationAmount = 1.2f;
      wobble.rotationSpeed = 1.1f;
    }
    return aircraft;
  };
}

// Where the aircraft starts, facing its first leg when no heading is given.
LayoutPoint StartOf(const LevelLayout& layout, const data::AircraftModel* model) {
  // An air start wins over a runway, even when the layout names both.
  if (layout.startInAir) return *layout.startInAir;
  for (const data::RunwayData& runway : WorldAssets::Shared().world.runways) {
    if (runway.name != layout.startRunway) continue;
    LayoutPoint start{runway.takeoffStart.position, runway.takeoffStart.headingDegrees};
    // The runway's start point lies at ground level, so the aircraft is lifted by its resting
    // height plus 0.2. Without a model that makes 2.2 in all.
    start.position.y +=
        (model ? model->RestHeight() : 2.0f) + 0.2f;  // on the paving, which stands a little proud
    return start;
  }
  spdlog::error("levels: no runway '{}' to start on; starting above the first checkpoint",
                layout.startRunway);
  // Heading 0 looks along +z, so standing 600 back on z puts the first checkpoint straight ahead
  // at the same height. The route must hold at least one point here.
  return {layout.route.front() + glm::vec3(0.0f, 0.0f, -600.0f), 0.0f};
}

// What a collectible kind is made of: its model, its object name and its collectible type.
struct CollectibleMake {
  MissionObjectKind object;
  std::string name;
  SimpleCollectibleScript::CollectibleTypes type;
};

CollectibleMake MakeOf(CollectibleKind kind) {
  switch (kind) {
    case CollectibleKind::Wing:
      return {MissionObjectKind::Wing, "Wing", SimpleCollectibleScript::Wing};
    case CollectibleKind::Mine:
      return {MissionObjectKind::Mine, "Mine", SimpleCollectibleScript::NoType};
    // A star leaves the switch for the return below, which also gives any value outside the enum a
    // valid result.
    case CollectibleKind::Star:
      break;
  }
  return {MissionObjectKind::Star, "Star", SimpleCollectibleScript::Star};
}

// Rings, finishes and collectibles all carry this one script and differ by its type. The reference
// is returned so that the caller can go on to set the spin.
SimpleCollectibleScript& MakeCollectible(Entity& e, SimpleCollectibleScript::CollectibleTypes type) {
  auto& collectible = e.AddComponent<SimpleCollectibleScript>();
  collectible.CollectibleType = type;
  return collectible;
}

// The finish of a landing: the runway's landing zone, a little taller so touching down counts.
Entity& LandingFinish(Scene& scene, Entity& parent, const std::string& runwayName) {
  for (const data::RunwayData& runway : WorldAssets::Shared().world.runways) {
    if (runway.name != runwayName) continue;
    // A copy, so the shared runway data stays as loaded.
    data::BoxVolume zone = runway.landingZone;
    Entity& finish = Point(scene, parent, "Finish", zone.centre, zone.headingDegrees);
    finish.SetLayer(2);
    // The 4 added to the height is shared between top and bottom, since the box is centred on the
    // zone: a zone 6 high becomes 10 high and reaches 2 further up and 2 further down.
    finish.AddComponent<BoxCollider>(
        BoxColliderDesc{.size = zone.size + glm::vec3(0.0f, 4.0f, 0.0f), .isTrigger = true});
    finish.SetActive(false);
    return finish;
  }
  spdlog::error("levels: no runway '{}' to land on", runwayName);
  // An unknown runway still yields an entity, because the caller dereferences the finish and puts
  // it at the end of the checkpoint list. It has no trigger box and lies far below the map, so the
  // level can be loaded but not finished by landing.
  Entity& finish = Point(scene, parent, "Finish", glm::vec3(0.0f, -500.0f, 0.0f), 0.0f);
  finish.SetActive(false);
  return finish;
}

// Builds a marked zone on the surface and a set of crates for each drop. The checkpoint list must
// already end with the finish: it is then one longer than the route, so a drop after the last of 5
// rings (index 4) finds the finish at index 5. The index in a drop is not checked, so it must name
// a ring of the route.
void AddDrops(Scene& scene, Entity& level, const LevelLayout& layout,
              const std::vector<Entity*>& checkpoints) {
  Entity& zones = Group(scene, level, "DropZones");
  int dropIndex = 0;
  for (const DropLayout& drop : layout.drops) {
    const glm::vec3 over = layout.route[drop.after];
    BuildMissionObject(scene, zones, MissionObjectOf(MissionObjectKind::DropZone),
                       {.name = "DropZone" + std::to_string(dropIndex),
                        .position = {over.x, SurfaceHeightAt(over.x, over.z), over.z},
                        .scale = 2.0f});
    // The dropper goes live with the next checkpoint, the moment this ring is passed.
    Entity* next = checkpoints[drop.after + 1];
    // Created at the root, without a parent, so that the crates below can be placed in world
    // coordinates.
    Entity& dropper = scene.CreateEntity("Drop" + std::to_string(dropIndex));
    auto& release = dropper.AddComponent<DropItem>();
    release.startDelay = drop.startDelay;
    release.delayBetween = drop.delayBetween;
    const data::MissionObject& crateObject = MissionObjectOf(MissionObjectKind::Crate);
    const data::MissionObject& chute = MissionObjectOf(MissionObjectKind::Parachute);
    // Crates are stacked downwards from the ring so that they don't start inside each other: the
    // first three hang 10, 12 and 14 below it.
    for (int i = 0; i < drop.count; ++i) {
      Entity& crate =
          BuildMissionObject(scene, dropper, crateObject,
                             {.name = "Crate" + std::to_string(i),
                              .position = over + glm::vec3(0.0f, -10.0f - 2.0f * float(i), 0.0f)});
      // The lower limit of 1 gives a crate a usable mass even when its data has none.
      crate.AddComponent<RigidBody>(
          RigidBodyDesc{.mass = std::max(1.0f, crateObject.mass), .drag = kCrateDrag});
      Entity& canopy = BuildMissionObject(scene, crate, chute, {.name = "Parachute"});
      auto& opening = canopy.AddComponent<ParachuteOpeningHelper>();
      opening.targetScale = glm::vec3(1.0f);
      // Crates wait switched off, in release order, in the list the dropper works through.
      crate.SetActive(false);
      release.Objects.emplace_back(&crate);
    }
    // Done last, once the crates are in place: the checkpoint has a position and heading of its
    // own, and the true argument keeps the dropper's world placement instead of taking those on.
    dropper.SetParent(next, true);
    ++dropIndex;
  }
}

// Gives each opponent an aircraft and a track of its own, and lists the aircraft with the level
// manager. An opponent is moved by a cart along its track, not flown by the physics.
void AddOpponents(Scene& scene, Entity& level, const LevelLayout& layout, const LayoutPoint& start,
                  LevelManager& manager) {
  if (layout.opponents.empty()) return;
  Entity& opponents = Group(scene, level, "Opponents");
  Entity& tracks = Group(scene, level, "Tracks");
  // The start comes first so that the carts set off from the grid, not from the first ring.
  std::vector<glm::vec3> course{start.position};
  course.insert(course.end(), layout.route.begin(), layout.route.end());
  if (layout.finishGate) course.push_back(*layout.finishGate);
  // On past the finish, so a cart crosses the gate instead of stopping in it.
  const glm::vec3 last = course.back() - course[course.size() - 2];
  // The last two points of the course must differ, as a zero-length direction cannot be
  // normalised.
  course.push_back(course.back() + glm::normalize(last) * 600.0f);

  int index = 0;
  for (const OpponentLayout& opponent : layout.opponents) {
    const data::AircraftModel* model = SharedAircraftModelOrFirst(opponent.aircraft, "levels");
    // Without a model there is nothing to build, so the remaining opponents are left out as well.
    if (!model) break;
    Entity& trackEntity = Group(scene, tracks, "Track" + std::to_string(index));
    auto& track = trackEntity.AddComponent<DollyTrack>();
    // Alongside the player's course, closing in to pass through the finish gate itself.
    const std::size_t finishIndex = course.size() - 2;
    for (std::size_t i = 0; i < course.size(); ++i) {
      // The last course point is the one added past the finish, so the finish is the second to
      // last. With a start, 3 rings, a gate and the added point, finishIndex is 4: an offset of 40
      // stays 40 for points 0 to 2, shrinks to 20 at point 3 and is 0 at points 4 and 5.
      const float share = i >= finishIndex ? 0.0f : i + 1 == finishIndex ? 0.5f : 1.0f;
      track.waypoints.push_back({course[i] + opponent.offset * share, 0.0f});
    }
    // Liveries repeat when there are more opponents than paint schemes: with 3 liveries, opponent
    // 4 wears livery 1. The model must have at least one.
    const data::Livery& livery = model->opponentLiveries[index % model->opponentLiveries.size()];
    Entity& aircraft = BuildFlyableAircraft(scene, {.name = "Opponent" + std::to_string(index),
                                                    .tag = "Opponent",
                                                    .model = model,
                                                    .livery = &livery,
                                                    .pilotInput = false});
    aircraft.SetParent(&opponents, false);
    // The same offset as at the track's first point, so the aircraft waits where its cart will
    // begin and does not jump when the race starts.
    aircraft.GetTransform().localPosition = start.position + opponent.offset;
    aircraft.GetTransform().localRotation = Transform::FromEuler({0.0f, start.headingDegrees, 0.0f});
    // The cart sets the position, so forces and gravity must not pull the aircraft off its track.
    if (auto* body = aircraft.GetComponent<RigidBody>()) {
      body->SetKinematic(true);
      body->SetUseGravity(false);
    }
    auto& cart = aircraft.AddComponent<DollyCart>();
    cart.track = &track;
    cart.speed = opponent.speed;
    cart.SetEnabled(false);  // the level manager starts the race
    manager.OtherAirPlanes.emplace_back(&aircraft);
    ++index;
  }
}

// Races count down before the start, shown from behind the start point.
void AddStartCountdown(Scene& scene, Entity& level, const LayoutPoint& start, const LevelLinks& links,
                       LevelManager& manager) {
  Entity& countdown = Group(scene, level, "StartCountdown");
  countdown.AddComponent<TimerClass>().countdownText = links.countdownText;
  // With heading 0 the camera stands 45 back along -z and 12 up, looking over the grid along the
  // course. Its own heading can stay 0 because the look-at target turns it.
  const glm::vec3 back = -data::HeadingDirection(start.headingDegrees);
  Entity& view =
      Point(scene, countdown, "CountdownCamera", start.position + back * 45.0f + glm::vec3(0, 12, 0), 0.0f);
  auto& camera = view.AddComponent<VirtualCamera>();
  camera.priority = 20;
  Entity& target = Point(scene, countdown, "CountdownLookAt", start.position, 0.0f);
  camera.lookAt = &target;
  // Left inactive for the level manager, which gets it as its cutscene.
  countdown.SetActive(false);
  manager.Cutscene = &countdown;
}

}  // namespace

// Height of the terrain or the sea, whichever is higher, without paving or buildings: over a sea
// bed at -20 with the sea at 0 the result is 0. Without height data the whole map counts as sea.
float SurfaceHeightAt(float x, float z) {
  const WorldAssets& world = WorldAssets::Shared();
  if (world.heights.Heights().empty()) return world.world.sea.height;
  return std::max(world.heights.HeightAt(x, z), world.world.sea.height);
}

// Height of whatever stands highest at a point, roofs included. Each pass below can only raise the
// result, so their order does not matter and overlapping surfaces give the higher one.
float GroundHeightAt(float x, float z) {
  const data::WorldData& world = WorldAssets::Shared().world;
  float ground = SurfaceHeightAt(x, z);
  const glm::vec3 p{x, 0.0f, z};
  // On a rectangle of `size` (across, along) centred on `centre`, turned to `heading`.
  const auto on = [&](const glm::vec3& centre, const glm::vec2& size, float heading) {
    // The centre's height is set to 0 like that of the point, so the test is flat and the box
    // height of 1 has no effect. Turning the point into the box's own axes reduces it to comparing
    // with half the width and half the length, edges included.
    const glm::vec3 local =
        data::BoxVolume{
            .centre = {centre.x, 0.0f, centre.z}, .size = {size.x, 1.0f, size.y}, .headingDegrees = heading}
            .ToLocal(p);
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.z) <= size.y * 0.5f;
  };
  for (const data::RunwayData& runway : world.runways) {
    if (on(runway.centre, {runway.width, runway.length}, runway.headingDegrees))
      ground = std::max(ground, runway.SurfaceHeight());
  }
  for (const data::TaxiwayData& taxiway : world.taxiways) {
    // Each pair of neighbouring points is one straight stretch. Writing the limit as i + 1 keeps
    // an empty list from wrapping round below zero.
    for (std::size_t i = 0; i + 1 < taxiway.points.size(); ++i) {
      const glm::vec2 a = taxiway.points[i], b = taxiway.points[i + 1], q{x, z};
      // Finds the nearest place on the stretch, as a share from 0 to 1. From (0, 0) to (100, 0),
      // the point (120, 5) gives 1.2, held to 1, and so lies about 20.6 from the end: off a
      // taxiway 30 wide, which reaches 15. The small minimum avoids dividing by zero when both
      // points are the same.
      const float t =
          glm::clamp(glm::dot(q - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f), 0.0f, 1.0f);
      if (glm::distance(q, a + (b - a) * t) <= taxiway.width * 0.5f)
        ground = std::max(ground, taxiway.height);
    }
  }
  std::vector<const data::PavedArea*> paved{&world.town.square};
  for (const data::PavedArea& apron : world.aprons) paved.push_back(&apron);
  for (const data::PavedArea* area : paved) {
    if (on(area->area.centre, {area->area.size.x, area->area.size.z}, area->area.headingDegrees))
      ground = std::max(ground, area->area.centre.y);
  }
  // The full roof height counts over the whole footprint: a building at 0 with walls of 8 and a
  // roof of 3 gives 11 even at its edge.
  for (const data::BuildingData& building : world.town.buildings) {
    if (on(building.position, building.footprint, building.headingDegrees))
      ground = std::max(ground, building.position.y + building.height + building.roofHeight);
  }
  return ground;
}

// Builds everything a level needs beneath one root and returns it switched off. The manager is
// added early because the later steps fill its lists, and the drops have to wait for the full
// checkpoint list.
Entity& BuildLevel(Scene& scene, const LevelDetails& details, const LevelLayout& layout,
                   const LevelLinks& links) {
  Entity& level = scene.CreateEntity("Level " + std::to_string(details.ModeNumber) + "-" +
                                     std::to_string(details.LevelNumber));
  // A layout can name its own aircraft; otherwise the one from the level details is used.
  const std::string& modelId = layout.aircraft.empty() ? details.GameplayAirplane : layout.aircraft;
  const data::AircraftModel* model = SharedAircraftModelOrFirst(modelId, "levels");
  const LayoutPoint start = StartOf(layout, model);

  auto& manager = level.AddComponent<LevelManager>();
  manager.levelDetails = details;
  manager.GameplayAirplane =
      PlayerAircraft(model, ApproachOf(links, layout.finishRunway), false, layout.StartsInAir());
  manager.m_StartInAir = layout.StartsInAir();
  // A race never shows the objective card, whatever its layout asks for, and gets the start
  // countdown further down instead.
  manager.m_ShowObjective = layout.showObjective && layout.opponents.empty();
  if (links.world && !layout.sky.empty()) {
    auto sky = links.world->skies.find(layout.sky);
    // A sky name that is not found leaves the manager's own setting untouched and reports nothing.
    if (sky != links.world->skies.end()) manager.m_SkyBox = sky->second;
  }

  if (!layout.startRunway.empty() && links.world) {
    // The take-off run crosses the runway's own landing zone, which would hand the aircraft to
    // the brakes: a level starting on a runway switches that runway's landing aids off.
    auto runway = links.world->runways.find(layout.startRunway);
    if (runway != links.world->runways.end()) {
      for (Entity* aid : {runway->second.landingZone, runway->second.landingRegion}) {
        if (aid) manager.HideObjectsInLevel.emplace_back(aid);
      }
    }
  }

  Entity& startPoint = Point(scene, level, "StartPoint", start.position, start.headingDegrees);
  manager.levelStartPoint = &startPoint;

  Entity& rings = Group(scene, level, "Checkpoints");
  std::vector<Entity*> checkpoints;
  // Starts at the aircraft's start so that the first ring, too, faces where it is approached from.
  // With the start at z 0 and the ring at z 500, the direction back is (0, 0, -500) and the
  // heading 180.
  glm::vec3 previous = start.position;
  const data::MissionObject& ring = MissionObjectOf(MissionObjectKind::CheckpointRing);
  for (std::size_t i = 0; i < layout.route.size(); ++i) {
    const glm::vec3 at = layout.route[i];
    // A ring's +z faces where the aircraft comes from.
    Entity& e = BuildMissionObject(scene, rings, ring,
                                   {.name = "Ring" + std::to_string(i),
                                    .position = at,
                                    .headingDegrees = HeadingOf(previous - at),
                                    .scale = kRingScale,
                                    .active = false});
    MakeCollectible(e, SimpleCollectibleScript::NextCheckPoint);
    checkpoints.push_back(&e);
    previous = at;
  }
  Entity* finish = nullptr;
  // A gate takes precedence over a landing. In a level without opponents the gate starts closed,
  // like the rings.
  if (layout.finishGate) {
    // A race's finish is open from the start: an opponent crossing it first loses the race for the
    // player, so it cannot wait for the player's last ring.
    finish = &BuildMissionObject(scene, rings, MissionObjectOf(MissionObjectKind::FinishGate),
                                 {.name = "Finish",
                                  .position = *layout.finishGate,
                                  .headingDegrees = HeadingOf(previous - *layout.finishGate),
                                  .scale = kRingScale,
                                  .active = !layout.opponents.empty(),
                                  .groundAt = GroundHeightAt});
  } else {
    finish = &LandingFinish(scene, rings, layout.finishRunway);
  }
  MakeCollectible(*finish, SimpleCollectibleScript::Finish);
  // The finish goes last, so the list the manager receives is in flying order and the finish's
  // index equals the number of rings.
  checkpoints.push_back(finish);
  for (Entity* e : checkpoints) manager.CheckPoints.emplace_back(e);

  if (!layout.collectibles.empty()) {
    Entity& group = Group(scene, level, "Collectibles");
    int index = 0;
    for (const CollectibleLayout& c : layout.collectibles) {
      const CollectibleMake make = MakeOf(c.kind);
      const data::MissionObject& object = MissionObjectOf(make.object);
      Entity& e = BuildMissionObject(
          scene, group, object,
          {.name = make.name + std::to_string(index++), .position = c.position, .scale = 2.0f});
      auto& collectible = MakeCollectible(e, make.type);
      // The spin comes from the object's data, and a speed of 0 turns the rotation off altogether.
      collectible.rotate = object.spinDegreesPerSecond != 0.0f;
      collectible.rotationSpeed = object.spinDegreesPerSecond;
      // A mine keeps facing the aircraft until it is flown through, which switches the look-at off.
      if (c.kind == CollectibleKind::Mine) e.AddComponent<MineLookatTarget>();
    }
  }
  if (!layout.passengers.empty()) {
    Entity& group = Group(scene, level, "Passengers");
    int index = 0;
    for (const glm::vec3& p : layout.passengers) {
      // The name is filled in before the heading and raises the index, so Passenger0 is turned by
      // 37 degrees and Passenger1 by 74. The uneven step keeps a group from all facing the same
      // way.
      BuildMissionObject(
          scene, group, MissionObjectOf(MissionObjectKind::Passenger),
          {.name = "Passenger" + std::to_string(index++), .position = p, .headingDegrees = 37.0f * index});
    }
  }
  AddDrops(scene, level, layout, checkpoints);
  AddOpponents(scene, level, layout, start, manager);
  if (!layout.opponents.empty()) AddStartCountdown(scene, level, start, links, manager);

  // Whoever receives the level has to activate it.
  level.SetActive(false);
  return level;
}

// Builds a map with its spawn point, one aircraft maker per hangar entry and a maker for the
// mission points. Unlike in a level, nothing to fly through is created yet.
Entity& BuildFreeFlightMap(Scene& scene, const FreeFlightLayout& layout, int number,
                           const LevelLinks& links) {
  Entity& map = scene.CreateEntity("FreeFlight " + std::to_string(number));
  auto& manager = map.AddComponent<FreeFlyingLevelManager>();
  Entity& spawn = Point(scene, map, "SpawnPoint", layout.spawn.position, layout.spawn.headingDegrees);
  manager.freeFlyingSpawnPoint = &spawn;
  manager.m_StartInAir = layout.startInAir;
  if (links.world && !layout.sky.empty()) {
    auto sky = links.world->skies.find(layout.sky);
    if (sky != links.world->skies.end()) manager.m_SkyBox = sky->second;
  }
  // Read once, on the first map built, and shared by all later ones. An empty list after a data
  // error is kept too, so the file is not tried again while the program runs.
  static const std::vector<AirplaneRecord> airplanes = [] {
    try {
      return LoadAirplanes(AssetPaths::Resolve("data/airplanes.json"), &SharedAircraftModels());
    } catch (const data::DataError& error) {
      spdlog::error("free flight: {}; only the default aircraft can be flown", error.what());
      return std::vector<AirplaneRecord>{};
    }
  }();
  const Ref<WaypointCircuit> approach = ApproachOf(links, kDefaultRunway);
  for (const AirplaneRecord& airplane : airplanes) {
    const data::AircraftModel* model = SharedAircraftModelOrFirst(airplane.gameplayModel, "levels");
    // The number is stored beside each aircraft so that a selection can be matched to it without
    // relying on list order.
    manager.Airplanes.push_back({airplane.number, PlayerAircraft(model, approach, true)});
  }
  if (airplanes.empty() && !SharedAircraftModels().models.empty()) {
    // The store's default selection is aircraft 5: keep it flyable whatever the hangar file says.
    manager.Airplanes.push_back({5, PlayerAircraft(&SharedAircraftModels().models.front(), approach, true)});
  }
  // Copied because the function below outlives this call, while the layout is only borrowed.
  const std::vector<MissionPointLayout> points = layout.missionPoints;
  // Each point is placed by its offset within the group, so moving the group moves the whole set.
  manager.MissionsCheckpointsPrefab = [points](Scene& scene) -> Entity& {
    Entity& group = scene.CreateEntity("MissionPoints");
    for (const MissionPointLayout& point : points) {
      const data::MissionObject* object = SharedMissionObjects().MissionPoint(point.type);
      // A type without an object in the shared data is skipped, and the other points still appear.
      if (!object) continue;
      Entity& e = BuildMissionObject(scene, group, *object,
                                     {.name = std::string(data::MissionTypeName(point.type)),
                                      .position = point.offset,
                                      .scale = kMissionPointScale});
      // The number is carried over unchanged from one enum to the other, so both must give each
      // mission type the same value. Inserting a type in only one of them would mix up the
      // missions.
      e.AddComponent<MissionCheckPoint>().missionType =
          static_cast<MissionCheckPoint::MissionType>(static_cast<int>(point.type));
    }
    return group;
  };
  map.SetActive(false);
  return map;
}

}  // namespace sky
