/*
 * Checks that adding QualityChecks to an entity picks a quality level from the device's memory and
 * writes the matching display settings. Memory has to be set before the component is added,
 * because the settings are read straight afterwards with no frame stepped. One test covers both
 * sides of the memory limits, and the other re-enables the entity to show that the choice is not
 * applied again.
 */
#include "core/quality_checks.h"

#include <gtest/gtest.h>

#include "core/limit_frame_rate.h"
#include "support/test_world.h"

namespace sky {
namespace {

// Each limit belongs to the lower level: 1024 MB stays on level 0 and 1025 MB moves to level 1.
TEST(QualityChecks, TierByMemorySize) {
  struct Case {
    int memoryMb;
    int level;
    int textureLimit;
    int pixelLights;
    int width;
    int height;
    bool fullScreen;
  };
  // Defaults before the check: texture limit 0, 4 pixel lights, 1280x720 windowed.
  const Case cases[] = {
      {512, 0, 0, 4, 1280, 720, false},  {1024, 0, 0, 4, 1280, 720, false},
      {1025, 1, 3, 0, 896, 504, true},   {1200, 1, 3, 0, 896, 504, true},
      {1201, 2, 2, 0, 1280, 720, false}, {2048, 2, 2, 0, 1280, 720, false},
      {2049, 3, 0, 4, 1280, 720, false}, {4100, 3, 0, 4, 1280, 720, false},
      {4101, 4, 0, 4, 1280, 720, false}, {65536, 4, 0, 4, 1280, 720, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memoryMb);
    test::TestWorld world;
    world.GetRuntime().Settings().deviceMemoryMb = c.memoryMb;
    world.GetScene().CreateEntity("Q").AddComponent<QualityChecks>();
    const EngineSettings& s = world.GetRuntime().Settings();
    EXPECT_EQ(s.qualityLevel, c.level);
    EXPECT_EQ(s.masterTextureLimit, c.textureLimit);
    EXPECT_EQ(s.pixelLightCount, c.pixelLights);
    EXPECT_EQ(s.screenWidth, c.width);
    EXPECT_EQ(s.screenHeight, c.height);
    EXPECT_EQ(s.fullScreen, c.fullScreen);
  }
}

TEST(QualityChecks, ChosenOnceAndFrameRateHandedOver) {
  test::TestWorld world;
  world.GetRuntime().Settings().deviceMemoryMb = 1100;
  Entity& e = world.GetScene().CreateEntity("Q");
  e.AddComponent<QualityChecks>();
  e.AddComponent<LimitFrameRate>();
  e.SetActive(false);
  e.SetActive(true);
  // The width is scaled by 0.7, so 1280 becomes 896; a second pass would leave about 627.
  EXPECT_EQ(world.GetRuntime().Settings().screenWidth, 896) << "not shrunk a second time";
  EXPECT_EQ(world.GetRuntime().Settings().targetFrameRate, 90);
}

}  // namespace
}  // namespace sky
