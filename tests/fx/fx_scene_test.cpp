// Effects on scene objects: sky changes, nearby terrain, wobble, water, flags, mines, rotators and
// colour cycling.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "fx/change_color_randomly.h"
#include "fx/hide_object_if_altitude.h"
#include "fx/mine_lookat_target.h"
#include "fx/plane_flag_animation.h"
#include "fx/simple_rotator.h"
#include "fx/skybox_transition.h"
#include "fx/water_anim2.h"
#include "fx/wobble.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/render_settings.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

// Gives each test a small world with an object tagged as the player and one that is not, then adds
// a single effect and steps time. Trigger events are sent by hand, so no colliders or movement are
// needed, and the stranger shows that an effect answers to the player alone. Effects set up their
// starting state in the first frame, so tests step once before relying on it. The world is
// declared before the two objects because they are created from it.
class SceneEffects : public ::testing::Test {
protected:
  SceneEffects() {
    player.SetTag("Player");
    stranger.SetTag("Untagged");
  }
  Entity& Make(const std::string& name) { return world.GetScene().CreateEntity(name); }
  TestWorld world;
  Entity& player = world.GetScene().CreateEntity("Aircraft");
  Entity& stranger = world.GetScene().CreateEntity("Crate");
};

// Makes a new material on each call. Tests compare the pointers to tell whether a sky itself is in
// use or a blend of two.
SkyMaterialPtr Sky(const char* name, glm::vec3 zenith) {
  auto sky = std::make_shared<SkyMaterial>();
  sky->name = name;
  sky->zenithColor = zenith;
  return sky;
}

TEST_F(SceneEffects, SkyChangeBlendsOverAFifthOfASecondAndLeavesTheOldSkyIntact) {
  const SkyMaterialPtr day = Sky("Day", {0, 0, 1});
  const SkyMaterialPtr dusk = Sky("Dusk", {1, 0, 0});
  RenderSettings& settings = Make("Lighting").AddComponent<RenderSettings>();
  settings.sky = day;
  Entity& volume = Make("SkyVolume");
  SkyboxTransition& change = volume.AddComponent<SkyboxTransition>();
  change.skyboxMaterial = dusk;
  // The change notes the sky in use during this frame, which gives the later blend its start.
  world.StepFrames(1);
  EXPECT_EQ(change.currentSkybox, day);

  volume.SendTriggerEnter(stranger);
  world.StepGameSeconds(0.3);
  EXPECT_EQ(settings.sky, day) << "only the player's aircraft changes the sky";

  volume.SendTriggerEnter(player);
  world.StepGameSeconds(0.1);
  ASSERT_TRUE(settings.sky);
  // Half of the 0.2 seconds has passed, so red should be near 0.5. The wide range allows for where
  // the frames fall.
  EXPECT_GT(settings.sky->zenithColor.r, 0.2f);
  EXPECT_LT(settings.sky->zenithColor.r, 0.8f);
  EXPECT_EQ(day->zenithColor, glm::vec3(0, 0, 1)) << "the blend never writes into its start";
  world.StepGameSeconds(0.12);
  // Once 0.22 seconds have passed the settings hold the dusk material itself and not a blended
  // copy that looks like it.
  EXPECT_EQ(settings.sky, dusk);
  EXPECT_EQ(change.currentSkybox, dusk);

  // A second change needs the aircraft to leave and come back.
  const SkyMaterialPtr night = Sky("Night", {0, 0, 0});
  // The player is still inside, so the next enter without an exit must be ignored even though the
  // target has changed.
  change.skyboxMaterial = night;
  volume.SendTriggerEnter(player);
  world.StepGameSeconds(0.3);
  EXPECT_EQ(settings.sky, dusk);
  volume.SendTriggerExit(player);
  volume.SendTriggerEnter(player);
  world.StepGameSeconds(0.3);
  EXPECT_EQ(settings.sky, night);
  // Dusk was the start of the second blend, so its colour would have changed if the blend wrote
  // into it.
  EXPECT_EQ(dusk->zenithColor, glm::vec3(1, 0, 0));
}

TEST_F(SceneEffects, SkyChangeHoldsWhileTheGameIsPaused) {
  RenderSettings& settings = Make("Lighting").AddComponent<RenderSettings>();
  settings.sky = Sky("Day", {0, 0, 1});
  Entity& volume = Make("SkyVolume");
  SkyboxTransition& change = volume.AddComponent<SkyboxTransition>();
  change.skyboxMaterial = Sky("Dusk", {1, 0, 0});
  world.StepFrames(1);
  // The trigger arrives while paused. One real second is five times the length of the blend, so a
  // blend on real time would have finished; after the pause, 0.25 game seconds complete it.
  world.GetTime().SetTimeScale(0.0f);
  volume.SendTriggerEnter(player);
  world.StepRealSeconds(1.0);
  EXPECT_NE(settings.sky, change.skyboxMaterial);
  world.GetTime().SetTimeScale(1.0f);
  world.StepGameSeconds(0.25);
  EXPECT_EQ(settings.sky, change.skyboxMaterial);
}

