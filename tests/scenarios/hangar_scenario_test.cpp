// The hangar as a player meets it on the real menu scene, by taps: the owned and selected aircraft
// marked, a price only on what is for sale, and a buy the player cannot pay for.

#include <gtest/gtest.h>

#include "gameplay_world.h"
#include "menu/airplane_selection.h"
#include "platform/ui/text.h"

namespace sky {
namespace {

using test::GameplayWorld;

struct Hangar {
  GameplayWorld& w;
  std::string Text(const std::string& path) {
    return w.Find("PlaneSelectionPanel/" + path)->GetComponent<sky::Text>()->text;
  }
  bool Shown(const std::string& path) { return w.Find("PlaneSelectionPanel/" + path)->ActiveInTree(); }
  std::string Status() { return Text("InfoCard/Status"); }
  std::string Name() { return Text("InfoCard/AirplaneName"); }
  void Tap(const std::string& path) {
    w.Press("PlaneSelectionPanel/" + path);
    w.Frames(2);  // browsing waits a frame for the old model to go
  }
};

TEST(HangarScenario, OwnedAndSelectedAreMarkedAndAnUnaffordableBuySaysWhatIsMissing) {
  GameplayWorld w;
  w.Store().SetInt("Gold", 1000);
  w.GetRuntime().Scenes().LoadNow("MainMenu");
  w.Frames(3);
  w.Press("MainmenuPanel/FreeFlightButton");
  w.Frames(2);
  Hangar h{w};
  ASSERT_EQ(h.Name(), "Breeze");
  EXPECT_EQ(h.Status(), "SELECTED");
  EXPECT_FALSE(h.Shown("InfoCard/Price")) << "no price on an aircraft the player owns";
  EXPECT_TRUE(h.Shown("SelectButton"));

  h.Tap("NextButton");
  h.Tap("NextButton");
  ASSERT_EQ(h.Name(), "Corkscrew");  // 1500 gold
  EXPECT_EQ(h.Status(), "");
  EXPECT_TRUE(h.Shown("InfoCard/Price"));
  EXPECT_TRUE(h.Shown("LockImage"));
  EXPECT_EQ(h.Text("UnlockButton/Label"), "Need 500 more gold");
  Button& buy = *w.Find("PlaneSelectionPanel/UnlockButton")->GetComponent<Button>();
  EXPECT_EQ(buy.normalColor, buy.disabledColor) << "greyed";

  h.Tap("UnlockButton");
  EXPECT_TRUE(h.Shown("UnlockFailedPanel")) << "a press says why nothing was bought";
  EXPECT_EQ(w.Store().GetInt("Gold", 0), 1000);
  EXPECT_EQ(w.Store().GetInt("AirplaneUnlock0", 0), 0);
  h.Tap("UnlockFailedPanel/Dialog/OkButton");

  // With enough gold the same aircraft is for sale, and bought it is marked as owned.
  w.Store().SetInt("Gold", 1500);
  h.Tap("PreviousButton");
  h.Tap("NextButton");
  EXPECT_EQ(h.Text("UnlockButton/Label"), "BUY");
  EXPECT_EQ(buy.normalColor, glm::vec4(1.0f));
  h.Tap("UnlockButton");
  EXPECT_EQ(w.Store().GetInt("Gold", -1), 0);
  EXPECT_EQ(h.Status(), "OWNED");
  EXPECT_FALSE(h.Shown("InfoCard/Price"));
}

}  // namespace
}  // namespace sky
