// The hangar: which aircraft it opens on, buying with gold, browsing, the one-frame browse block,
// selecting and trying.

#include "menu/airplane_selection.h"

#include <gtest/gtest.h>

#include "core/game_constants.h"
#include "menu/airplane_unlocked_failed_panel.h"
#include "menu/menu_fixture.h"
#include "menu/top_bar.h"

namespace sky {
namespace {

using test::MenuFixture;
using Strings = std::vector<std::string>;

// Runs a call inside the next frame, as a button press does.
struct RunInFrame : Component {
  std::function<void()> call;
  void OnFrame() override {
    // The call is taken out before it runs, so it fires once, and it may set a new call for the
    // next frame without that being wiped.
    if (auto now = std::exchange(call, nullptr)) now();
  }
};

// Display models are counted by name so a test can see which ones stand in the hangar.
Prefab Model(const std::string& name) {
  // The name is captured by value because the prefab is kept in the fleet and outlives the
  // argument.
  return [name](Scene& scene) -> Entity& { return scene.CreateEntity(name); };
}

// The number is the list index plus one, and the tests use both: a selection is stored as a
// number, an unlock under the index. Aircraft 6 is index 5 and costs 500 * 6 = 3000. Handling is
// 12 on purpose, above the 10 at which a stat bar is full.
std::vector<Airplane> Fleet(int count) {
  std::vector<Airplane> fleet;
  for (int i = 0; i < count; ++i) {
    fleet.push_back(Airplane{.AirplaneNumber = i + 1,
                             .AirplaneName = "Plane" + std::to_string(i + 1),
                             .AirplaneIdleModel = Model("Model" + std::to_string(i + 1)),
                             .Price = 500 * (i + 1),
                             .speed = i + 1,
                             .MaxAltitude = 10 - i,
                             .handling = 12,
                             .Distance = 10.0f + i});
  }
  return fleet;
}

// Builds a hangar panel with its controls wired, opens it through the menu and runs one frame. The
// pointers refer to components inside the fixture's world, so they are valid only as long as the
// fixture and the panel.
struct Hangar {
  explicit Hangar(int count = 6) {
    Scene& scene = f.world.GetScene();
    Entity& panel = *f.Panel("Hangar");
    auto flag = [&](const char* name) {
      Entity& e = scene.CreateEntity(name, &panel);
      return Ref<Entity>(e);
    };
    auto button = [&](const char* name) {
      Entity& e = scene.CreateEntity(name, &panel);
      e.AddComponent<UiRect>();
      return Ref<Button>(e.AddComponent<Button>());
    };
    auto bar = [&](const char* name) {
      Entity& e = scene.CreateEntity(name, &panel);
      e.AddComponent<UiRect>();
      return Ref<UiImage>(e.AddComponent<UiImage>());
    };
    hangar = &panel.AddComponent<AirplaneSelection>();
    hangar->AiplanesList = Fleet(count);
    hangar->AirplaneSpawnPoint = f.menu->AirplaneSpawnPoint;
    hangar->LockImage = flag("Lock");
    hangar->UnlockButton = flag("Unlock");
    hangar->TryThisButton = flag("Try");
    hangar->SelectButton = flag("Select");
    hangar->CongratsPanel = flag("Congrats");
    // Starts hidden, like the two failure objects below, so that a test finding one visible knows
    // the hangar showed it.
    hangar->CongratsPanel->SetActive(false);
    hangar->NextButton = button("Next");
    hangar->PreviousButton = button("Previous");
    hangar->SpeedStatImage = bar("Speed");
    hangar->AltitudeStatImage = bar("Altitude");
    hangar->HandlingStatImage = bar("Handling");
    Entity& nameEntity = scene.CreateEntity("Name", &panel);
    nameEntity.AddComponent<UiRect>();
    hangar->AirplaneName = nameEntity.AddComponent<Text>();
    failed = &panel.AddComponent<AirplaneUnlockedFailedPanel>();
    failed->Panel = flag("FailedPanel");
    failed->CoinSection = flag("CoinSection");
    failed->Panel->SetActive(false);
    failed->CoinSection->SetActive(false);
    Entity& coinText = scene.CreateEntity("CoinText", &panel);
    coinText.AddComponent<UiRect>();
    failed->CoinText = coinText.AddComponent<Text>();
    Entity& warning = scene.CreateEntity("Warning", &panel);
    warning.AddComponent<UiRect>();
    failed->WarningText = warning.AddComponent<Text>();
    // Opened only after every reference is set, since opening may already make the hangar use
    // them.
    f.menu->OpenPanel(f.Panel("Hangar"));
    f.world.StepFrames(1);
    // Empties the ad log, so each test sees only the ad calls it causes itself.
    f.ads->Take();
  }

