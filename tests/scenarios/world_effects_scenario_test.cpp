// The world's living parts in the real gameplay scene: the sea steps through ripple frames that
// tile and loop without a seam; the clouds are one mesh that nothing collides with, tinted by the
// sky shown; the sky changes and the cliffs appear as the aircraft flies into their volumes; the
// props' flags wave, their radar turns and their beacon changes colour; mines in levels face the
// aircraft until flown through, and an aircraft waiting in the air bobs until play starts.
#include <algorithm>
#include <cmath>
#include <set>

#include "content/world_builder.h"
#include "content/world_clouds.h"
#include "content/world_water.h"
#include "fx/change_color_randomly.h"
#include "fx/mine_lookat_target.h"
#include "fx/plane_flag_animation.h"
#include "fx/simple_rotator.h"
#include "fx/skybox_transition.h"
#include "fx/water_anim2.h"
#include "fx/wobble.h"
#include "gameplay/simple_collectible_script.h"
#include "gameplay_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"

namespace sky::test {
namespace {

// Mean difference of the bytes of two pixel columns (x = a and x = b) of a square RGBA texture.
double ColumnDifference(Texture& texture, int a, int b) {
  const auto& pixels = texture.Pixels();
  const int size = texture.Width();
  double sum = 0.0;
  for (int y = 0; y < size; ++y) {
    for (int c = 0; c < 3; ++c) {
      sum += std::abs(int(pixels[(y * size + a) * 4 + c]) - int(pixels[(y * size + b) * 4 + c]));
    }
  }
  return sum / (size * 3);
}

double FrameDifference(Texture& a, Texture& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.Pixels().size(); ++i)
    sum += std::abs(int(a.Pixels()[i]) - int(b.Pixels()[i]));
  return sum / double(a.Pixels().size());
}

// The first pick-and-drop level: it starts in the air away from the cliffs, under the day sky.
// With `play`, past its objective panel (the aircraft has stopped waiting in its intro).
void FlyCareerLevel(GameplayWorld& w, bool play = true) {
  GameConstants::SetPickAndDropLevelSelected(0);
  w.Fly(1, 0);
  ASSERT_TRUE(w.Level());
  ASSERT_TRUE(w.Level()->AirPlane);
  if (play) w.ContinueObjective();
}

// Puts the player's aircraft at `position`, held there (kinematic), and lets the physics see it.
void PlaceAircraft(GameplayWorld& w, const glm::vec3& position) {
  Entity& plane = *w.Level()->AirPlane;
  auto* body = plane.GetComponent<RigidBody>();
  ASSERT_NE(body, nullptr);
  body->SetKinematic(true);
  body->SetVelocity(glm::vec3(0.0f));
  body->SetPosition(position);
  plane.GetTransform().SetPosition(position);
  w.World().StepGameSeconds(0.5);
}

const std::string& SkyShown(GameplayWorld& w) { return RenderSettings::Active(w.GetRuntime())->sky->name; }

TEST(WorldEffectsScenarioTest, SeaRippleFramesTileAndLoopWithoutASeam) {
  const SeaFrames frames = MakeSeaFrames({.frames = 8, .size = 64});
  ASSERT_EQ(frames.colours.size(), 8u);
  ASSERT_EQ(frames.normals.size(), 8u);
  for (const std::vector<TexturePtr>* set : {&frames.colours, &frames.normals}) {
    for (const TexturePtr& frame : *set) {
      SCOPED_TRACE(frame->Name());
      // Across the wrap the pattern changes no more than between any two neighbouring columns.
      const double neighbours = ColumnDifference(*frame, 31, 32);
      EXPECT_GT(neighbours, 0.0) << "a flat frame";
      EXPECT_LE(ColumnDifference(*frame, 63, 0), neighbours * 2.0 + 1.0);
      EXPECT_EQ(frame->wrap, TextureWrap::Repeat);
    }
  }
  // The last frame leads into the first as any frame leads into the next.
  const double step = FrameDifference(*frames.normals[3], *frames.normals[4]);
  EXPECT_GT(step, 0.5) << "the frames do not move";
  EXPECT_LE(FrameDifference(*frames.normals[7], *frames.normals[0]), step * 1.5);
}

TEST(WorldEffectsScenarioTest, TheSeaStepsThroughItsRippleFramesAtTheWorldsRate) {
  GameplayWorld w;
  w.Fly(-1, 0);
  Entity* sea = w.Find("World/Sea");
  ASSERT_NE(sea, nullptr);
  auto* ripples = sea->GetComponent<WaterAnim2>();
  auto* water = sea->GetComponent<WaterSurface>();
  ASSERT_NE(ripples, nullptr);
  ASSERT_NE(water, nullptr);
  const data::SeaData& data = WorldAssets::Shared().world.sea;
  EXPECT_EQ(ripples->Textures.size(), std::size_t(data.animationFrames));
  EXPECT_TRUE(ripples->NormalMapOn);
  EXPECT_EQ(ripples->fps, int(data.animationFps));
  // Over one loop every frame is shown, each with its own normal map.
  std::set<const Texture*> shown;
  const double start = w.World().GetTime().GameTime();
  while (w.World().GetTime().GameTime() < start + 1.0 * data.animationFrames / data.animationFps) {
    w.Frames(1);
    const Material& material = *water->material;
    const auto frame = std::find(ripples->Textures.begin(), ripples->Textures.end(), material.mainTexture);
    ASSERT_NE(frame, ripples->Textures.end()) << "the sea shows a texture that is not a ripple frame";
    EXPECT_EQ(material.GetTexture("_BumpMap"), ripples->NormalTextures[frame - ripples->Textures.begin()]);
    shown.insert(material.mainTexture.get());
  }
  EXPECT_EQ(shown.size(), ripples->Textures.size());
}

TEST(WorldEffectsScenarioTest, CloudsAreOneMeshThatNothingHitsTintedByTheSkyShown) {
  GameplayWorld w;
  w.Fly(-1, 0);
  const data::WorldData& world = WorldAssets::Shared().world;
  Entity* clouds = w.Find("World/Clouds");
  ASSERT_NE(clouds, nullptr);
  const auto renderers = clouds->GetComponentsInChildren<MeshRenderer>(true);
  ASSERT_EQ(renderers.size(), 1u) << "the clouds should draw in one call";
  EXPECT_TRUE(clouds->GetComponentsInChildren<Collider>(true).empty());
  const Bounds& bounds = renderers.front()->mesh->GetBounds();
  for (const data::CloudData& cluster : world.clouds) {
    EXPECT_TRUE(glm::all(glm::lessThanEqual(bounds.min, cluster.centre)) &&
                glm::all(glm::greaterThanEqual(bounds.max, cluster.centre)))
        << "cluster at " << cluster.centre.x << ", " << cluster.centre.z << " is not drawn";
  }
  // An aircraft flying through a cloud meets nothing.
  PhysicsWorld& physics = *PhysicsWorld::Of(w.GetRuntime());
  const data::CloudData& cloud = world.clouds.front();
  const auto hit = physics.Raycast(cloud.centre + glm::vec3(0, cloud.size.y, 0), {0, -1, 0},
                                   cloud.size.y * 2.0f, kAllLayers, TriggerQuery::Ignore);
  EXPECT_FALSE(hit) << "hit " << hit->entity->Name();
  RenderSettings& look = *RenderSettings::Active(w.GetRuntime());
  const std::size_t allTriangles = WorldAssets::Shared().clouds->AtCover(1.0f)->TriangleCount();
  for (const data::SkyData& sky : world.skies) {
    SCOPED_TRACE(sky.name);
    look.sky = MakeSky(sky);
    w.Frames(1);
    EXPECT_EQ(glm::vec3(renderers.front()->material->color), sky.cloudColour);
    // The sky's cover is the share of clusters shown, give or take a few of the 48.
    const float shown = float(renderers.front()->mesh->TriangleCount()) / float(allTriangles);
    EXPECT_NEAR(shown, sky.cloudCover, 0.15f);
  }
  int thinnerShownInThicker = 0, thinnerShown = 0;
  for (std::size_t c = 0; c < world.clouds.size(); ++c) {
    if (!CloudField::ClusterShown(c, 0.35f)) continue;
    ++thinnerShown;
    thinnerShownInThicker += CloudField::ClusterShown(c, 0.85f);
  }
  EXPECT_EQ(thinnerShownInThicker, thinnerShown) << "a thicker sky keeps the thinner one's clouds";
}

// Blended surfaces cover one another right only when drawn from the farthest to the nearest: the
// sea first (clouds seen from above lie over it), then the clouds, then everything nearer (the
// aircraft's glass and propeller blur); the puffs themselves farthest first.
TEST(WorldEffectsScenarioTest, CloudsDrawOverTheSeaUnderNearerThingsTheirPuffsFarthestFirst) {
  GameplayWorld w;
  w.Fly(-1, 0);
  const MeshRenderer& renderer = *w.Find("World/Clouds")->GetComponent<MeshRenderer>();
  const MeshRenderer& sea = *w.Find("World/Sea")->GetComponent<WaterSurface>();
  const int cloudOrder = renderer.material->sortOrder;
  EXPECT_LT(sea.material->sortOrder, cloudOrder);
  int nearer = 0;
  for (MeshRenderer* other : w.GetRuntime().FindAll<MeshRenderer>()) {
    if (other == &renderer || other == &sea || !other->material || !other->material->IsTransparent())
      continue;
    EXPECT_GT(other->material->sortOrder, cloudOrder) << other->GetEntity().Name();
    ++nearer;
  }
  EXPECT_GT(nearer, 0) << "the aircraft has blended parts";
  const std::size_t shownPuffs = PuffCount(*renderer.mesh);
  ASSERT_GT(shownPuffs, 0u);
  // Sorted from where the camera was a few metres ago: out of order by twice that at most, where
  // an unsorted sky is out by kilometres.
  constexpr float kSlackMetres = 40.0f;
  auto expectFarthestFirst = [&](const char* when) {
    SCOPED_TRACE(when);
    const Mesh& mesh = *renderer.mesh;
    const glm::vec3 eye = Camera::Main(w.GetRuntime())->GetTransform().Position();
    ASSERT_EQ(PuffCount(mesh), shownPuffs) << "every shown puff is drawn once";
    const std::size_t run = mesh.indices.size() / shownPuffs;
    float previous = 1e30f;
    for (std::size_t i = 0; i < mesh.indices.size(); i += run) {
      const float distance = glm::distance(eye, PuffCentre(mesh, mesh.indices[i]));
      EXPECT_LE(distance, previous + kSlackMetres) << "puff " << i / run;
      previous = distance;
    }
  };
  expectFarthestFirst("at the start");
  const glm::vec3 start = Camera::Main(w.GetRuntime())->GetTransform().Position();
  w.RealSeconds(4.0);
  ASSERT_GT(glm::distance(start, Camera::Main(w.GetRuntime())->GetTransform().Position()), 100.0f);
  expectFarthestFirst("after flying on");
}

TEST(WorldEffectsScenarioTest, ARunThatDrawsNothingLeavesTheCloudsAsBuilt) {
  GameplayWorld w;
  w.World().SetPreparesDrawing(false);
  w.Fly(-1, 0);
  const MeshRenderer& renderer = *w.Find("World/Clouds")->GetComponent<MeshRenderer>();
  const MeshPtr built = WorldAssets::Shared().clouds->AtCover(1.0f);
  w.RealSeconds(4.0);
  EXPECT_EQ(renderer.mesh, built) << "the shared mesh, never copied nor sorted";

  w.World().SetPreparesDrawing(true);
  w.Frames(1);
  ASSERT_NE(renderer.mesh, built);
  const Mesh& sorted = *renderer.mesh;
  const glm::vec3 eye = Camera::Main(w.GetRuntime())->GetTransform().Position();
  EXPECT_GT(glm::distance(eye, PuffCentre(sorted, sorted.indices.front())),
            glm::distance(eye, PuffCentre(sorted, sorted.indices.back())))
      << "sorted far to near once a frame is drawn";
}

TEST(WorldEffectsScenarioTest, FlyingIntoASkyChangeVolumeChangesTheSkyOncePerEntry) {
  GameplayWorld w;
  FlyCareerLevel(w);
  const data::WorldData& world = WorldAssets::Shared().world;
  ASSERT_FALSE(world.skyChanges.empty());
  const data::SkyChangeData& change = world.skyChanges.front();
  Entity* volume = w.Find("SkyChange 0 " + change.sky);
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->Layer(), kIgnoreRaycastLayer);
  const SkyMaterialPtr target = volume->GetComponent<SkyboxTransition>()->skyboxMaterial;
  ASSERT_TRUE(target);
  RenderSettings& look = *RenderSettings::Active(w.GetRuntime());
  const SkyMaterialPtr before = look.sky;
  ASSERT_NE(before->name, change.sky) << "pick a volume whose sky differs from the level's";

