// The flight HUD and the main menu laid out for windows of every shape a player may have: each
// drawn button lies wholly inside the window, no two drawn buttons of one screen overlap, the
// read-outs beside the buttons keep clear of them, and what is drawn over the screen for a while
// (the bottom ad banner, the achievement toast) hides no button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ad_service_builder.h"
#include "content/ad_settings.h"
#include "gameplay_world.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_system.h"
#include "support/daily_reward_claimed.h"

namespace sky::test {
namespace {

struct Shape {
  const char* name;
  int width;
  int height;
};
const std::vector<Shape> kShapes = {
    {"4:3", 1440, 1080}, {"16:9", 1920, 1080}, {"21:9", 2520, 1080}, {"portrait", 720, 1280}};

// The canvas an entity is drawn on, or null when it is hidden, covered or under a shut layer.
const UiLayer* DrawnOn(const Entity& entity) {
  if (!entity.ActiveInTree()) return nullptr;
  const UiLayer* canvas = nullptr;
  for (const Entity* e = &entity; e; e = e->Parent()) {
    if (const auto* layer = e->GetComponent<UiLayer>()) {
      if (!layer->Enabled()) return nullptr;
      canvas = layer;
    }
    if (const auto* group = e->GetComponent<UiGroup>(); group && group->alpha <= 0.0f) return nullptr;
  }
  return canvas;
}

bool Overlap(const UiBox& a, const UiBox& b) {
  const float slack = 0.5f;  // touching edges are fine
  return a.min.x < b.max.x - slack && b.min.x < a.max.x - slack && a.min.y < b.max.y - slack &&
         b.min.y < a.max.y - slack;
}

std::string Path(const Entity& entity) {
  std::string path = entity.Name();
  for (const Entity* e = entity.Parent(); e; e = e->Parent()) path = e->Name() + "/" + path;
  return path;
}

// Something shown over the screens for a while: `show` is made visible, `box` is what it covers.
struct Overlay {
  Entity* show;
  Entity* box;
};

// Lays the active scene out for the shape and checks its drawn buttons, the named boxes and the
// overlays, which may lie on any layer above the buttons but must cover none of them.
void ExpectClearLayout(GameplayWorld& w, const Shape& shape, const std::vector<std::string>& boxes,
                       const std::vector<Overlay>& overlays = {}) {
  SCOPED_TRACE(shape.name);
  w.GetRuntime().Settings().SetResolution(shape.width, shape.height, false);
  w.GetRuntime().Service<UiSystem>()->ForceLayout();
  const UiBox window{{0.0f, 0.0f}, {float(shape.width), float(shape.height)}};
  for (const Overlay& overlay : overlays) {
    ASSERT_TRUE(overlay.show && overlay.box);
    overlay.show->SetActive(true);
  }
  w.GetRuntime().Service<UiSystem>()->ForceLayout();
  struct Drawn {
    std::string path;
    const UiLayer* canvas;
    UiBox box;
  };
  std::vector<Drawn> drawn;
  for (Button* button : w.GetRuntime().FindAll<Button>()) {
    const UiLayer* canvas = DrawnOn(button->GetEntity());
    const auto* rect = button->GetEntity().GetComponent<UiRect>();
    if (!canvas || !rect || !rect->HasLayout()) continue;
    drawn.push_back({Path(button->GetEntity()), canvas, rect->ScreenBounds()});
  }
  ASSERT_FALSE(drawn.empty()) << "no button on screen";
  for (const std::string& name : boxes) {
    Entity* entity = w.Find(name);
    ASSERT_NE(entity, nullptr) << name;
    ASSERT_NE(DrawnOn(*entity), nullptr) << name << " is not on screen";
    drawn.push_back({name, DrawnOn(*entity), entity->GetComponent<UiRect>()->ScreenBounds()});
  }
  const std::size_t buttons = drawn.size() - boxes.size();
  for (const Overlay& overlay : overlays) {
    const std::string name = Path(*overlay.box);
    ASSERT_NE(DrawnOn(*overlay.box), nullptr) << name << " is not on screen";
    const UiBox box = overlay.box->GetComponent<UiRect>()->ScreenBounds();
    EXPECT_TRUE(box.min.x >= -0.5f && box.min.y >= -0.5f && box.max.x <= window.max.x + 0.5f &&
                box.max.y <= window.max.y + 0.5f)
        << name << " is cut off";
    for (std::size_t i = 0; i < buttons; ++i) {
      EXPECT_FALSE(Overlap(box, drawn[i].box)) << name << " covers " << drawn[i].path;
    }
  }
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const UiBox& box = drawn[i].box;
    EXPECT_TRUE(box.min.x >= window.min.x - 0.5f && box.min.y >= window.min.y - 0.5f &&
                box.max.x <= window.max.x + 0.5f && box.max.y <= window.max.y + 0.5f)
        << drawn[i].path << " is cut off: (" << box.min.x << ", " << box.min.y << ")-(" << box.max.x << ", "
        << box.max.y << ")";
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      if (drawn[i].canvas != drawn[j].canvas) continue;  // a dialog may cover the screen below it
      if (drawn[i].path.starts_with(drawn[j].path + "/") || drawn[j].path.starts_with(drawn[i].path + "/"))
        continue;
      EXPECT_FALSE(Overlap(drawn[i].box, drawn[j].box)) << drawn[i].path << " overlaps " << drawn[j].path;
    }
  }
}

TEST(WindowShapes, TheFlightHudKeepsEveryButtonWholeAndApartAndClearOfTheReadouts) {
  GameplayWorld w;
  w.Fly(0, 1);
  w.ContinueObjective();
  w.RealSeconds(1.0);
  for (const Shape& shape : kShapes) ExpectClearLayout(w, shape, {"HUD/Controls/Readouts"});
}

TEST(WindowShapes, TheMainMenuKeepsTheGoldAndGemsClearOfTheProfileCardAndItsButtonsClearOfBannerAndToast) {
  GameplayWorld w;
  test::MarkDailyRewardClaimedToday(w.Store());  // no reward panel pops up over the title
  w.GetRuntime().Scenes().LoadNow("MainMenu");
  w.Frames(3);
  // The ad service lives in the start-up scene; its banner draws over whichever scene is up.
  Entity& ads = BuildAdService(w.ActiveScene(), AdSettings{}, false);
  Entity* banner = ads.FindChild("AdBanners/BottomBanner");
  const std::vector<Overlay> overlays = {
      {banner, banner},
      {w.Find("AchievementToast"), w.Find("AchievementToast/Card")},
  };
  for (const Shape& shape : kShapes) {
    ExpectClearLayout(w, shape, {"MainmenuPanel/TopBar/Gold", "MainmenuPanel/TopBar/Diamonds"}, overlays);
  }
  // The mode cards come right under the top bar, where the toast shows: the layout alone is
  // checked, so the panel is swapped in without the menu's way there (its fake loading and ad).
  w.Find("MainmenuPanel")->SetActive(false);
  w.Find("ModeSelectionPanel")->SetActive(true);
  for (const Shape& shape : kShapes) ExpectClearLayout(w, shape, {}, overlays);
}

}  // namespace
}  // namespace sky::test
