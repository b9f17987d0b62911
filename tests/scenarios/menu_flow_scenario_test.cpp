// A new player's first run through the real scenes, driven by taps on the real widgets: the
// splash's profile panel, the menu, a career mode through the level list and the hangar into the
// flight, and a learner level straight into the flight.

#include <gtest/gtest.h>

#include <memory>

#include "content/scenes.h"
#include "core/game_constants.h"
#include "menu/airplane_selection.h"
#include "platform/input/device_input.h"
#include "platform/input/input_system.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/daily_reward_claimed.h"
#include "support/test_world.h"

namespace sky {
namespace {

// Drives the real scenes through the same input path a player uses: each step opens a fresh input
// frame on the device, pushes pointer, key or text events into it and advances the world by one
// frame. Tap turns a widget path into a screen position and insists that the widget is what the
// pointer would hit there, so a covered button fails the test. Panels that open after a delay and
// scene changes are waited for with RunUntil before the next tap. The tests then compare what is
// on screen with the values left in the player store.
class GameRun {
public:
  GameRun() {
    Runtime& runtime = world_.GetRuntime();
    runtime.SetService<DeviceInput>(&input_);
    RegisterScenes(runtime, AppOptions{});
    // The game installs its input and interface with its scenes; add them only where it does not.
    if (!runtime.Service<InputSystem>()) inputSystem_ = std::make_unique<InputSystem>(runtime);
    if (!runtime.Service<UiSystem>()) ownUi_ = std::make_unique<UiSystem>(runtime);
    // Read back from the runtime instead of from ownUi_, which stays null when the scenes brought
    // their own interface system.
    ui_ = runtime.Service<UiSystem>();
  }
  // The scenes go first, while the input and interface systems their entities may use still exist.
  // The systems follow in reverse order of creation, and last the runtime drops its pointer to the
  // device.
  ~GameRun() {
    world_.GetRuntime().Scenes().UnloadAll();
    ownUi_.reset();
    inputSystem_.reset();
    world_.GetRuntime().SetService<DeviceInput>(nullptr);
  }

  Runtime& GetRuntime() { return world_.GetRuntime(); }
  std::string SceneName() { return GetRuntime().Scenes().ActiveName(); }
  // The claim is written before the scene loads, so the scene starts with today's reward already
  // taken.
  void Start(const char* scene) {
    test::MarkDailyRewardClaimedToday(world_.Store());
    GetRuntime().Scenes().LoadNow(scene);
  }