  PlaceAircraft(w, change.volume.centre);
  EXPECT_EQ(look.sky, target);
  // Still inside: a sky set meanwhile stays, the volume has fired for this entry.
  look.sky = before;
  w.World().StepGameSeconds(0.5);
  EXPECT_EQ(look.sky, before);
  // Out and back in: it fires again.
  PlaceAircraft(w, change.volume.centre + glm::vec3(0.0f, 0.0f, change.volume.size.z));
  EXPECT_EQ(look.sky, before);
  PlaceAircraft(w, change.volume.centre);
  EXPECT_EQ(look.sky, target);
  EXPECT_EQ(SkyShown(w), change.sky);
}

TEST(WorldEffectsScenarioTest, TheCliffsAreThereOnlyWhileTheAircraftIsNearThem) {
  GameplayWorld w;
  FlyCareerLevel(w);
  const data::NearbyTerrainData& nearby = WorldAssets::Shared().world.nearbyTerrain;
  ASSERT_FALSE(nearby.cliffs.empty());
  Entity* cliffs = w.Find("Cliffs");
  ASSERT_NE(cliffs, nullptr);
  EXPECT_FALSE(cliffs->ActiveInTree()) << "the aircraft starts away from the cliffs";
  EXPECT_EQ(w.Find("NearbyTerrain")->Layer(), kIgnoreRaycastLayer);

  PhysicsWorld& physics = *PhysicsWorld::Of(w.GetRuntime());
  // Down the middle of the tallest spire: solid where it is drawn, once shown.
  const data::PropInstance& spire =
      *std::max_element(nearby.cliffs.begin(), nearby.cliffs.end(),
                        [](const auto& a, const auto& b) { return a.scale < b.scale; });
  auto rayOnSpire = [&] {
    return physics.Raycast(spire.position + glm::vec3(0, 400, 0), {0, -1, 0}, PhysicsWorld::kUnlimited,
                           kAllLayers, TriggerQuery::Ignore);
  };
  PlaceAircraft(w, nearby.volume.centre);
  EXPECT_TRUE(cliffs->ActiveInTree());
  auto hit = rayOnSpire();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity, cliffs);
  EXPECT_EQ(hit->entity->Tag(), "Ground");
  EXPECT_GT(hit->point.y, spire.position.y + 5.0f);

  PlaceAircraft(w, nearby.volume.centre + glm::vec3(0.0f, 0.0f, nearby.volume.size.z));
  EXPECT_FALSE(cliffs->ActiveInTree());
  hit = rayOnSpire();
  EXPECT_TRUE(!hit || hit->entity != cliffs) << "hidden cliffs are still solid";
}

