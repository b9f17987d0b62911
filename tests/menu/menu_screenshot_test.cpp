// The menu screens rendered offscreen as the player sees them: title, mode selection, learner
// levels, hangar and profile editor. Each picture is written to the build folder (menu_screens/)
// for a look, and checked for what must be on it.

#include <gtest/gtest.h>

#include <filesystem>

#include "content/scenes.h"
#include "menu/airplane_selection.h"
#include "menu/main_menu_manager.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_system.h"
#include "support/daily_reward_claimed.h"
#include "support/render/render_world.h"

namespace sky {
namespace {

using test::RenderWorld;

constexpr glm::ivec2 kSize{1280, 720};

class MenuScreens : public ::testing::Test {
protected:
  void SetUp() override {
    Runtime& runtime = render.GetRuntime();
    RegisterScenes(runtime, AppOptions{});
    if (!runtime.Service<InputSystem>()) input = std::make_unique<InputSystem>(runtime);
    if (!runtime.Service<UiSystem>()) ui = std::make_unique<UiSystem>(runtime);
    test::MarkDailyRewardClaimedToday(render.World().Store());
    runtime.Scenes().LoadNow("MainMenu");
    menu = MainMenuManager::GetInstance().Get();
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override {
    render.GetRuntime().Scenes().UnloadAll();
    ui.reset();
    input.reset();
  }

  // Renders `seconds` of frames and keeps the last picture as <name>.png.
  Image Shoot(const std::string& name, double seconds = 0.5) {
    Image frame;
    const int frames = std::max(1, static_cast<int>(seconds * 60.0));
    for (int i = 0; i < frames; ++i) frame = render.RenderFrame();
    std::filesystem::create_directories(kOutput);
    std::string error;
    EXPECT_TRUE(WritePng(kOutput / (name + ".png"), frame, error)) << error;
    return frame;
  }

  // Share of pixels in a box that are near white (text on the night backdrop).
  static double Bright(const Image& image, glm::ivec2 min, glm::ivec2 max) {
    int bright = 0, all = 0;
    for (int y = min.y; y < max.y; ++y) {
      for (int x = min.x; x < max.x; ++x) {
        const glm::u8vec4 p = image.At(x, y);
        bright += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
        ++all;
      }
    }
    return all ? static_cast<double>(bright) / all : 0.0;
  }

  // The top bar: a dark strip across the top with bright text in it.
  static void ExpectTopBar(const Image& image) {
    const glm::u8vec4 strip = image.At(kSize.x / 2 + 330, 8);
    EXPECT_LT(strip.r + strip.g + strip.b, 120) << "dark strip at the top";
    EXPECT_GT(Bright(image, {0, 0}, {kSize.x, 80}), 0.002) << "with its texts";
  }

  static inline const std::filesystem::path kOutput = std::filesystem::path(SKY_MENU_SCREENSHOTS);
  RenderWorld render{kSize};
  std::unique_ptr<InputSystem> input;
  std::unique_ptr<UiSystem> ui;
  MainMenuManager* menu = nullptr;
};

TEST_F(MenuScreens, TitleModesLevelsHangarAndProfile) {
  ASSERT_TRUE(render.Ok());
  const Image title = Shoot("title");
  ExpectTopBar(title);
  EXPECT_GT(Bright(title, {90, 160}, {530, 230}), 0.08) << "the game's name in large letters";
  EXPECT_GT(test::DistinctColors(title), 100u);
  // The coming-soon banner, once slid in, leaves the title readable.
  menu->ShowComingSoon();
  const Image soon = Shoot("coming_soon", 1.1);
  EXPECT_GT(Bright(soon, {90, 160}, {530, 230}), 0.08) << "the title is not covered";

  menu->CareerMode();
  menu->MainMenuToModeSelection();
  const Image loading = Shoot("fake_loading", 1.5);
  EXPECT_GT(Bright(loading, {340, 200}, {940, 300}), 0.05);
  const Image modes = Shoot("modes", 2.0);
  ExpectTopBar(modes);
  EXPECT_GT(Bright(modes, {100, 180}, {1180, 520}), 0.01) << "the mode cards' titles";

  menu->ModeSelectionToLevelSelection(0);
  const Image levels = Shoot("levels", 3.5);
  ExpectTopBar(levels);
  EXPECT_GT(test::DistinctColors(levels), 100u);
  menu->BackBtnPressed();
  menu->ModeSelectionToLevelSelection(3);
  ExpectTopBar(Shoot("levels_mission", 3.5));

  menu->BackBtnPressed();
  menu->FreeFlyingMode();
  const Image areas = Shoot("airfields");
  ExpectTopBar(areas);
  menu->BackBtnPressed();
  menu->BackBtnPressed();
  menu->FreeFlightButton();
  const Image hangar = Shoot("hangar", 2.0);
  ExpectTopBar(hangar);
  // The aircraft stands in the middle of the picture: more than sky there.
  EXPECT_GT(test::DistinctColors(hangar), 500u);

  auto selection = AirplaneSelection::GetInstance();
  ASSERT_TRUE(selection);
  selection->Previous();
  Shoot("hangar_locked", 2.0);
  selection->UnlockAirplane();
  Shoot("hangar_not_enough_gold", 0.2);

  selection->BackButtonPress();
  menu->OpenSetProfilePanel();
  const Image profile = Shoot("profile");
  EXPECT_GT(Bright(profile, {500, 140}, {780, 185}), 0.05) << "the editor's heading";
  menu->OpenQuitPanel();
  Shoot("quit");
}

}  // namespace
}  // namespace sky
