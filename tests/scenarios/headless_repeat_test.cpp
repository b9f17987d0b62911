// A headless run set up as `skyfarer --headless` sets it up flies the same flight from the same
// start, whatever the process drew before: free flight picks its map by chance as it starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/scenes.h"
#include "core/game_constants.h"
#include "flight/aeroplane_controller.h"
#include "gameplay/level_details.h"
#include "platform/app/app_options.h"
#include "platform/app/host_stack.h"
#include "platform/input/device_input.h"
#include "platform/scene/runtime.h"
#include "platform/services/reachability.h"
#include "platform/store/player_store.h"
#include "support/game_random.h"

namespace sky::test {
namespace {

constexpr int kFrames = 30;

// Where the aircraft is after kFrames headless frames of free flight from a fresh install.
glm::vec3 FreeFlightAfterFrames() {
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("skyfarer-headless-repeat-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  glm::vec3 position{};
  {
    AppOptions options;
    options.mode = AppMode::Headless;
    auto store = PlayerStore::Open(dataDir / "player.db");
    Reachability reachability;
    DeviceInput device;
    VirtualClock clock;
    Runtime runtime(clock);
    runtime.SetService<PlayerStore>(store.get());
    runtime.SetService<Reachability>(&reachability);
    runtime.SetService<DeviceInput>(&device);
    std::unique_ptr<HostStack> hosts = HostStack::Install(runtime, options);
    RegisterScenes(runtime, options);
    GameConstants::SetModeSelected(game_mode::kFreeFlight);
    runtime.Scenes().LoadNow("GamePlay");
    for (int frame = 0; frame < kFrames; ++frame) {
      clock.Advance(1.0 / 60.0);
      device.BeginFrame();
      runtime.RunFrame();
    }
    if (auto* plane = runtime.FindFirst<AeroplaneController>())
      position = plane->GetEntity().GetTransform().Position();
    hosts.reset();
  }
  std::filesystem::remove_all(dataDir);
  return position;
}

TEST(HeadlessRepeatTest, FreeFlightFliesTheSameWhateverWasDrawnBefore) {
  const glm::vec3 first = FreeFlightAfterFrames();
  ASSERT_NE(first, glm::vec3(0.0f)) << "no aircraft in free flight";
  for (unsigned seed : {kTestSeed + 1, kTestSeed + 2, kTestSeed + 3}) {
    SCOPED_TRACE(seed);
    SeedGameRandom(seed);
    const glm::vec3 again = FreeFlightAfterFrames();
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    EXPECT_EQ(again.z, first.z);
  }
}

}  // namespace
}  // namespace sky::test
