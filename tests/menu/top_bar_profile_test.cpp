// Top bars and the pilot profile: what they show, what the editor stores and when the bars refresh.

#include <gtest/gtest.h>

#include "core/player_data.h"
#include "menu/menu_fixture.h"
#include "menu/set_profile.h"
#include "menu/top_bar.h"

namespace sky {
namespace {

using test::MenuFixture;

// The parts of one profile view, for the checks to read. Gender, input and both ticks stay null
// for a top bar's display, so a test may use them only with an editor.
struct Profile {
  SetProfile* profile = nullptr;
  Text* name = nullptr;
  Text* gender = nullptr;
  UiImage* avatar = nullptr;
  TextInput* input = nullptr;
  Entity* manTick = nullptr;
  Entity* womanTick = nullptr;
};

// An editor (with input and ticks) or a display (a top bar's) under `parent`.
Profile MakeProfile(Scene& scene, Entity& parent, bool editor) {
  Profile p;
  auto child = [&](const char* name) -> Entity& {
    Entity& e = scene.CreateEntity(name, &parent);
    e.AddComponent<UiRect>();
    return e;
  };
  p.name = &child("Name").AddComponent<Text>();
  p.avatar = &child("Avatar").AddComponent<UiImage>();
  // SetProfile is added before its references are set, so callers build the view first and only
  // then open the panel or run a frame.
  p.profile = &parent.AddComponent<SetProfile>();
  p.profile->UserNameText = *p.name;
  p.profile->GenderImage = *p.avatar;
  p.profile->Male = "male.png";
  p.profile->Female = "female.png";
  // A display leaves these references of SetProfile unset, so its refresh has to work with the
  // name and avatar alone.
  if (editor) {
    p.gender = &child("Gender").AddComponent<Text>();
    p.input = &child("Input").AddComponent<TextInput>();
    p.manTick = &child("ManTick");
    p.womanTick = &child("WomanTick");
    p.profile->GenderText = *p.gender;
    p.profile->NameInputField = *p.input;
    p.profile->ManTick = *p.manTick;
    p.profile->WomanTick = *p.womanTick;
  }
  return p;
}

// Builds a bar with a coin text and a display profile, which is handed back through `shown`.
// DiamondText stays unset, and a test that needs it adds its own. The bar shows stored values only
// after a frame has run.
TopBar& MakeBar(Scene& scene, Entity& panel, Profile& shown) {
  Entity& bar = scene.CreateEntity("TopBar", &panel);
  shown = MakeProfile(scene, bar, false);
  Entity& coins = scene.CreateEntity("Coins", &bar);
  coins.AddComponent<UiRect>();
  TopBar& top = bar.AddComponent<TopBar>();
  top.CoinText = coins.AddComponent<Text>();
  top.Profile = *shown.profile;
  return top;
}

TEST(PilotProfile, AFreshInstallShowsNameAndTheMaleAvatar) {
  MenuFixture f;
  Profile editor = MakeProfile(f.world.GetScene(), *f.Panel("Profile"), true);
  f.menu->OpenSetProfilePanel();
  EXPECT_EQ(editor.name->text, "Name");
  EXPECT_EQ(editor.input->Text(), "") << "the field shows its hint, not the default name as text";
  EXPECT_EQ(editor.gender->text, "Male");
  EXPECT_EQ(editor.avatar->sprite, "male.png");
  EXPECT_TRUE(editor.manTick->ActiveSelf());
  EXPECT_FALSE(editor.womanTick->ActiveSelf());
}

TEST(PilotProfile, AnAvatarIsStoredAtOnceButTheNameOnlyBySaving) {
  MenuFixture f;
  Profile editor = MakeProfile(f.world.GetScene(), *f.Panel("Profile"), true);
  f.menu->OpenSetProfilePanel();
  editor.profile->SetFemale();
  editor.input->SetText("Ada");
  EXPECT_EQ(editor.avatar->sprite, "female.png");
  EXPECT_FALSE(editor.manTick->ActiveSelf());
  EXPECT_TRUE(editor.womanTick->ActiveSelf());
  EXPECT_EQ(editor.gender->text, "Female") << "the caption follows the avatar";
  // SetFemale has already written UserGender, while the typed name lives only in the field until
  // SaveButton. The Username read below therefore falls back to its default.
  f.menu->BackBtnPressed();  // leaving without saving
  EXPECT_EQ(PlayerData().GetInt("UserGender", 0), 1);
  EXPECT_EQ(PlayerData().GetString("Username", "Name"), "Name");
}

TEST(PilotProfile, AnyGenderOtherThanZeroShowsFemale) {
  // 2 and -1 tell a test for "not zero" from a test for "equals one". Each value gets a fixture of
  // its own because it must be in the store before the scene is built.
  for (int stored : {1, 2, -1}) {
    SCOPED_TRACE(stored);
    MenuFixture f({.beforeBuild = [stored] { PlayerData().SetInt("UserGender", stored); }});
    Profile editor = MakeProfile(f.world.GetScene(), *f.Panel("Profile"), true);
    f.menu->OpenSetProfilePanel();
    EXPECT_EQ(editor.gender->text, "Female");
    EXPECT_EQ(editor.avatar->sprite, "female.png");
  }
}

TEST(PilotProfile, SavingStoresTheNameGoesBackAndRefreshesEveryBar) {
  MenuFixture f;
  Scene& scene = f.world.GetScene();
  Profile shownA, shownB;
  MakeBar(scene, *f.Panel("Main"), shownA);
  MakeBar(scene, *f.Panel("Modes"), shownB);
  Profile editor = MakeProfile(scene, *f.Panel("Profile"), true);
  // Opening Modes and running a frame lets both bars start. The count of two then makes sure that
  // the refresh checks below really cover a bar on each panel.
  f.menu->OpenPanel(f.Panel("Modes"));
  f.world.StepFrames(1);
  ASSERT_EQ(f.menu->topBars.size(), 2u);
  f.menu->OpenSetProfilePanel();
  editor.input->SetText("Ada");
  editor.profile->SetFemale();
  // Empties the recording, which holds the calls made by opening the panel, so the front entry
  // checked at the end is the first call that saving causes.
  f.ads->Take();
  editor.profile->SaveButton();
  EXPECT_EQ(PlayerData().GetString("Username", "Name"), "Ada");
  EXPECT_EQ(f.Stack(), (std::vector<std::string>{"Main", "Modes"}));
  // The bar on Main lies beneath Modes on the stack and must be refreshed too, not just the one on
  // the panel that saving returns to.
  for (Profile* shown : {&shownA, &shownB}) {
    EXPECT_EQ(shown->name->text, "Ada");
    EXPECT_EQ(shown->avatar->sprite, "female.png");
  }
  EXPECT_EQ(f.ads->Take().front(), "hide rect");
}

TEST(PilotProfile, AReturningPilotsFieldStartsWithTheStoredName) {
  MenuFixture f({.beforeBuild = [] { PlayerData().SetString("Username", "Ada"); }});
  Profile editor = MakeProfile(f.world.GetScene(), *f.Panel("Profile"), true);
  f.menu->OpenSetProfilePanel();
  EXPECT_EQ(editor.input->Text(), "Ada");
}

TEST(PilotProfile, AnEmptyFieldKeepsTheDefaultName) {
  // With Ada stored beforehand, finding the default name at the end proves that saving replaced
  // the old name and did not merely skip the write.
  MenuFixture f({.beforeBuild = [] { PlayerData().SetString("Username", "Ada"); }});
  Profile editor = MakeProfile(f.world.GetScene(), *f.Panel("Profile"), true);
  f.menu->OpenSetProfilePanel();
  editor.input->SetText("");
  editor.profile->SaveButton();
  EXPECT_EQ(PlayerData().GetString("Username", ""), "Name") << "a pilot never shows a blank name";
}

TEST(TopBars, ABarShowsTheStoredAmountsAndCountsUpOnARefresh) {
  // The amounts go into the store before the scene is built, as for a returning player, so the
  // bar's first display already has them.
  MenuFixture f({.beforeBuild = [] {
    PlayerData().SetInt("Gold", 1200);
    PlayerData().SetInt("Diamond", 7);
  }});
  Profile shown;
  TopBar& bar = MakeBar(f.world.GetScene(), *f.Panel("Main"), shown);
  // MakeBar wires only the coin text, so the gem text is added here, before the frame in which the
  // bar fills its texts.
  Entity& gems = f.world.GetScene().CreateEntity("Gems", &bar.GetEntity());
  gems.AddComponent<UiRect>();
  bar.DiamondText = gems.AddComponent<Text>();
  f.world.StepFrames(1);
  EXPECT_EQ(bar.CoinText->text, "1200");
  EXPECT_EQ(bar.DiamondText->text, "7");
  PlayerData().SetInt("Gold", 1500);
  // The store already holds 1500 at this point; UpdateGold only starts the display counting from
  // 1200 towards it. At 0.1 s the count is under way, and at 1.6 s it has landed on the exact
  // amount.
  f.menu->UpdateGold();
  f.world.StepRealSeconds(0.1);
  EXPECT_NE(bar.CoinText->text, "1500") << "the count is still spinning";
  f.world.StepRealSeconds(1.5);
  EXPECT_EQ(bar.CoinText->text, "1500");
}

TEST(TopBars, WithoutASoundControllerARefreshStillShowsTheStoredGold) {
  MenuFixture f({.withSound = false});
  Profile shown;
  TopBar& bar = MakeBar(f.world.GetScene(), *f.Panel("Main"), shown);
  f.world.StepFrames(1);
  PlayerData().SetInt("Gold", 42);
  // No frame runs between this call and the check, so without a sound controller the text must
  // jump straight to 42 instead of counting up.
  f.menu->UpdateGold();
  EXPECT_EQ(bar.CoinText->text, "42");
}

TEST(TopBars, ButtonsReachTheMenu) {
  MenuFixture f;
  Profile shown;
  TopBar& bar = MakeBar(f.world.GetScene(), *f.Panel("Main"), shown);
  f.world.StepFrames(1);
  // Drops the calls recorded during set-up, so the list below holds just what the three buttons
  // cause.
  f.ads->Take();
  bar.SettingsButton();
  bar.OpenSetProfile();
  bar.BackButtonFromDailyReward();
  // The order follows the presses: settings records one event, the profile button an event and
  // then the ad rectangle, and the back button one event with no ad call.
  EXPECT_EQ(f.ads->Take(), (std::vector<std::string>{"event Setting_button", "event profile_panel_opened",
                                                     "show rect", "event Backbutton_dailyreward"}));
  // The profile panel was pushed by OpenSetProfile, and the daily reward's back button takes off
  // whatever is on top, which leaves Main.
  EXPECT_EQ(f.Stack(), std::vector<std::string>{"Main"});
}

}  // namespace
}  // namespace sky
