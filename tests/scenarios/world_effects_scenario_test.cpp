// The world's living parts in the real gameplay scene: the sea steps through ripple frames that
// tile and loop without a seam; the clouds are one mesh that nothing collides with, tinted by the
// sky shown.
#include "gameplay_world.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "content/world_builder.h"
#include "content/world_water.h"
#include "fx/water_anim2.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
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
  for (std::size_t i = 0; i < a.Pixels().size(); ++i) sum += std::abs(int(a.Pixels()[i]) - int(b.Pixels()[i]));
  return sum / double(a.Pixels().size());
}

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
  const auto hit = physics.Raycast(cloud.centre + glm::vec3(0, cloud.size.y, 0), {0, -1, 0}, cloud.size.y * 2.0f,
                                   kAllLayers, TriggerQuery::Ignore);
  EXPECT_FALSE(hit) << "hit " << hit->entity->Name();
  RenderSettings& look = *RenderSettings::Active(w.GetRuntime());
  for (const data::SkyData& sky : world.skies) {
    SCOPED_TRACE(sky.name);
    look.sky = MakeSky(sky);
    w.Frames(1);
    EXPECT_EQ(glm::vec3(renderers.front()->material->color), sky.cloudColour);
  }
}

}  // namespace
}  // namespace sky::test
