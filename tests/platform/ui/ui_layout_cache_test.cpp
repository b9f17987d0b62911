// The kept layout: after any kind of change the interface shows and hits exactly what a layout
// from scratch gives, and a still interface is not laid out again.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/ui/layout_group.h"
#include "support/ui/ui_test_world.h"

namespace sky {
namespace {

// A canvas with a group holding a button, and a row of two widgets.
struct Panel {
  // The group is centred at window x 560 and the row at x 1360, so a cell moved from one parent to
  // the other changes place clearly. The group's button is placed by its own anchors, the row's
  // cells by a layout group.
  explicit Panel(test::UiTestWorld& world) {
    canvas = &world.Canvas("Canvas");
    group = &world.Widget(*canvas, "Group", {-400, 0}, {600, 400});
    groupSettings = &group->AddComponent<UiGroup>();
    button = &world.ButtonAt(*group, "Button", {0, 0}, {200, 100});
    row = &world.Widget(*canvas, "Row", {400, 0}, {600, 200});
    layout = &row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 10.0f;
    for (const char* name : {"A", "B"}) {
      Entity& cell = world.Widget(*row, name, {0, 0}, {100, 100});
      cell.AddComponent<UiImage>();
      cells.push_back(&cell);
    }
    // Held as Refs because one case destroys a cell. The order gives the rectangle numbers in
    // failure messages: 0 group, 1 button, 2 row, 3 and 4 the cells.
    for (Entity* e : {group, &button->GetEntity(), row, cells[0], cells[1]}) watched.push_back(e);
  }
  Entity* canvas = nullptr;
  Entity* group = nullptr;
  UiGroup* groupSettings = nullptr;
  Button* button = nullptr;
  Entity* row = nullptr;
  HorizontalLayoutGroup* layout = nullptr;
  // Plain pointers: after the case that destroys A, cells[0] must no longer be followed.
  std::vector<Entity*> cells;
  std::vector<Ref<Entity>> watched;  // the rectangles compared, read only while they exist
};

// What the player sees and hits: every rectangle's window box, each node's opacity, and the widget
// under a grid of points.
struct Picture {
  std::vector<UiBox> boxes;
  std::vector<float> alphas;
  std::vector<std::string> hits;  // names
};

Picture Take(test::UiTestWorld& world, const Panel& panel) {
  Picture picture;
  for (const Ref<Entity>& e : panel.watched) {
    if (e) picture.boxes.push_back(e->GetComponent<UiRect>()->ScreenBounds());
  }
  for (const UiNode& node : world.Ui().Tree().Nodes()) picture.alphas.push_back(node.alpha);
  // 48 x 27 = 1296 points, 40 px apart. The grid keeps its size when the window shrinks, which
  // does not matter as both pictures use the same one.
  for (float x = 0; x < 1920; x += 40)
    for (float y = 0; y < 1080; y += 40) {
      // A point with no widget under it is recorded as an empty name, so gaps are compared too.
      const Entity* hit = world.Ui().Tree().HitTest({x, y});
      picture.hits.push_back(hit ? hit->Name() : "");
    }
  return picture;
}

void ExpectSame(const Picture& kept, const Picture& fresh, const std::string& what) {
  // Stops here on a difference, since the loop indexes both lists with the same i.
  ASSERT_EQ(kept.boxes.size(), fresh.boxes.size()) << what;
  for (std::size_t i = 0; i < kept.boxes.size(); ++i) {
    // Compared exactly: the kept layout has to give the very same floats as a fresh one, not
    // merely close ones.
    EXPECT_EQ(kept.boxes[i].min, fresh.boxes[i].min) << what << ", rectangle " << i;
    EXPECT_EQ(kept.boxes[i].max, fresh.boxes[i].max) << what << ", rectangle " << i;
  }
  EXPECT_EQ(kept.alphas, fresh.alphas) << what;
  EXPECT_EQ(kept.hits, fresh.hits) << what;
}

TEST(UiLayoutCache, AfterEveryKindOfChangeTheKeptLayoutMatchesAFreshOne) {
  struct Case {
    const char* name;
    std::function<void(test::UiTestWorld&, Panel&)> change;
  };
  const std::vector<Case> cases = {
      {"moved",
       [](auto&, Panel& p) {
         p.button->GetEntity().GetComponent<UiRect>()->anchoredPosition = {50, -80};
       }},
      {"resized",
       [](auto&, Panel& p) {
         p.group->GetComponent<UiRect>()->sizeDelta = {300, 200};
       }},
      {"pivot",
       [](auto&, Panel& p) {
         // With position and size untouched, the box still moves by half its size: from x
         // 260..860, y 340..740 to x 560..1160, y 540..940, and the button goes with it.
         p.group->GetComponent<UiRect>()->pivot = {0.0f, 1.0f};
       }},
      {"anchors", [](auto&, Panel& p) { p.row->GetComponent<UiRect>()->Stretch(100, 100, 100, 700); }},
      {"scaled",
       [](auto&, Panel& p) {
         // Scale and rotation sit in the entity's transform, not in its UiRect, so changes there
         // have to be noticed as well.
         p.group->GetTransform().localScale = {2.0f, 0.5f, 1.0f};
       }},
      {"rotated",
       [](auto&, Panel& p) {
         p.group->GetTransform().localRotation = glm::angleAxis(0.5f, glm::vec3(0, 0, 1));
       }},
      {"hidden", [](auto&, Panel& p) { p.button->GetEntity().SetActive(false); }},
      {"graphic off", [](auto&, Panel& p) { p.cells[1]->GetComponent<UiImage>()->SetEnabled(false); }},
      {"not a pointer target",
       [](auto&, Panel& p) { p.cells[0]->GetComponent<UiImage>()->raycastTarget = false; }},
      {"faded", [](auto&, Panel& p) { p.groupSettings->alpha = 0.25f; }},
      {"transparent to the pointer", [](auto&, Panel& p) { p.groupSettings->blocksPointer = false; }},
      {"row spacing", [](auto&, Panel& p) { p.layout->spacing = 120.0f; }},
      {"row reversed", [](auto&, Panel& p) { p.layout->reverse = true; }},
      {"cell resized",
       [](auto&, Panel& p) {
         // Only A is written, yet the row arranges its cells together, so B may have to move as
         // well.
         p.cells[0]->GetComponent<UiRect>()->sizeDelta = {250, 50};
       }},
      {"cell added",
       [](test::UiTestWorld& w, Panel& p) {
         // C is not in watched; it shows in the opacities and the hits.
         w.Widget(*p.row, "C", {0, 0}, {80, 80}).AddComponent<UiImage>();
       }},
      {"cell destroyed", [](test::UiTestWorld& w, Panel& p) { w.GetRuntime().Destroy(*p.cells[0]); }},
      {"moved to the other parent", [](auto&, Panel& p) { p.cells[1]->SetParent(p.group, false); }},
      {"window",
       [](test::UiTestWorld& w, Panel&) {
         w.SetWindow({1280, 720});
       }},
  };
  for (const Case& c : cases) {
    test::UiTestWorld world;
    Panel panel(world);
    // Lets the first layouts settle, so that the change meets a kept layout.
    world.Frame(3);
    c.change(world, panel);
    world.Frame(1);
    // Taken one frame after the change, and before ForceLayout replaces the kept layout with the
    // fresh one it is compared with.
    const Picture kept = Take(world, panel);
    world.Ui().ForceLayout();
    ExpectSame(kept, Take(world, panel), c.name);
  }
}

// The kept words are updated in place each frame: a change undone on the next frame, two at once,
// or one right after a whole pass must still lay out again.
TEST(UiLayoutCache, ChangesUndoneOrCombinedOverFramesStillLayOut) {
  using Step = std::function<void(test::UiTestWorld&, Panel&)>;
  // Steps capture this by reference, so it has to be declared before cases and outlive them.
  const auto buttonRect = [](Panel& p) { return p.button->GetEntity().GetComponent<UiRect>(); };
  struct Case {
    const char* name;
    std::vector<Step> steps;  // a frame after each
  };
  const std::vector<Case> cases = {
      {"moved and moved back",
       {[&](auto&, Panel& p) {
          // The next step restores {0, 0}, the value of two frames ago; a comparison with anything
          // older than the last frame would miss it.
          buttonRect(p)->anchoredPosition = {50, -80};
        },
        [&](auto&, Panel& p) {
          buttonRect(p)->anchoredPosition = {0, 0};
        }}},
      {"turned and turned back",
       {[](auto&, Panel& p) {
          p.group->GetTransform().localRotation = glm::angleAxis(0.5f, glm::vec3(0, 0, 1));
        },
        [](auto&, Panel& p) { p.group->GetTransform().localRotation = glm::quat(1, 0, 0, 0); }}},
      {"two at once, then the second again",
       {[&](auto&, Panel& p) {
          buttonRect(p)->anchoredPosition = {40, 40};
          p.cells[1]->GetComponent<UiRect>()->sizeDelta = {60, 160};
        },
        [](auto&, Panel& p) {
          p.cells[1]->GetComponent<UiRect>()->sizeDelta = {100, 100};
        }}},
      {"canvas re-sorted, then a widget moved",
       {[](auto&, Panel& p) { p.canvas->GetComponent<UiLayer>()->sortOrder = 3; },
        [&](auto&, Panel& p) {
          buttonRect(p)->anchoredPosition = {-30, 90};
        }}},
      {"pointer target off and on again",
       {[](auto&, Panel& p) { p.cells[0]->GetComponent<UiImage>()->raycastTarget = false; },
        [](auto&, Panel& p) { p.cells[0]->GetComponent<UiImage>()->raycastTarget = true; }}},
      {"a row re-spaced, then back",
       {[](auto&, Panel& p) { p.layout->spacing = 120.0f; },
        [](auto&, Panel& p) { p.layout->spacing = 10.0f; }}},
      {"a group moved, then a widget in it",
       {[](auto&, Panel& p) {
          p.group->GetComponent<UiRect>()->anchoredPosition = {-300, 50};
        },
        [&](auto&, Panel& p) {
          // Measured from the group's new place: -300 + 20 = -280 and 50 + 30 = 80 from the
          // centre, which is window (680, 460).
          buttonRect(p)->anchoredPosition = {20, 30};
        }}},
      {"a group faded and moved, then a widget in it moved",
       {[](auto&, Panel& p) {
          p.groupSettings->alpha = 0.5f;
          p.group->GetComponent<UiRect>()->sizeDelta = {500, 300};
        },
        [&](auto&, Panel& p) {
          buttonRect(p)->anchoredPosition = {-20, 10};
        }}},
      {"hidden, then moved while hidden, then shown",
       {[](auto&, Panel& p) { p.button->GetEntity().SetActive(false); },
        [&](auto&, Panel& p) {
          // Written while the button is hidden, so showing it must use this position and not the
          // one it had when it went.
          buttonRect(p)->anchoredPosition = {70, 20};
        },
        [](auto&, Panel& p) { p.button->GetEntity().SetActive(true); }}},
  };
  for (const Case& c : cases) {
    test::UiTestWorld world;
    Panel panel(world);
    world.Frame(3);
    for (const Step& step : c.steps) {
      step(world, panel);
      // A frame after each step lets the kept layout take in one change before the next arrives;
      // only the end result is compared.
      world.Frame(1);
    }
    const Picture kept = Take(world, panel);
    world.Ui().ForceLayout();
    ExpectSame(kept, Take(world, panel), c.name);
  }
}

TEST(UiLayoutCache, AStillInterfaceIsNotLaidOutAgainAndAMovingOneIsEveryFrame) {
  test::UiTestWorld world;
  Panel panel(world);
  world.Frame(3);
  const auto settled = world.Ui().Tree().Builds();
  world.Frame(10);
  EXPECT_EQ(world.Ui().Tree().Builds(), settled);

  UiRect& rect = *panel.button->GetEntity().GetComponent<UiRect>();
  for (int i = 1; i <= 5; ++i) {
    rect.anchoredPosition.x = 10.0f * i;  // a tween's write
    world.Frame(1);
    // One frame is enough for the written position to be laid out, so a moving widget does not
    // trail a frame behind.
    EXPECT_EQ(rect.LaidOutAnchoredPosition().x, 10.0f * i) << "frame " << i;
  }

  // Positions that round the laid-out size by an ulp (a HUD marker following a target) still
  // settle at once: the next still frame lays nothing out.
  for (float x : {0.1f, 333.33f, -123.456f, 77.7f}) {
    rect.anchoredPosition = {x, x * 0.37f};
    world.Frame(1);
    // Read after the frame that takes in the move, so that only layouts in the two still frames
    // would raise the count.
    const auto moved = world.Ui().Tree().Builds();
    world.Frame(2);
    EXPECT_EQ(world.Ui().Tree().Builds(), moved) << "at " << x;
  }
}

}  // namespace
}  // namespace sky
