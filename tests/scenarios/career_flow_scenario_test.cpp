// The career route through the real menu scene, driven by taps: play, the fake loading, a mission
// mode, the fake loading again, the level list, a level, the hangar, select, the flight. What the
// player sees is followed frame by frame; the analytics go to a recording ad service.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay_world.h"
#include "menu/airplane_selection.h"
#include "menu/main_menu_manager.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layer.h"
#include "support/daily_reward_claimed.h"
#include "support/recording_ads.h"

namespace sky {
namespace {

using test::GameplayWorld;
using test::RecordingAds;
using Strings = std::vector<std::string>;

// Drives the menu scene by pressing entities found by path and checks what is on screen, in the
// store and in the event log after each step. CareerMenu loads the scene and adds a probe entity
// carrying the recording ad service and a ScreenTrail. From then on each frame may add a name to
// the shared trail, while Events empties the recorded calls on each use, so the order of those
// calls decides which events a check sees. One test follows a single mission into the flight; the
// other repeats the way to the hangar and back for five mode cards.
constexpr const char* kFirstTile = "LevelSelectionPanel/Scroll/LearnerLevelLevelSelectionScrollbar/LevelTile";

// Notes what covers the screen each frame (the fake loading overlay, else the top of the panel
// stack), once per change.
class ScreenTrail : public Component {
public:
  // Shared with CareerMenu, which hands it over; it must be set before the first frame, because
  // OnFrame uses it without a check.
  std::shared_ptr<Strings> trail;

  void OnFrame() override {
    auto menu = MainMenuManager::GetInstance();
    if (!menu || menu->panelStack.empty()) return;
    // The stack holds references that can outlive their panels, so a destroyed one is noted as
    // "<gone>" and shows up in the trail.
    std::string now = menu->panelStack.back() ? menu->panelStack.back()->Name() : "<gone>";
    if (Entity* fake = menu->FakeLoading.Get()) {
      const UiLayer* layer = fake->GetComponent<UiLayer>();
      // An overlay that is active but has its layer switched off draws nothing, so both are needed
      // before it replaces the panel's name.
      if (fake->ActiveInTree() && layer && layer->Enabled()) now = "FakeLoading";
    }
    // Only neighbouring repeats are dropped: FakeLoading, ModeSelectionPanel, FakeLoading stays
    // three entries, however many frames each one lasts.
    if (trail->empty() || trail->back() != now) trail->push_back(now);
  }
};

// The world owns the scene and with it the probe; ads is a plain pointer into that probe, so
// Events is for use while the menu scene is loaded.
struct CareerMenu {
  GameplayWorld w;
  RecordingAds* ads = nullptr;
  std::shared_ptr<Strings> trail = std::make_shared<Strings>();

  CareerMenu() {
    // Written before the load, so the menu scene already finds today's reward claimed when it
    // starts.
    test::MarkDailyRewardClaimedToday(w.Store());
    w.GetRuntime().Scenes().LoadNow("MainMenu");
    Entity& probe = w.ActiveScene().CreateEntity("Probe");
    ads = &probe.AddComponent<RecordingAds>();
    probe.AddComponent<ScreenTrail>().trail = trail;
    w.Frames(2);
  }