  // Names of the display models standing in the scene.
  Strings Models() {
    // Models already marked as destroyed are skipped even if the scene still lists them. Only
    // roots are searched, in scene order, which the two-model check relies on.
    Strings names;
    for (Entity* root : f.world.GetScene().Roots()) {
      if (root->Name().rfind("Model", 0) == 0 && !root->IsDestroyed()) names.push_back(root->Name());
    }
    return names;
  }
  // An empty reference counts as hidden. Only the entity's own switch is read, not whether its
  // parents are active.
  bool Shown(const Ref<Entity>& e) const { return e && e->ActiveSelf(); }

  MenuFixture f;
  AirplaneSelection* hangar = nullptr;
  AirplaneUnlockedFailedPanel* failed = nullptr;
};

TEST(Hangar, AFreshInstallOpensOnAircraftFiveAlreadyOwned) {
  Hangar h;
  h.f.menu->FreeFlightButton();
  ASSERT_NE(h.hangar->Shown(), nullptr);
  EXPECT_EQ(h.hangar->Shown()->AirplaneNumber, 5);
  EXPECT_EQ(h.hangar->AirplaneName->text, "Plane5");
  EXPECT_EQ(h.hangar->Shown()->isUnlocked, 1);
  EXPECT_TRUE(h.Shown(h.hangar->SelectButton));
  EXPECT_FALSE(h.Shown(h.hangar->UnlockButton));
  EXPECT_FALSE(h.Shown(h.hangar->TryThisButton));
  EXPECT_FALSE(h.Shown(h.hangar->LockImage));
  EXPECT_EQ(h.Models(), Strings{"Model5"});
  // 12 out of 10 is held at a full bar, while speed 5 out of 10 fills half.
  EXPECT_FLOAT_EQ(h.hangar->HandlingStatImage->FillAmount(), 1.0f) << "a rating above 10 fills its bar";
  EXPECT_FLOAT_EQ(h.hangar->SpeedStatImage->FillAmount(), 0.5f);
}

TEST(Hangar, ALockedAircraftShowsThePadlockAndTheBuyAndTryButtons) {
  Hangar h;
  h.hangar->SpawnAirplane();
  // The hangar opens on aircraft 5, the one that is owned, so one step forward reaches a locked
  // one.
  h.hangar->Next();
  EXPECT_EQ(h.hangar->Shown()->AirplaneNumber, 6);
  EXPECT_TRUE(h.Shown(h.hangar->LockImage));
  EXPECT_TRUE(h.Shown(h.hangar->UnlockButton));
  EXPECT_TRUE(h.Shown(h.hangar->TryThisButton));
  EXPECT_FALSE(h.Shown(h.hangar->SelectButton));
}

struct BuyCase {
  const char* name;
  int goldOverPrice;  // stored gold minus the price of aircraft 6 (3000)
  bool owned;
  int goldAfter;
};

class HangarBuying : public ::testing::TestWithParam<BuyCase> {};

TEST_P(HangarBuying, GoldDecides) {
  const BuyCase& c = GetParam();
  Hangar h;
  TopBar& bar = h.f.world.GetScene().CreateEntity("Bar").AddComponent<TopBar>();
  Entity& coins = h.f.world.GetScene().CreateEntity("Coins");
  coins.AddComponent<UiRect>();
  bar.CoinText = coins.AddComponent<Text>();
  // Stored before the first frame, so the top bar begins with this amount and has to follow the
  // purchase from there.
  GameConstants::SetGold(3000 + c.goldOverPrice);
  h.f.world.StepFrames(1);
  h.hangar->SpawnAirplane();
  h.hangar->Next();
  h.hangar->UnlockAirplane();
  // Unlocks are stored by index, so 5 is aircraft 6, while the selected aircraft checked below is
  // a number and still means Plane5.
  EXPECT_EQ(GameConstants::GetAirplaneUnlock(5), c.owned ? 1 : 0);
  EXPECT_EQ(GameConstants::GetGold(), c.goldAfter);
  EXPECT_EQ(GameConstants::GetAirPlaneSelected(), 5) << "buying does not select";
  EXPECT_EQ(h.Shown(h.hangar->CongratsPanel), c.owned);
  EXPECT_EQ(h.Shown(h.hangar->SelectButton), c.owned);
  EXPECT_EQ(h.Shown(h.hangar->UnlockButton), !c.owned);
  EXPECT_EQ(h.Shown(h.failed->Panel), !c.owned);
  EXPECT_EQ(h.Shown(h.failed->CoinSection), !c.owned);
  if (!c.owned) {
    // The panel names the price, not the gold in hand: the failing row owns 2999.
    EXPECT_EQ(h.failed->CoinText->text, "3000");
    EXPECT_EQ(h.failed->WarningText->text, "You dont have enough coins");
  }
  // The bar is given time to settle, so only its final text is compared and not the way it gets
  // there.
  h.f.world.StepRealSeconds(2.0);
  EXPECT_EQ(bar.CoinText->text, std::to_string(c.goldAfter)) << "the top bar ends on the stored gold";
}

// 3000 buys at exactly the price and leaves 0, 2999 changes nothing, and 3250 leaves 250. The
// names go into the test names, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HangarBuying,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 0, true, 0},
                                           BuyCase{"OneGoldShort", -1, false, 2999},
                                           BuyCase{"MoreThanEnough", 250, true, 250}),
                         [](const ::testing::TestParamInfo<BuyCase>& info) {
                           return std::string(info.param.name);
                         });