TEST_F(SceneEffects, NearbyTerrainShowsForThePlayerAndASecondVolumeDestroysItself) {
  Entity& cliffs = Make("Cliffs");
  cliffs.SetActive(false);
  Entity& first = Make("CliffVolume");
  first.AddComponent<HideObjectIfAltitude>().Cliffs = cliffs;
  Entity& second = Make("CliffVolume2");
  second.AddComponent<HideObjectIfAltitude>();
  // A Ref turns false when its entity is destroyed. The plain reference must not be used after the
  // next frame.
  const Ref<Entity> secondRef = second;
  world.StepFrames(1);
  EXPECT_FALSE(secondRef) << "destroyed at the end of the frame";
  EXPECT_FALSE(first.IsDestroyed());
  // The first volume to start keeps the shared instance, and a later one removes its whole entity,
  // not just the component.
  EXPECT_EQ(HideObjectIfAltitude::instance.Get(), first.GetComponent<HideObjectIfAltitude>());

  first.SendTriggerEnter(stranger);
  EXPECT_FALSE(cliffs.ActiveSelf());
  first.SendTriggerEnter(player);
  EXPECT_TRUE(cliffs.ActiveSelf());
  first.SendTriggerExit(player);
  EXPECT_FALSE(cliffs.ActiveSelf());
}

TEST_F(SceneEffects, NearbyTerrainOfAnUnloadedSceneLeavesRoomForTheNext) {
  Entity& old = Make("CliffVolume");
  old.AddComponent<HideObjectIfAltitude>();
  world.GetRuntime().Destroy(old);
  // Lets the destruction finish before the next volume starts. If the shared instance were still
  // held, the next volume would destroy itself like the second one in the test above.
  world.StepFrames(1);
  Entity& next = Make("CliffVolume");
  next.AddComponent<HideObjectIfAltitude>();
  const Ref<Entity> nextRef = next;
  world.StepFrames(1);
  EXPECT_TRUE(nextRef);
}

TEST_F(SceneEffects, WobbleBobsAboutItsStartAndStopsWhereThePlayerMeetsIt) {
  Entity& prop = Make("Buoy");
  prop.GetTransform().localPosition = {5, 10, 0};
  Wobble& wobble = prop.AddComponent<Wobble>();
  wobble.amount = 2.0f;
  wobble.speed = 3.0f;
  world.StepFrames(30);
  // Read after stepping, so it is the time of the last frame, from which the height was computed.
  // The height swings between 8 and 12 around the start at 10.
  const float t = static_cast<float>(world.GetTime().GameTime());
  EXPECT_NEAR(prop.GetTransform().Position().y, 10.0f + 2.0f * std::sin(3.0f * t), 1e-4);
  EXPECT_NEAR(prop.GetTransform().Position().x, 5.0f, 1e-5);

  prop.SendTriggerEnter(stranger);
  EXPECT_TRUE(wobble.Enabled());
  prop.SendTriggerEnter(player);
  EXPECT_FALSE(wobble.Enabled());
  // Where it stops depends on the moment of the meeting, so the position is recorded here and
  // compared after more frames.
  const glm::vec3 stopped = prop.GetTransform().Position();
  world.StepFrames(30);
  EXPECT_EQ(prop.GetTransform().Position(), stopped);
}

TEST_F(SceneEffects, WaterStepsThroughItsTexturesAtItsRateAndWraps) {
  Entity& sea = Make("Sea");
  MeshRenderer& renderer = sea.AddComponent<MeshRenderer>();
  WaterAnim2& water = sea.AddComponent<WaterAnim2>();
  for (int i = 0; i < 3; ++i) water.Textures.push_back(std::make_shared<Texture>());
  water.NormalTextures = {std::make_shared<Texture>()};  // shorter than Textures: skipped, not read past
  water.NormalMapOn = true;
  // Five textures a second makes each step 0.2 seconds long.
  water.fps = 5;
  world.StepFrames(3);
  EXPECT_EQ(water.counter, 1) << "first step as soon as it runs";
  EXPECT_EQ(renderer.MaterialInstance().mainTexture, water.Textures[1]);
  world.StepGameSeconds(0.2);
  EXPECT_EQ(water.counter, 2);
  world.StepGameSeconds(0.2);
  EXPECT_EQ(water.counter, 0) << "wraps after the last texture";
  // Gives the material a frame to follow the counter, which has just wrapped.
  world.StepFrames(1);
  EXPECT_EQ(renderer.MaterialInstance().mainTexture, water.Textures[0]);
  // Only index 0 has a normal texture. Indexes 1 and 2 were passed without one on the way here.
  EXPECT_EQ(renderer.MaterialInstance().GetTexture("_BumpMap"), water.NormalTextures[0]);
}