TEST(WorldEffectsScenarioTest, FlagsWaveTheRadarTurnsAndTheBeaconChangesColour) {
  GameplayWorld w;
  w.Fly(-1, 0);
  std::vector<PlaneFlagAnimation*> flags = w.GetRuntime().FindAll<PlaneFlagAnimation>();
  std::vector<SimpleRotator*> spinners = w.GetRuntime().FindAll<SimpleRotator>();
  std::vector<ChangeColorRandomly*> beacons = w.GetRuntime().FindAll<ChangeColorRandomly>();
  // One per placed prop whose model has such a part (two flagpoles, one tower).
  int flagpoles = 0, towers = 0;
  for (const data::PropInstance& prop : WorldAssets::Shared().world.props) {
    flagpoles += prop.model == "flagpole";
    towers += prop.model == "control_tower";
  }
  ASSERT_GT(flagpoles, 0);
  ASSERT_GT(towers, 0);
  EXPECT_EQ(flags.size(), std::size_t(flagpoles));
  EXPECT_EQ(spinners.size(), std::size_t(towers));
  EXPECT_EQ(beacons.size(), std::size_t(towers));

  // Free flight starts far from the flagpoles, where a flag's wave is not computed (the gate has a
  // test of its own): wave them from anywhere here.
  for (PlaneFlagAnimation* flag : flags) {
    EXPECT_GT(flag->animateWithin, 0.0f);
    flag->animateWithin = 0.0f;
  }
  auto flagMesh = [&] { return flags.front()->GetEntity().GetComponent<MeshRenderer>()->mesh->positions; };
  auto radarTurn = [&] { return spinners.front()->GetEntity().GetTransform().localRotation; };
  auto beaconColour = [&] {
    return beacons.front()->GetEntity().GetComponent<MeshRenderer>()->material->color;
  };
  const auto cloth = flagMesh();
  const glm::quat turn = radarTurn();
  const glm::vec4 colour = beaconColour();
  w.World().StepGameSeconds(2.0);
  EXPECT_NE(flagMesh(), cloth) << "the flag hangs still";
  EXPECT_GT(std::abs(glm::dot(turn, radarTurn()) - 1.0f), 1e-4f) << "the radar stands still";
  EXPECT_NE(beaconColour(), colour) << "the beacon keeps its colour";
}

