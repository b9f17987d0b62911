// A player's first minutes on the real start-up scene, by keys and taps: skipping the splash's
// wait, a new pilot naming themselves, and a returning pilot continuing with one key or tap.

#include <gtest/gtest.h>

#include "core/splash_manager.h"
#include "gameplay_world.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"

namespace sky {
namespace {

using test::GameplayWorld;

// Plays the start of the game with keys, typed text and taps, and checks the name panel, the
// stored profile and the scene that follows. The first two tests begin on the splash, open the
// panel early and leave it for the main menu, one with an empty store and one with a stored pilot.
// The last begins in the main menu and counts the display models as the hangar is entered, browsed
// and left. Stored values are written before the scene is loaded, so that it starts with them.
constexpr const char* kPanel = "ProfilePanel";
constexpr const char* kField = "ProfilePanel/Dialog/NameInputField";

// Reads the panel's own active flag; a scene without the panel counts as closed.
bool PanelOpen(GameplayWorld& w) {
  Entity* panel = w.Find(kPanel);
  return panel && panel->ActiveSelf();
}
// Nothing is checked on the way, so the scene with the profile panel must be loaded.
TextInput& Field(GameplayWorld& w) { return *w.Find(kField)->GetComponent<TextInput>(); }
std::string GenderCaption(GameplayWorld& w) {
  return w.Find("ProfilePanel/Dialog/GenderText")->GetComponent<Text>()->text;
}

TEST(FirstMinutes, AKeySkipsTheSplashAndANewPilotTypesANameAtOnce) {
  GameplayWorld w;
  w.GetRuntime().Scenes().LoadNow("Splash");
  // Six game seconds bring the splash to where the panel's opening is scheduled but has not yet
  // happened; the checks below confirm both.
  w.World().StepGameSeconds(6.0);
  auto splash = SplashManager::GetInstance();
  ASSERT_TRUE(splash);
  ASSERT_TRUE(splash->IsScheduled("OpenProfilePanel")) << "the wait is running";
  ASSERT_FALSE(PanelOpen(w));

  w.Key(Key::Space);
  EXPECT_TRUE(PanelOpen(w)) << "no waiting once the player presses something";
  EXPECT_FALSE(splash->IsScheduled("OpenProfilePanel")) << "the scheduled call will not open it again";
  w.Frames(2);
  EXPECT_TRUE(Field(w).IsFocused()) << "the caret is in the field: typing goes there";
  EXPECT_EQ(Field(w).Text(), "") << "a hint, not text to type over";
  EXPECT_FALSE(Field(w).placeholder.empty());

  // A new device frame is begun before the text is queued, and the next world frame delivers it to
  // the focused field.
  w.Device().BeginFrame();
  w.Device().AppendText("Ace");
  w.Frames(1);
  EXPECT_EQ(Field(w).Text(), "Ace");
  EXPECT_EQ(GenderCaption(w), "Male");
  w.Press("ProfilePanel/Dialog/FemaleButton");
  EXPECT_EQ(GenderCaption(w), "Female") << "the caption follows the avatar";

  // Long enough for a leftover scheduled opening to fire; a reopened panel could replace what was
  // typed.
  w.World().StepGameSeconds(30.0);
  EXPECT_EQ(Field(w).Text(), "Ace") << "nothing reopened the panel over the typing";
  w.Key(Key::Enter);
  ASSERT_TRUE(w.RunUntil([&] { return w.SceneName() == "MainMenu"; }, 5.0));
  EXPECT_EQ(w.Store().GetString("Username", ""), "Ace");
  // Female is stored as 1; the fallback is 0, so a missing key fails here.
  EXPECT_EQ(w.Store().GetInt("UserGender", 0), 1);
}

TEST(FirstMinutes, AReturningPilotContinuesWithOneKeyOrTap) {
  struct Case {
    const char* how;
    bool enter;  // else a tap on SAVE
  };
  for (const Case& c : {Case{"Enter", true}, Case{"SAVE", false}}) {
    SCOPED_TRACE(c.how);
    // A world for each case, so the profile saved by Enter cannot help the tap on SAVE.
    GameplayWorld w;
    w.Store().SetString("Username", "Ada");
    w.Store().SetInt("UserGender", 1);
    w.GetRuntime().Scenes().LoadNow("Splash");
    w.Frames(30);
    // A tap anywhere on the splash.
    w.Device().BeginFrame();
    // Down and up go into separate device frames with a world frame between them, so the splash
    // sees a whole tap.
    w.Device().PushPointer({.kind = PointerEvent::Kind::Down, .position = {640.0f, 360.0f}});
    w.Frames(1);
    w.Device().BeginFrame();
    w.Device().PushPointer({.kind = PointerEvent::Kind::Up, .position = {640.0f, 360.0f}});
    w.Frames(2);
    ASSERT_TRUE(PanelOpen(w));
    EXPECT_EQ(Field(w).Text(), "Ada");
    EXPECT_EQ(GenderCaption(w), "Female");
    const double openedAt = w.RealTime();
    if (c.enter) {
      w.Key(Key::Enter);
    } else {
      w.Press("ProfilePanel/Dialog/SaveButton");
    }
    ASSERT_TRUE(w.RunUntil([&] { return w.SceneName() == "MainMenu"; }, 5.0));
    EXPECT_LT(w.RealTime() - openedAt, 1.0) << "continues at once";
    EXPECT_EQ(w.Store().GetString("Username", ""), "Ada");
  }
}

// Display models on the stand: roots named after their model.
int ModelsOnTheStand(GameplayWorld& w) {
  int models = 0;
  for (Entity* root : w.ActiveScene().Roots()) {
    // Inactive models are left out, so one that is hidden but still in the scene does not raise
    // the count.
    if (root->Name().rfind("Airplane_", 0) == 0 && root->ActiveInTree()) ++models;
  }
  return models;
}

TEST(FirstMinutes, TheTitleShowsThePilotsAircraftAndHandsTheStandToTheHangar) {
  GameplayWorld w;
  w.Store().SetInt("AirplaneUnlock0", 1);
  w.Store().SetInt("AirPlaneSelected", 1);
  w.GetRuntime().Scenes().LoadNow("MainMenu");
  w.Frames(3);
  ASSERT_EQ(ModelsOnTheStand(w), 1);
  EXPECT_NE(w.ActiveScene().Find("Airplane_corkscrew"), nullptr) << "the selected aircraft, not the default";
  EXPECT_TRUE(w.Find("Garage")->ActiveInTree());

  w.Press("MainmenuPanel/FreeFlightButton");
  w.Frames(2);
  // Two would mean the title's model still stands beside the hangar's, zero that neither is there.
  EXPECT_EQ(ModelsOnTheStand(w), 1) << "the hangar's model alone";
  w.Press("PlaneSelectionPanel/NextButton");
  w.Frames(2);
  // Browsing replaces the model on the stand; it does not add another.
  EXPECT_EQ(ModelsOnTheStand(w), 1);
  w.Press("PlaneSelectionPanel/TopBar/BackButton");
  w.Frames(2);
  EXPECT_EQ(ModelsOnTheStand(w), 1) << "back on the title, its aircraft returns";
}

}  // namespace
}  // namespace sky