TEST_F(SceneEffects, WaterWithNoRateStaysStillAndSaysWhy) {
  LogCapture log;
  Entity& sea = Make("Sea");
  sea.AddComponent<MeshRenderer>();
  WaterAnim2& water = sea.AddComponent<WaterAnim2>();
  water.Textures = {std::make_shared<Texture>(), std::make_shared<Texture>()};
  water.fps = 0;
  // A whole second of frames should leave a single message, so the warning must not repeat with
  // each frame. A rate of 0 gives no usable time per texture.
  world.StepGameSeconds(1.0);
  EXPECT_EQ(water.counter, 0);
  EXPECT_EQ(log.Count("fps"), 1);
}

TEST_F(SceneEffects, FlagWavesItsOwnCopyOfTheMesh) {
  const MeshPtr shared = std::make_shared<Mesh>();
  // Vertices 0 and 2 share x = 0 and must move by the same amount, since the wave depends on x and
  // time alone. The last one, at x = 2, has the phase 3t + 4.
  shared->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 1}};
  shared->indices = {0, 1, 2, 1, 3, 2};
  Entity& flag = Make("Flag");
  MeshRenderer& renderer = flag.AddComponent<MeshRenderer>(shared, nullptr);
  auto& wave = flag.AddComponent<PlaneFlagAnimation>();
  wave.waveAmplitude = 0.5f;
  wave.waveFrequency = 2.0f;
  wave.waveSpeed = 3.0f;
  world.StepFrames(20);
  const float t = static_cast<float>(world.GetTime().GameTime());
  // The flag swaps in a mesh of its own before bending it, so the shared one can serve as the rest
  // shape in the loop below.
  ASSERT_NE(renderer.mesh, shared);
  for (std::size_t i = 0; i < shared->positions.size(); ++i) {
    const glm::vec3 rest = shared->positions[i];
    EXPECT_NEAR(renderer.mesh->positions[i].y, rest.y + 0.5f * std::sin(t * 3.0f + rest.x * 2.0f), 1e-4) << i;
  }
  EXPECT_EQ(shared->positions[1], glm::vec3(1, 0, 0)) << "other flags sharing the mesh stay still";
  // The shared mesh came without normals; the copy must have one for each vertex.
  EXPECT_EQ(renderer.mesh->normals.size(), shared->positions.size());
}

TEST_F(SceneEffects, WavingFlagIsLitLikeItsBentShape) {
  // A finely divided cloth, so normals rebuilt from its bent triangles are the reference.
  Entity& flag = Make("Flag");
  // 64 divisions along the width keep each triangle nearly flat against the wave. With few
  // divisions the rebuilt normals would themselves be too coarse to compare with.
  MeshRenderer& renderer = flag.AddComponent<MeshRenderer>(
      primitives::Plane({.width = 4.0f, .depth = 2.0f, .subdivisionsX = 64, .subdivisionsZ = 2}), nullptr);
  auto& wave = flag.AddComponent<PlaneFlagAnimation>();
  wave.waveAmplitude = 0.3f;
  wave.waveFrequency = 2.5f;
  wave.waveSpeed = 4.0f;
  world.StepFrames(13);
  // A copy, so that rebuilding does not overwrite the normals under test.
  Mesh rebuilt = *renderer.mesh;
  rebuilt.RecalculateNormals();
  float worst = 1.0f;
  for (std::size_t i = 0; i < rebuilt.normals.size(); ++i) {
    worst = std::min(worst, glm::dot(rebuilt.normals[i], renderer.mesh->normals[i]));
  }
  // Keeps the lowest agreement over the vertices, so one bad normal is enough to fail. For unit
  // normals, 0.999 allows about 2.6 degrees between the two.
  EXPECT_GT(worst, 0.999f) << "the cloth's shading follows its wave";
}

TEST_F(SceneEffects, FlagFarFromTheCameraHoldsStillUntilTheCameraComesNear) {
  Entity& camera = Make("Camera");
  camera.AddComponent<Camera>();
  camera.GetTransform().localPosition = {0, 0, 900};
  Entity& flag = Make("Flag");
  MeshRenderer& renderer = flag.AddComponent<MeshRenderer>(
      primitives::Plane({.width = 3.0f, .depth = 2.0f, .subdivisionsX = 8, .subdivisionsZ = 1}), nullptr);
  auto& wave = flag.AddComponent<PlaneFlagAnimation>();
  wave.waveAmplitude = 0.2f;
  wave.animateWithin = 500.0f;
  world.StepFrames(10);
  // Copied, because the flag later changes the positions of its mesh.
  const std::vector<glm::vec3> still = renderer.mesh->positions;
  // Being out of range leaves the vertices exactly at rest, not frozen in the middle of a wave.
  // The distance of 900 is beyond animateWithin at 500.
  EXPECT_EQ(still, wave.originalVertices) << "900 m away: not computed";

  camera.GetTransform().localPosition = {0, 0, 40};
  world.StepFrames(10);
  EXPECT_NE(renderer.mesh->positions, still) << "40 m away: waving";
}

