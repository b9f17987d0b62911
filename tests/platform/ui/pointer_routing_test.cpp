/*
 * Checks which widget gets a click when several lie under the finger, and what turns a press into
 * a click. Buttons count their clicks, and the tests feed presses, moves and releases in window
 * pixels into a UiTestWorld. A frame lays the widgets out, the press picks a target by layer and
 * sibling order, and the release or a drag decides whether that target is clicked. Each finger is
 * followed under its own id.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_layer.h"
#include "support/ui/ui_test_world.h"

namespace sky {
namespace {

constexpr glm::vec2 kCentre{960, 540};

// Two buttons stacked at the centre of the window: "Below" on a canvas at sort order 0 and
// "Above" on a canvas at sort order 5; each arrangement changes one thing about the upper one.
TEST(PointerRouting, ClicksGoToTheTopmostWidgetThatReceivesThem) {
  struct Case {
    const char* name;
    std::function<void(Entity& upperCanvas, Button& upper)> arrange;
    // Both counts at 0 mean that the upper layer stopped the click without acting on it; 1 and 0
    // mean that it went through.
    int expectedBelow;
    int expectedAbove;
  };
  const std::vector<Case> cases = {
      {"the topmost receiver wins", [](Entity&, Button&) {}, 0, 1},
      {"a covered panel receives nothing and blocks nothing",
       [](Entity& canvas, Button&) { SetPanelShown(*canvas.GetComponent<UiLayer>(), false); }, 1, 0},
      {"a layer without an enabled receiver is drawn but not hit",
       [](Entity& canvas, Button&) { canvas.GetComponent<PointerReceiver>()->SetEnabled(false); }, 1, 0},
      {"a non-interactable button ignores the click and still stops it",
       [](Entity&, Button& upper) { upper.interactable = false; }, 0, 0},
      {"a non-interactable group does the same",
       [](Entity& canvas, Button&) { canvas.AddComponent<UiGroup>().interactable = false; }, 0, 0},
      {"a fully transparent non-blocking group lets clicks through",
       [](Entity& canvas, Button&) {
         // Transparency alone does not open the way: with alpha 0 and blocksPointer left on, the
         // next case expects the upper button to be clicked.
         auto& group = canvas.AddComponent<UiGroup>();
         group.alpha = 0.0f;
         group.blocksPointer = false;
       },
       1, 0},
      {"a fully transparent group that blocks still takes the click",
       [](Entity& canvas, Button&) { canvas.AddComponent<UiGroup>().alpha = 0.0f; }, 0, 1},
      {"an inactive upper button is not there",
       [](Entity&, Button& upper) { upper.GetEntity().SetActive(false); }, 1, 0},
      {"the lower sort order is drawn below even when created later",
       [](Entity& canvas, Button&) { canvas.GetComponent<UiLayer>()->sortOrder = -1; }, 1, 0},
  };
  for (const Case& c : cases) {
    test::UiTestWorld world;
    int below = 0;
    int above = 0;
    Entity& lowerCanvas = world.Canvas("Lower", 0);
    world.ButtonAt(lowerCanvas, "Below", {0, 0}, {200, 100}, &below);
    Entity& upperCanvas = world.Canvas("Upper", 5);
    Button& upper = world.ButtonAt(upperCanvas, "Above", {0, 0}, {200, 100}, &above);
    world.Frame();
    // Applied to an interface already laid out, so the frame after it has to pick up the change
    // before the tap.
    c.arrange(upperCanvas, upper);
    world.Frame();
    world.Tap(kCentre);
    EXPECT_EQ(below, c.expectedBelow) << c.name;
    EXPECT_EQ(above, c.expectedAbove) << c.name;
  }
}

TEST(PointerRouting, WithinOneLayerLaterSiblingsAndChildrenAreOnTop) {
  test::UiTestWorld world;
  Entity& canvas = world.Canvas("Canvas");
  int first = 0, second = 0, child = 0;
  // In window pixels First spans x 860..1060, Second 960..1160 and Child 885..935, y 515..565. The
  // taps at (1010, 540), (910, 540) and (880, 460) therefore hit one expected button each, and the
  // counts of 1 also show that a click on the child is not counted for its parent.
  Button& firstButton = world.ButtonAt(canvas, "First", {0, 0}, {200, 200}, &first);
  world.ButtonAt(canvas, "Second", {100, 0}, {200, 200}, &second);
  world.ButtonAt(firstButton.GetEntity(), "Child", {-50, 0}, {50, 50}, &child);
  world.Frame();
  world.Tap({960 + 50, 540});       // where First and Second overlap
  world.Tap({960 - 50, 540});       // First's child, outside Second
  world.Tap({960 - 80, 540 - 80});  // First only
  EXPECT_EQ(second, 1);
  EXPECT_EQ(child, 1);
  EXPECT_EQ(first, 1);
}

TEST(PointerRouting, AClickNeedsTheReleaseOverTheSameButtonAndNoDrag) {
  test::UiTestWorld world;
  Entity& canvas = world.Canvas("Canvas");
  int clicks = 0;
  Button& button = world.ButtonAt(canvas, "Button", {0, 0}, {300, 100}, &clicks);
  world.Frame();

  world.Press(kCentre);
  EXPECT_TRUE(button.IsPressed());
  // The button spans y 490..590, so y 740 is well outside.
  world.Release(kCentre + glm::vec2(0, 200));
  EXPECT_EQ(clicks, 0) << "released outside";
  EXPECT_FALSE(button.IsPressed());

  world.Drag(kCentre, kCentre + glm::vec2(60, 0));
  EXPECT_EQ(clicks, 1) << "a button takes no drag, so moving on it still clicks";

  int backdrop = 0;
  Entity& list = world.Widget(canvas, "List", {0, -300}, {600, 200});
  list.AddComponent<UiImage>();
  auto& drag = list.AddComponent<PointerEvents>();
  // Counts drag events, not drags; their number depends on how the moves are delivered, so the
  // check below only asks for more than 0.
  drag.onDrag.push_back([&](const PointerEventData&) { ++backdrop; });
  int inList = 0;
  Button& listButton = world.ButtonAt(list, "Item", {0, 0}, {200, 80}, &inList);
  world.Frame();
  // y counts upwards in the canvas, so the list's centre lies 540 - 300 = 240 above the bottom
  // edge; Screen turns that point into window pixels.
  const glm::vec2 item = world.Screen({960, 240});
  world.Press(item);
  EXPECT_TRUE(listButton.IsPressed());
  world.MoveTo(item + glm::vec2(40, 0));
  EXPECT_FALSE(listButton.IsPressed()) << "the list's drag releases the button";
  world.Release(item + glm::vec2(40, 0));
  EXPECT_EQ(inList, 0) << "a drag taken by the list is not a click";
  EXPECT_GT(backdrop, 0);
}

TEST(PointerRouting, EachFingerKeepsItsOwnPress) {
  test::UiTestWorld world;
  Entity& canvas = world.Canvas("Canvas");
  int left = 0, right = 0;
  Button& leftButton = world.ButtonAt(canvas, "Left", {-400, 0}, {200, 200}, &left);
  Button& rightButton = world.ButtonAt(canvas, "Right", {400, 0}, {200, 200}, &right);
  world.Frame();
  world.Press({560, 540}, 1);
  world.Press({1360, 540}, 2);
  EXPECT_TRUE(leftButton.IsPressed());
  EXPECT_TRUE(rightButton.IsPressed());
  // Lifting the second finger clicks only its own button; the first press must outlive it.
  world.Release({1360, 540}, 2);
  EXPECT_EQ(right, 1);
  EXPECT_TRUE(leftButton.IsPressed());
  world.Release({560, 540}, 1);
  EXPECT_EQ(left, 1);
}

TEST(PointerRouting, AClickThatHidesItsPanelDoesNotFallThroughToWhatLiesBeneath) {
  test::UiTestWorld world;
  int beneath = 0;
  Entity& lower = world.Canvas("Lower", 0);
  world.ButtonAt(lower, "Beneath", {0, 0}, {200, 100}, &beneath);
  Entity& upper = world.Canvas("Upper", 1);
  Button& close = world.ButtonAt(upper, "Close", {0, 0}, {200, 100});
  // Hides the panel from inside the click, while the tap is still being handled.
  close.AddListener([&] { SetPanelShown(*upper.GetComponent<UiLayer>(), false); });
  world.Frame();
  world.Tap(kCentre);
  EXPECT_FALSE(upper.GetComponent<UiLayer>()->Enabled());
  EXPECT_EQ(beneath, 0);
  // The panel is hidden by now, so the same point belongs to the lower button.
  world.Tap(kCentre);
  EXPECT_EQ(beneath, 1);
}

}  // namespace
}  // namespace sky
