// The HUD's screenshot views show what they are named for.
#include "content/hud_showcase.h"
#include "gameplay_world.h"

namespace sky::test {
namespace {

// A path that finds no entity counts as not shown, so a `hides` entry holds whether the entity is
// absent, inactive or under an inactive parent.
bool Shown(GameplayWorld& w, const std::string& path) {
  Entity* e = w.Find(path);
  return e && e->ActiveInTree();
}

TEST(HudShowcaseScenarioTest, EachViewShowsWhatItIsNamedFor) {
  struct View {
    const char* scene;
    const char* shows;
    const char* hides;
  };
  for (const View& view :
       {View{hud_showcase_names::kMarker, "HUD/Controls/Guidance/Marker", "HUD/Controls/Guidance/Arrow"},
        View{hud_showcase_names::kArrow, "HUD/Controls/Guidance/Arrow", "HUD/Controls/Guidance/Marker"},
        View{hud_showcase_names::kEdge, "HUD/Controls/Cue", "ResultPanel"},
        View{hud_showcase_names::kLost, "ResultPanel/Background/LoseButtons",
             "ResultPanel/Background/WinButtons"}}) {
    SCOPED_TRACE(view.scene);
    // A new world for each view reseeds the game's random numbers, so no view depends on those
    // before it.
    GameplayWorld w;
    w.GetRuntime().Scenes().LoadNow(view.scene);
    // Held as a string so that == below compares the text of the names, not two char pointers.
    const std::string name = view.scene;
    w.RealSeconds(name == hud_showcase_names::kLost ? 14.0 : name == hud_showcase_names::kEdge ? 10.0 : 2.5);
    EXPECT_TRUE(Shown(w, view.shows));
    EXPECT_FALSE(Shown(w, view.hides));
  }
}

}  // namespace
}  // namespace sky::test