TEST_F(SceneEffects, FlagIsBentOnlyForFramesThatAreDrawn) {
  Entity& flag = Make("Flag");
  MeshRenderer& renderer = flag.AddComponent<MeshRenderer>(
      primitives::Plane({.width = 3.0f, .depth = 2.0f, .subdivisionsX = 8, .subdivisionsZ = 1}), nullptr);
  auto& wave = flag.AddComponent<PlaneFlagAnimation>();
  // The world still updates here and only the preparation for drawing is left out, so the bending
  // must belong to that preparation.
  world.SetPreparesDrawing(false);
  world.StepFrames(10);
  EXPECT_EQ(renderer.mesh->positions, wave.originalVertices) << "a run that draws nothing";
  world.SetPreparesDrawing(true);
  // One drawn frame is enough: the wave comes from the current time and does not build up from
  // frame to frame.
  world.StepFrames(1);
  EXPECT_NE(renderer.mesh->positions, wave.originalVertices) << "a drawn frame";
}

TEST_F(SceneEffects, FlagWithoutAMeshDisablesItselfAndSaysWhy) {
  LogCapture log;
  auto& wave = Make("Flag").AddComponent<PlaneFlagAnimation>();
  // The second frame shows that a disabled flag does not report the missing mesh again.
  world.StepFrames(2);
  EXPECT_FALSE(wave.Enabled());
  EXPECT_EQ(log.Count("MeshRenderer"), 1);
}

TEST_F(SceneEffects, MineTurnsAboutTheVerticalToFaceItsTarget) {
  player.GetTransform().localPosition = {100, 80, 0};  // high up and to the right
  Entity& mine = Make("Mine");
  mine.AddComponent<MineLookatTarget>().Target = player;
  world.StepFrames(10);
  const glm::vec3 forward = mine.GetTransform().Forward();
  // Aimed straight at the target, the mine would tilt up with a y of 80 / 128 = 0.62. Without the
  // height the direction is (1, 0, 0).
  EXPECT_NEAR(forward.x, 1.0f, 1e-3);
  EXPECT_NEAR(forward.y, 0.0f, 1e-5) << "the vertical part is ignored";

  // With no horizontal distance there is no direction left to turn to, and normalising a zero
  // vector would give no valid heading.
  player.GetTransform().localPosition = {0, 50, 0};  // straight above: keeps its heading
  world.StepFrames(2);
  EXPECT_NEAR(mine.GetTransform().Forward().x, 1.0f, 1e-3);
}

TEST_F(SceneEffects, RotatorTurnsAtItsRateOfGameTime) {
  Entity& sign = Make("Sign");
  sign.AddComponent<SimpleRotator>().direction = {0, 1, 0};
  world.StepGameSeconds(1.0);
  // A direction of 1 about y gives 10 degrees in a second, so the component applies a rate of 10
  // by default. The tolerance covers a small difference in the time stepped.
  EXPECT_NEAR(sign.GetTransform().LocalEulerAngles().y, 10.0f, 0.3f);
}

TEST_F(SceneEffects, ColourChangesEachIntervalToAnOpaqueRandomColour) {
  Entity& lamp = Make("Lamp");
  MeshRenderer& renderer = lamp.AddComponent<MeshRenderer>();
  // The alpha of 0.25 makes the later alpha of 1 a real change.
  renderer.MaterialInstance().color = {0.5f, 0.5f, 0.5f, 0.25f};
  lamp.AddComponent<ChangeColorRandomly>();
  world.StepGameSeconds(1.9);
  EXPECT_EQ(renderer.MaterialInstance().color, glm::vec4(0.5f, 0.5f, 0.5f, 0.25f));
  // 1.9 + 0.15 = 2.05 seconds, just past the first interval of 2. The last check comes at 4.05,
  // just past the second.
  world.StepGameSeconds(0.15);
  const glm::vec4 first = renderer.MaterialInstance().color;
  EXPECT_NE(first, glm::vec4(0.5f, 0.5f, 0.5f, 0.25f));
  EXPECT_EQ(first.a, 1.0f);
  world.StepGameSeconds(2.0);
  EXPECT_NE(renderer.MaterialInstance().color, first);
}

}  // namespace
}  // namespace sky::test