TEST(WorldEffectsScenarioTest, MinesFaceTheAircraftUntilItFliesThroughThem) {
  GameplayWorld w;
  GameConstants::SetBonusLevelSelected(0);
  w.Fly(5, 0);
  ASSERT_TRUE(w.Level());
  w.ContinueObjective();
  std::vector<MineLookatTarget*> mines = w.GetRuntime().FindAll<MineLookatTarget>();
  ASSERT_EQ(mines.size(), 3u);
  Entity& aircraft = *w.Level()->AirPlane;
  w.Frames(2);
  for (MineLookatTarget* mine : mines) {
    SCOPED_TRACE(mine->GetEntity().Name());
    EXPECT_EQ(mine->Target.Get(), &aircraft);
    EXPECT_EQ(mine->GetEntity().GetComponent<SimpleCollectibleScript>()->CollectibleType,
              SimpleCollectibleScript::NoType);
    glm::vec3 toAircraft = aircraft.GetTransform().Position() - mine->GetTransform().Position();
    toAircraft.y = 0.0f;
    EXPECT_GT(glm::dot(glm::normalize(toAircraft), mine->GetTransform().Forward()), 0.99f);
  }
  MineLookatTarget& first = *mines.front();
  PlaceAircraft(w, first.GetTransform().Position());
  EXPECT_FALSE(first.GetEntity().ActiveSelf()) << "flown through, the mine switches off";
  EXPECT_FALSE(first.Enabled());
}

