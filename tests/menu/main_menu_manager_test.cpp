// The main menu's panel stack: what each opening and each back shows, covers, logs and plays.

#include "menu/main_menu_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/game_constants.h"
#include "menu/menu_fixture.h"
#include "support/log_capture.h"

namespace sky {
namespace {

using test::MenuFixture;
using Strings = std::vector<std::string>;

TEST(MainMenuStack, TheSceneStartsOnTheTitleWithoutAClick) {
  MenuFixture f;
  EXPECT_EQ(f.Stack(), Strings{"Main"});
  EXPECT_TRUE(f.Shown("Main"));
  EXPECT_EQ(f.Clicks(), 0u) << "the first opening is silent";
  EXPECT_EQ(f.ads->Take(), (Strings{"hide rect", "event MainMenu"}));
  // The build's calls were taken just above, so the second hide seen here can come from the first
  // frame alone.
  f.world.StepFrames(1);
  EXPECT_EQ(f.ads->Take(), Strings{"hide rect"}) << "the first frame hides the banner again";
  f.menu->OpenPanel(f.Panel("Modes"));
  EXPECT_EQ(f.Clicks(), 1u) << "every later opening clicks";
}

// One scenario for the table below. The ad calls must match exactly and in order, while the clicks
// are counted from the building of the menu, whose own opening is silent and adds none.
struct StackCase {
  const char* name;
  std::function<void(MenuFixture&)> steps;
  Strings stack;  // bottom first
  Strings shown;  // panels drawn and receiving afterwards
  Strings ads;    // ad calls made by the steps
  std::size_t clicks;
};

// A name that matches no panel gives an empty reference, so a misspelt name would take the path of
// a missing panel instead of failing here.
void Open(MenuFixture& f, const char* name) { f.menu->OpenPanel(f.Panel(name)); }

class MainMenuStackRules : public ::testing::TestWithParam<StackCase> {};

TEST_P(MainMenuStackRules, Hold) {
  const StackCase& c = GetParam();
  MenuFixture f;
  // Runs the first frame and then empties the ad log, so the hide calls of the build and of that
  // frame don't mix with the calls made by the steps.
  f.world.StepFrames(1);
  f.ads->Take();
  c.steps(f);
  EXPECT_EQ(f.Stack(), c.stack);
  Strings shown;
  // Goes through the panels in the order of the name list, not of the stack. A case that expects
  // several shown panels would have to list them in that order.
  for (const char* name : test::kPanelNames) {
    if (f.Shown(name)) shown.push_back(name);
  }
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(f.ads->Take(), c.ads);
  EXPECT_EQ(f.Clicks(), c.clicks);
}

// The title is at the bottom of each stack here, and one panel at a time is shown: the top one. A
// back press clicks once itself, and if it opens the quit panel that opening clicks again, which
// is why one press on the bare title counts 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainMenuStackRules,
    ::testing::Values(StackCase{"OpeningCoversTheTopAndKeepsItActive",
                                [](MenuFixture& f) { Open(f, "Modes"); },
                                {"Main", "Modes"},
                                {"Modes"},
                                {"hide rect"},
                                1},
                      StackCase{"OpeningTheTopAgainChangesNothingButStillClicksAndHides",
                                [](MenuFixture& f) {
                                  Open(f, "Modes");
                                  Open(f, "Modes");
                                },
                                {"Main", "Modes"},
                                {"Modes"},
                                {"hide rect", "hide rect"},
                                2},
                      StackCase{"OnlyTheTopIsCompared",
                                [](MenuFixture& f) {
                                  // Levels is on top when Modes is opened the second time, so the
                                  // comparison with the top fails and Modes is pushed again,
                                  // leaving it in the stack twice.
                                  Open(f, "Modes");
                                  Open(f, "Levels");
                                  Open(f, "Modes");
                                },
                                {"Main", "Modes", "Levels", "Modes"},
                                {"Modes"},
                                {"hide rect", "hide rect", "hide rect"},
                                3},
                      StackCase{"BackWithOnlyTheTitleOpensTheQuitPanel",
                                [](MenuFixture& f) { f.menu->BackBtnPressed(); },
                                {"Main", "Quit"},
                                {"Quit"},
                                {"show rect", "event Exit_button"},
                                2},
                      StackCase{"BackFromTheQuitPanelKeepsTheBanner",
                                [](MenuFixture& f) {
                                  // The first back finds the title alone and opens the quit panel,
                                  // with two clicks. The second pops it with one more click and no
                                  // ad call, so the total is 3 and the banner is left showing.
                                  f.menu->BackBtnPressed();
                                  f.menu->BackBtnPressed();
                                },
                                {"Main"},
                                {"Main"},
                                {"show rect", "event Exit_button"},
                                3},
                      StackCase{"RefusingToQuitHidesTheBanner",
                                [](MenuFixture& f) {
                                  // Closing through the refusal differs from a plain back: it adds
                                  // a hide call and the Exit_no event, although the stack ends the
                                  // same.
                                  f.menu->OpenQuitPanel();
                                  f.menu->CloseQuitPanel();
                                },
                                {"Main"},
                                {"Main"},
                                {"show rect", "event Exit_button", "hide rect", "event Exit_no"},
                                2},
                      StackCase{"BackOntoTheModePanelLogsItsReturn",
                                [](MenuFixture& f) {
                                  // The two hide calls belong to the two openings. The back press
                                  // itself adds just the return event, logged because Modes is the
                                  // panel uncovered.
                                  Open(f, "Modes");
                                  Open(f, "Levels");
                                  f.menu->BackBtnPressed();
                                },
                                {"Main", "Modes"},
                                {"Modes"},
                                {"hide rect", "hide rect", "event mode_selection_return"},
                                3},
                      StackCase{"BackOntoTheQuitPanelShowsTheBannerAgain",
                                [](MenuFixture& f) {
                                  // The three show calls come one from each step: opening the quit
                                  // panel, opening the profile over it, and going back to the quit
                                  // panel. The exit event isn't logged again on the return.
                                  f.menu->OpenQuitPanel();
                                  Open(f, "Profile");
                                  f.menu->BackBtnPressed();
                                },
                                {"Main", "Quit"},
                                {"Quit"},
                                {"show rect", "event Exit_button", "show rect", "show rect"},
                                3},
                      StackCase{"AMissingPanelWarnsAfterTheBannerRuleAndTheClick",
                                [](MenuFixture& f) { f.menu->OpenPanel(Ref<Entity>()); },
                                {"Main"},
                                {"Main"},
                                {"hide rect"},
                                1},
                      StackCase{"TheProfileEditorShowsTheBanner",
                                [](MenuFixture& f) { f.menu->OpenSetProfilePanel(); },
                                {"Main", "Profile"},
                                {"Profile"},
                                {"event profile_panel_opened", "show rect"},
                                1},
                      StackCase{"TheSpinnerSwitchesOffWhenLeft",
                                [](MenuFixture& f) {
                                  // Checked inside the steps because the table has no column for a
                                  // panel's own switch. Unlike a panel popped by a plain back, the
                                  // spinner must be switched off as well as covered.
                                  f.menu->OpenSpinnerPanel();
                                  f.menu->SpinnerBackPressed();
                                  EXPECT_FALSE(f.Panel("Spinner")->ActiveSelf());
                                },
                                {"Main"},
                                {"Main"},
                                {"hide rect"},
                                2},
                      StackCase{"APopupClosesBehindAnInterstitial",
                                [](MenuFixture& f) {
                                  // Opening logs its event before hiding the banner; closing adds
                                  // the interstitial and a second click. No event is logged for
                                  // the close.
                                  f.menu->OpenDailyReward();
                                  f.menu->ClosePopup();
                                },
                                {"Main"},
                                {"Main"},
                                {"event Dailyreward_button", "hide rect", "interstitial"},
                                2}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

// The table covers the stack, the ads and the clicks for an empty reference; this covers the
// message. The capture is created before the call so that it can hear it, and an exact count of 1
// rules out a repeated report.
TEST(MainMenuStack, AMissingPanelIsReportedOnce) {
  MenuFixture f;
  test::LogCapture log;
  f.menu->OpenPanel(Ref<Entity>());
  EXPECT_EQ(log.Count("Invalid panel!"), 1);
}

// Covering a panel turns off its drawing and its input but leaves the entity active. After Modes
// and Levels are opened, two backs pop both, and Levels must still be active although it is no
// longer in the stack.
TEST(MainMenuStack, CoveredPanelsStayActiveSoTheirStateSurvives) {
  MenuFixture f;
  Open(f, "Modes");
  Open(f, "Levels");
  EXPECT_TRUE(f.Panel("Modes")->ActiveSelf());
  EXPECT_FALSE(f.Shown("Modes"));
  f.menu->BackBtnPressed();
  f.menu->BackBtnPressed();
  EXPECT_TRUE(f.Panel("Levels")->ActiveSelf()) << "a popped panel is covered, not switched off";
  EXPECT_TRUE(f.Shown("Main"));
}

TEST(MainMenuStack, WithoutAdsOrSoundNavigationGoesOn) {
  // Without ads the fixture doesn't assign its recorder, so the test must not read f.ads and looks
  // at the stack alone. The first back removes Modes, and the second finds just the title and
  // opens the quit panel.
  MenuFixture f({.withAds = false, .withSound = false});
  f.world.StepFrames(1);
  Open(f, "Modes");
  f.menu->BackBtnPressed();
  f.menu->BackBtnPressed();
  EXPECT_EQ(f.Stack(), (Strings{"Main", "Quit"}));
}

TEST(MainMenuFakeLoading, PlayShowsTheOverlayThenTheModesAfterItsDelay) {
  MenuFixture f;
  f.world.StepFrames(1);
  f.ads->Take();
  f.menu->CareerMode();
  f.menu->MainMenuToModeSelection();
  Ref<Entity> overlay = f.menu->FakeLoading;
  // The overlay isn't among the fixture's named panels, so Shown would report false for it
  // whatever its state. Its layer is read directly instead.
  EXPECT_TRUE(overlay->GetComponent<UiLayer>()->Enabled());
  EXPECT_EQ(f.ads->Take(), (Strings{"event Play_button", "show rect"}));
  // The two steps bracket the delay: after 2.9 seconds the stack must be unchanged, and after 3.1
  // in total the overlay must be gone and Modes open.
  f.world.StepRealSeconds(2.9);
  EXPECT_EQ(f.Stack(), Strings{"Main"});
  f.world.StepRealSeconds(0.2);
  EXPECT_FALSE(overlay->GetComponent<UiLayer>()->Enabled());
  EXPECT_EQ(f.Stack(), (Strings{"Main", "Modes"}));
  // The banner goes away again once the wait is over, and the opening event is logged last. The
  // order is part of the check.
  EXPECT_EQ(f.ads->Take(),
            (Strings{"hide rect", "hide rect", "event Play_button", "event mode_selection_panel_opened"}));
}

TEST(MainMenuFakeLoading, PlayPressedTwicePushesTheModesOnce) {
  MenuFixture f;
  f.menu->MainMenuToModeSelection();
  // The second press comes while the first wait is still running. A further 3.5 seconds bring the
  // total to 4.5, past the end of a wait of about 3 seconds counted from either press.
  f.world.StepRealSeconds(1.0);
  f.menu->MainMenuToModeSelection();
  f.world.StepRealSeconds(3.5);
  EXPECT_EQ(f.Stack(), (Strings{"Main", "Modes"}));
}

TEST(MainMenuFakeLoading, AModeButtonStoresTheModeAndOpensTheLevelList) {
  MenuFixture f;
  // The button's action is called straight from the title, so the mode panel was never pushed and
  // Levels lands directly on Main. The mode is stored at once, while the level list needs the
  // wait, hence the 3.1 seconds.
  f.menu->ModeSelectionToLevelSelection(3);
  EXPECT_EQ(GameConstants::GetModeSelected(), 3);
  f.world.StepRealSeconds(3.1);
  EXPECT_EQ(f.Stack(), (Strings{"Main", "Levels"}));
  EXPECT_EQ(f.ads->calls.back(), "event Learnermode_selected");
}

TEST(MainMenuQuit, QuittingLogsFlushesAndEndsTheRun) {
  MenuFixture f;
  // Writes a value that must survive the quit. Reopening the store below drops what was merely
  // held in memory, so reading 77 back proves that quitting wrote it out.
  f.world.Store().SetInt("Gold", 77);
  f.menu->QuitGame();
  // Quitting is recorded as a request to the runtime, which lets the test go on and inspect the
  // result.
  EXPECT_TRUE(f.world.GetRuntime().QuitRequested());
  EXPECT_EQ(f.ads->calls.back(), "event Exit_yes");
  f.world.ReopenStore();
  EXPECT_EQ(f.world.Store().GetInt("Gold"), 77);
}

TEST(MainMenuLinks, EachLinkLogsClicksAndOpensItsAddress) {
  MenuFixture f;
  // The links are replaced after the menu is built, so each button has to read its address when
  // pressed.
  f.menu->links = {
      .MoreApps = "https://a.example/more", .RateUs = "https://a.example/rate", .PrivacyPolicy = ""};
  Strings opened;
  // Collects the addresses instead of opening them. The empty one must arrive here too, which
  // shows that the menu passes it on and leaves any decision about it to this function.
  f.menu->openUrl = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  f.ads->Take();
  f.menu->MoreApps();
  f.menu->RateUs();
  f.menu->PrivacyPolicy();
  EXPECT_EQ(opened, (Strings{"https://a.example/more", "https://a.example/rate", ""}));
  // Event names are compared letter by letter, unusual spelling included, so renaming one in the
  // menu fails here.
  EXPECT_EQ(f.ads->Take(),
            (Strings{"event Moregames_button", "event Rateus_button", "event Privicypolicy_button"}));
  EXPECT_EQ(f.Clicks(), 3u);
}

TEST(MainMenuRankReward, TheRankRewardButtonOpensTheRankTrack) {
  MenuFixture f;
  f.ads->Take();
  f.menu->OpenRankedReward();
  // The button must lead to the real panel and leave the placeholder off. Its own event comes
  // first, then the panel's, then the banner call.
  EXPECT_FALSE(f.menu->ComingSoonPanel->ActiveSelf());
  EXPECT_EQ(f.ads->Take(),
            (Strings{"event Rankreward_button", "event flight_to_glory_panel_opened", "hide rect"}));
  EXPECT_EQ(f.Stack(), (Strings{"Main", "Glory"}));
}

}  // namespace
}  // namespace sky