  // A path that finds nothing counts as not shown; an entity that is found and active must carry a
  // UiLayer.
  bool Shown(const std::string& path) {
    Entity* panel = w.Find(path);
    return panel && panel->ActiveInTree() && panel->GetComponent<UiLayer>()->Enabled();
  }
  // The analytics events logged since the last call.
  Strings Events() {
    Strings events;
    for (const std::string& call : ads->Take()) {
      // The prefix is six characters long, so "event Play_button" yields "Play_button"; calls of
      // other kinds are taken from the record and dropped.
      if (call.rfind("event ", 0) == 0) events.push_back(call.substr(6));
    }
    return events;
  }
  // Lists the names from the bottom of the stack to its top, including panels that are covered by
  // a later one.
  Strings Stack() {
    Strings names;
    for (const Ref<Entity>& panel : MainMenuManager::GetInstance()->panelStack)
      names.push_back(panel->Name());
    return names;
  }
  // Presses a mode card and waits out the fake loading before the level list.
  void ChooseMode(const std::string& card) {
    w.Press("ModeSelectionPanel/" + card);
    // A failed ASSERT leaves only this method, not the test that called it; the card's name in the
    // message tells which round it was.
    ASSERT_TRUE(Shown("FakeLoading")) << card;
    ASSERT_TRUE(w.RunUntil([&] { return Shown("LevelSelectionPanel"); }, 5.0)) << card;
    w.Frames(1);
  }
};

TEST(CareerFlowScenario, AMissionModeGoesThroughTheLevelListAndTheHangarIntoTheFlight) {
  CareerMenu m;
  // A value other than 0, so the 0 read after the tile is pressed must have been written by that
  // press.
  m.w.Store().SetInt("LevelSelected", 7);
  // Drops whatever the start of the menu logged, so the next list begins with the press.
  m.Events();

  m.w.Press("MainmenuPanel/PlayButton");
  EXPECT_TRUE(m.Shown("FakeLoading"));
  EXPECT_EQ(m.Events(), Strings{"Play_button"});
  ASSERT_TRUE(m.w.RunUntil([&] { return m.Shown("ModeSelectionPanel"); }, 5.0));
  // The check before this one emptied the record, so this Play_button is a second one, logged
  // between the press and the panel's opening.
  EXPECT_EQ(m.Events(), (Strings{"Play_button", "mode_selection_panel_opened"}));
  m.w.Frames(1);

  m.w.Press("ModeSelectionPanel/Rescue");
  // The fallback of -9 differs from the expected mode, so a key that was not stored fails the
  // check instead of passing by its default.
  EXPECT_EQ(m.w.Store().GetInt("ModeSelected", -9), 3) << "stored when the card is pressed";
  const double loadingFrom = m.w.RealTime();
  EXPECT_TRUE(m.Shown("FakeLoading"));
  EXPECT_FALSE(m.Shown("PlaneSelectionPanel")) << "no shortcut to the hangar";
  ASSERT_TRUE(m.w.RunUntil([&] { return m.Shown("LevelSelectionPanel"); }, 5.0));
  EXPECT_NEAR(m.w.RealTime() - loadingFrom, 3.0, 0.1) << "the fake loading lasts its delay";
  EXPECT_FALSE(m.Shown("FakeLoading"));
  EXPECT_EQ(m.Events(), Strings{"Learnermode_selected"});
  EXPECT_EQ(m.w.Find("LevelSelectionPanel/TopBar/Title")->GetComponent<Text>()->text, "Rescue");
  EXPECT_EQ(m.w.Find("LevelSelectionPanel/Hint")->GetComponent<Text>()->text,
            "Pick a level, then your aircraft in the hangar");
  m.w.Frames(1);

  m.w.Press(kFirstTile);
  EXPECT_EQ(m.w.Store().GetInt("LevelSelected", -9), 0);
  EXPECT_EQ(m.w.Store().GetInt("ModeSelected", -9), 3) << "a mission level keeps its mode";
  EXPECT_EQ(m.Events(), Strings{"Lvl1_selected"});
  // The level list stays on the stack below the hangar although it is no longer shown, which is
  // what lets Back return to it.
  EXPECT_EQ(m.Stack(),
            (Strings{"MainmenuPanel", "ModeSelectionPanel", "LevelSelectionPanel", "PlaneSelectionPanel"}));
  EXPECT_TRUE(m.Shown("PlaneSelectionPanel"));
  EXPECT_FALSE(m.Shown("LevelSelectionPanel"));
  auto hangar = AirplaneSelection::GetInstance();
  ASSERT_TRUE(hangar);
  ASSERT_NE(hangar->Shown(), nullptr) << "the hangar opens on an aircraft";
  EXPECT_TRUE(hangar->SpawnedAirplane) << "its model stands in the hangar";
  EXPECT_TRUE(m.w.Find("Garage")->ActiveInTree());
  m.w.Frames(1);

  m.w.Press("PlaneSelectionPanel/SelectButton");
  EXPECT_TRUE(m.Shown("LoadingPanel"));
  // FakeLoading appears exactly twice, after play and after the mode card; a tile leads to the
  // hangar without one.
  EXPECT_EQ(*m.trail, (Strings{"MainmenuPanel", "FakeLoading", "ModeSelectionPanel", "FakeLoading",
                               "LevelSelectionPanel", "PlaneSelectionPanel", "LoadingPanel"}));
  ASSERT_TRUE(m.w.RunUntil([&] { return m.w.SceneName() == "GamePlay"; }, 10.0));
  m.w.Frames(2);
  EXPECT_EQ(m.w.Store().GetInt("ModeSelected", -9), 3);
  ASSERT_NE(m.w.Level(), nullptr);
}

// One menu serves all the cases, so each round has to end on the mode panel, where the next card
// is pressed.
TEST(CareerFlowScenario, EveryModeCardStoresItsModeAndBackRetracesTheSteps) {
  struct Case {
    const char* card;
    int mode;
  };
  const Case cases[] = {{"PickAndDrop", 1}, {"AirDrop", 2}, {"Rescue", 3}, {"Racing", 4}, {"Bonus", 5}};
  CareerMenu m;
  m.w.Press("MainmenuPanel/PlayButton");
  ASSERT_TRUE(m.w.RunUntil([&] { return m.Shown("ModeSelectionPanel"); }, 5.0));
  m.w.Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    // Clears what the previous round's way back logged, so the list checked after ChooseMode holds
    // this card's events alone.
    m.Events();
    m.ChooseMode(c.card);
    EXPECT_EQ(m.w.Store().GetInt("ModeSelected", -9), c.mode);
    EXPECT_EQ(m.Events(), Strings{"Learnermode_selected"});
    m.w.Press(kFirstTile);
    EXPECT_TRUE(m.Shown("PlaneSelectionPanel"));
    m.w.Frames(1);
    m.w.Press("PlaneSelectionPanel/TopBar/BackButton");
    EXPECT_TRUE(m.Shown("LevelSelectionPanel")) << "back from the hangar returns to the level list";
    m.w.Press("LevelSelectionPanel/TopBar/BackButton");
    EXPECT_TRUE(m.Shown("ModeSelectionPanel"));
    EXPECT_EQ(m.Stack(), (Strings{"MainmenuPanel", "ModeSelectionPanel"}));
    // The record now also covers the tile and both Back presses; only its last entry is compared.
    EXPECT_EQ(m.Events().back(), "mode_selection_return");
    m.w.Frames(1);
  }
}

}  // namespace
}  // namespace sky