TEST(WorldEffectsScenarioTest, AnAircraftWaitingInTheAirBobsUntilPlayStartsFromItsStartPoint) {
  GameplayWorld w;
  FlyCareerLevel(w, false);
  Entity& aircraft = *w.Level()->AirPlane;
  auto* wobble = aircraft.GetComponent<Wobble>();
  ASSERT_NE(wobble, nullptr);
  const glm::vec3 start = w.Level()->levelStartPoint->GetTransform().Position();
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 90; ++i) {
    w.Frames(1);
    const glm::vec3 p = aircraft.GetTransform().Position();
    EXPECT_NEAR(glm::length(glm::vec2(p.x - start.x, p.z - start.z)), 0.0f, 1e-3f) << "it drifts sideways";
    lowest = std::min(lowest, p.y - start.y);
    highest = std::max(highest, p.y - start.y);
  }
  EXPECT_GT(highest - lowest, 0.2f) << "it does not bob";
  EXPECT_LE(std::max(highest, -lowest), 0.3f + 1e-3f);
  w.ContinueObjective();
  w.Frames(2);
  EXPECT_FALSE(wobble->Enabled());
  EXPECT_LT(glm::length(aircraft.GetTransform().Position() - start), 3.0f)
      << "play starts away from the start point";
}

}  // namespace
}  // namespace sky::test