struct BrowseCase {
  int count;
  int start;
  bool next;
  int expected;
};

TEST(Hangar, BrowsingWrapsBothWays) {
  for (const BrowseCase& c :
       {BrowseCase{6, 5, true, 0}, BrowseCase{6, 0, false, 5}, BrowseCase{6, 2, true, 3},
        BrowseCase{6, 2, false, 1}, BrowseCase{1, 0, true, 0}, BrowseCase{1, 0, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.count << " aircraft from " << c.start
                                    << (c.next ? " next" : " previous"));
    Hangar h(c.count);
    // Cleared so that the hangar keeps the index set on the next line instead of choosing its own
    // opening aircraft.
    h.hangar->first = false;
    h.hangar->SelectedAirPlane = c.start;
    if (c.next) {
      h.hangar->Next();
    } else {
      h.hangar->Previous();
    }
    EXPECT_EQ(h.hangar->SelectedAirPlane, c.expected);
    // The replaced model needs a further frame to disappear. With a single aircraft, browsing
    // lands on the same index and must still leave exactly one model.
    h.f.world.StepFrames(3);
    EXPECT_EQ(h.Models(), Strings{"Model" + std::to_string(c.expected + 1)});
  }
}

TEST(Hangar, TheBrowseButtonsStayBlockedForOneFrame) {
  Hangar h;
  h.hangar->SpawnAirplane();
  h.f.world.StepFrames(2);
  // The opening has to be over first, or the block seen below could be left from it.
  ASSERT_TRUE(h.hangar->NextButton->interactable);
  // The press runs from a component's frame callback, so the state after that frame can be
  // observed: both buttons blocked and both models present. One more frame frees the buttons and
  // removes the old model.
  RunInFrame& press = h.f.world.GetScene().CreateEntity("Press").AddComponent<RunInFrame>();
  press.call = [&] { h.hangar->Next(); };
  h.f.world.StepFrames(1);
  EXPECT_FALSE(h.hangar->NextButton->interactable);
  EXPECT_FALSE(h.hangar->PreviousButton->interactable);
  EXPECT_EQ(h.Models(), (Strings{"Model5", "Model6"})) << "the old model goes a frame later";
  h.f.world.StepFrames(1);
  EXPECT_TRUE(h.hangar->NextButton->interactable);
  EXPECT_TRUE(h.hangar->PreviousButton->interactable);
  EXPECT_EQ(h.Models(), Strings{"Model6"});
}

// The index goes from 4 to 5 and wraps to 0 with no frame between the two steps. The models of
// aircraft 5 and 6 must both be gone in the end, not just the last one replaced.
TEST(Hangar, TwoChangesInOneFrameLeaveOneModel) {
  Hangar h;
  h.hangar->SpawnAirplane();
  h.hangar->Next();
  h.hangar->Next();
  h.f.world.StepFrames(3);
  EXPECT_EQ(h.Models(), Strings{"Model1"});
}

TEST(Hangar, AnUnlockSurvivesAMenuReload) {
  Hangar first;
  GameConstants::SetGold(3000);
  first.hangar->SpawnAirplane();
  first.hangar->Next();
  first.hangar->UnlockAirplane();
  // The store is reopened and the old panel destroyed before the new hangar exists, so the unlock
  // can reach it only through what was saved. From here on first.hangar no longer points at a live
  // component.
  first.f.world.ReopenStore();
  first.f.world.GetRuntime().Destroy(*first.f.Panel("Hangar"));
  first.f.world.StepFrames(1);
  // A new hangar on the reopened store, as the next menu visit builds it.
  Entity& panel = first.f.world.GetScene().CreateEntity("NextVisit");
  AirplaneSelection& next = panel.AddComponent<AirplaneSelection>();
  // A new fleet carries no unlock of its own. None of the buttons or bars is wired on this panel,
  // so SpawnAirplane has to manage with empty references.
  next.AiplanesList = Fleet(6);
  next.first = false;
  next.SelectedAirPlane = 5;
  next.SpawnAirplane();
  EXPECT_EQ(next.AiplanesList[5].isUnlocked, 1);
}

TEST(Hangar, SelectStoresTheAircraftAndStartsTheFlight) {
  Hangar h;
  h.f.menu->FreeFlightButton();
  h.hangar->Previous();
  // Drops what opening the hangar and browsing logged, leaving only the calls made by Select.
  h.f.ads->Take();
  h.hangar->Select();
  EXPECT_EQ(GameConstants::GetAirPlaneSelected(), 4);
  EXPECT_EQ(h.f.Stack().back(), "Loading");
  // The order matters here: the interstitial is requested before the rectangle banner is hidden.
  EXPECT_EQ(h.f.ads->Take(), (Strings{"interstitial", "hide rect"}));
}

TEST(Hangar, APaidTryFliesALockedAircraftWithoutAnInterstitial) {
  Hangar h;
  h.f.menu->FreeFlightButton();
  h.hangar->Next();
  h.f.ads->Take();
  h.hangar->TryThisOnce();
  EXPECT_EQ(h.f.ads->Take(), Strings{"rewarded 3"});
  EXPECT_EQ(GameConstants::GetAirPlaneSelected(), 5) << "nothing happens until the ad pays";
  // Set by hand because no ad really plays. With it, Select accepts aircraft 6 though it is
  // locked, and skips the interstitial that an ordinary selection shows.
  h.hangar->trythis = true;  // what the ad reward does
  h.hangar->Select();
  EXPECT_EQ(GameConstants::GetAirPlaneSelected(), 6);
  EXPECT_EQ(GameConstants::GetAirplaneUnlock(5), 0) << "a try does not buy";
  EXPECT_EQ(h.f.ads->Take(), Strings{"hide rect"});
}

TEST(Hangar, BackRemovesTheModelAndGoesBack) {
  Hangar h;
  h.f.menu->FreeFlightButton();
  h.hangar->BackButtonPress();
  // Gives the removal time to take effect, as a model can outlast the call by a frame.
  h.f.world.StepFrames(3);
  EXPECT_TRUE(h.Models().empty());
  EXPECT_EQ(h.f.Stack(), Strings{"Main"});
}

}  // namespace
}  // namespace sky