  Entity* Find(const std::string& path) {
    Scene* scene = GetRuntime().Scenes().ActiveScene();
    return scene ? scene->Find(path) : nullptr;
  }
  // Stricter than being active: a panel whose layer is disabled does not count. A missing scene,
  // entity or layer gives false instead of a crash, so this can be polled while scenes change.
  bool Shown(const std::string& path) {
    Entity* e = Find(path);
    return e && e->ActiveInTree() && e->GetComponent<UiLayer>() && e->GetComponent<UiLayer>()->Enabled();
  }
  // Presses and releases the pointer over the middle of the widget at `path`.
  void Tap(const std::string& path) {
    Entity* target = Find(path);
    ASSERT_NE(target, nullptr) << path;
    // Brings the bounds and the hit test up to date with panels that were opened or moved since
    // the last layout.
    ui_->ForceLayout();
    const UiBox box = target->GetComponent<UiRect>()->ScreenBounds();
    const glm::vec2 at = (box.min + box.max) * 0.5f;
    // A failed assertion leaves only this helper; the calling test carries on, so later failures
    // may stem from a tap that never happened.
    ASSERT_EQ(ui_->HitTest(at), target) << path << " is covered by something else";
    // Down and up go into separate frames, so the interface sees a press and then a release.
    Frame({{.kind = PointerEvent::Kind::Down, .position = at}});
    Frame({{.kind = PointerEvent::Kind::Up, .position = at}});
  }
  void Key(sky::Key key) {
    input_.BeginFrame();
    input_.SetKey(key, true);
    world_.StepFrames(1);
    input_.BeginFrame();
    input_.SetKey(key, false);
    world_.StepFrames(1);
  }
  void Type(const std::string& text) {
    input_.BeginFrame();
    input_.AppendText(text);
    world_.StepFrames(1);
  }
  void Frame(std::vector<PointerEvent> events = {}) {
    input_.BeginFrame();
    for (const PointerEvent& e : events) input_.PushPointer(e);
    world_.StepFrames(1);
  }
  // Opens a single input frame for the whole wait: no new events arrive, however many frames pass.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    input_.BeginFrame();
    return world_.RunUntil(done, seconds);
  }
  bool WaitForScene(const std::string& name, double seconds = 10.0) {
    return RunUntil([&] { return SceneName() == name; }, seconds);
  }
  PlayerStore& Store() { return world_.Store(); }

private:
  // Declared before the world so that it is destroyed after it; the runtime holds only a raw
  // pointer to it.
  DeviceInput input_;
  test::TestWorld world_;
  std::unique_ptr<InputSystem> inputSystem_;
  std::unique_ptr<UiSystem> ownUi_;
  UiSystem* ui_ = nullptr;
};

TEST(MenuFlow, FirstRunProfileThenACareerMissionThroughTheHangar) {
  GameRun run;
  run.Start("Splash");
  ASSERT_TRUE(
      run.RunUntil([&] { return run.Find("ProfilePanel") && run.Find("ProfilePanel")->ActiveSelf(); }, 30.0))
      << "the splash opens the profile panel";

  // Type a name over the default one, pick the female avatar, save.
  run.Tap("ProfilePanel/Dialog/NameInputField");
  auto* field = run.Find("ProfilePanel/Dialog/NameInputField")->GetComponent<TextInput>();
  ASSERT_TRUE(field->IsFocused());
  run.Key(Key::End);
  // Four Backspaces from the end empty the field only if the default name has at most four
  // characters; anything left over would show up in the comparison with Ada.
  for (int i = 0; i < 4; ++i) run.Key(Key::Backspace);
  run.Type("Ada");
  EXPECT_EQ(field->Text(), "Ada");
  run.Tap("ProfilePanel/Dialog/FemaleButton");
  run.Tap("ProfilePanel/Dialog/SaveButton");
  ASSERT_TRUE(run.WaitForScene("MainMenu"));
  EXPECT_EQ(run.Store().GetString("Username", "Name"), "Ada");
  EXPECT_EQ(run.Store().GetInt("UserGender", 0), 1);

  // The title's top bar shows the new pilot.
  run.Frame();
  ASSERT_TRUE(run.Shown("MainmenuPanel"));
  EXPECT_EQ(run.Find("MainmenuPanel/TopBar/Profile/UserName")->GetComponent<Text>()->text, "Ada");

  // Career: play, the fake loading, a mode, the hangar on the owned aircraft, select.
  run.Tap("MainmenuPanel/PlayButton");
  ASSERT_TRUE(run.RunUntil([&] { return run.Shown("ModeSelectionPanel"); }, 5.0));
  run.Tap("ModeSelectionPanel/Rescue");
  ASSERT_TRUE(run.RunUntil([&] { return run.Shown("LevelSelectionPanel"); }, 5.0));
  run.Frame();
  run.Tap("LevelSelectionPanel/Scroll/LearnerLevelLevelSelectionScrollbar/LevelTile");
  // Checked without a wait: the hangar has to be open by the end of the tap's two frames.
  ASSERT_TRUE(run.Shown("PlaneSelectionPanel"));
  auto hangar = AirplaneSelection::GetInstance();
  ASSERT_TRUE(hangar);
  ASSERT_NE(hangar->Shown(), nullptr);
  EXPECT_EQ(hangar->Shown()->AirplaneNumber, 5);
  run.Frame();
  run.Tap("PlaneSelectionPanel/SelectButton");
  EXPECT_TRUE(run.Shown("LoadingPanel"));
  ASSERT_TRUE(run.WaitForScene("GamePlay", 10.0)) << "the loading panel loads the flight";
  EXPECT_EQ(run.Store().GetInt("ModeSelected", 0), 3);
  EXPECT_EQ(run.Store().GetInt("AirPlaneSelected", 0), 5);
  for (int i = 0; i < 120; ++i) run.Frame();
  EXPECT_EQ(run.SceneName(), "GamePlay") << "the flight keeps running";
}

TEST(MenuFlow, ALearnerLevelGoesStraightIntoTheFlight) {
  GameRun run;
  run.Start("MainMenu");
  run.Frame();
  run.Tap("MainmenuPanel/PlayButton");
  ASSERT_TRUE(run.RunUntil([&] { return run.Shown("ModeSelectionPanel"); }, 5.0));
  run.Tap("ModeSelectionPanel/Learner");
  ASSERT_TRUE(run.RunUntil([&] { return run.Shown("LevelSelectionPanel"); }, 5.0));
  run.Frame();
  run.Tap("LevelSelectionPanel/Scroll/LearnerLevelLevelSelectionScrollbar/LevelTile");
  EXPECT_TRUE(run.Shown("LoadingPanel"));
  ASSERT_TRUE(run.WaitForScene("GamePlay", 10.0));
  // The fallback is -1 because the expected value is 0: with 0 as the fallback, a mode or level
  // that was never stored would pass.
  EXPECT_EQ(run.Store().GetInt("ModeSelected", -1), 0);
  EXPECT_EQ(run.Store().GetInt("LevelSelected", -1), 0);
  for (int i = 0; i < 120; ++i) run.Frame();
  EXPECT_EQ(run.SceneName(), "GamePlay");
}

}  // namespace
}  // namespace sky
