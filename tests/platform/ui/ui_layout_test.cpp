/*
 * Checks where UI rectangles land in window pixels once anchors, pivots, canvas scaling, parent
 * transforms and layout groups have been applied. Each test builds a canvas in a UiTestWorld, sets
 * up widgets under it, steps world.Frame() and only then reads ScreenBounds(), so a change made
 * after one frame needs another before it is measured. Anchors, pivots and anchored positions
 * count y upwards, while the expected boxes count y downwards from the window's top-left corner,
 * so a positive y offset makes the expected y smaller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/layout_group.h"
#include "support/ui/ui_test_world.h"

namespace sky {
namespace {

// Each edge is compared on its own, so a failure names the side that moved as well as the case.
// The tolerance is in window pixels and absorbs float rounding from the scaling.
void ExpectBox(const UiBox& actual, const UiBox& expected, const std::string& what, float tolerance = 0.05f) {
  EXPECT_NEAR(actual.min.x, expected.min.x, tolerance) << what << " left";
  EXPECT_NEAR(actual.min.y, expected.min.y, tolerance) << what << " top";
  EXPECT_NEAR(actual.max.x, expected.max.x, tolerance) << what << " right";
  EXPECT_NEAR(actual.max.y, expected.max.y, tolerance) << what << " bottom";
}

TEST(UiLayout, AnchorsPivotsAndReferenceScalingPlaceRectanglesInWindowPixels) {
  struct Case {
    const char* name;
    glm::ivec2 window;
    // Blends the two window-to-reference ratios: 0 follows the width, 1 the height, and values
    // between mix their logarithms.
    float match;
    std::function<void(UiRect&)> setup;
    UiBox expected;  // window pixels, min top-left
  };
  // The width ratio is 4/3 and the height ratio is 1, whose logarithm adds nothing, so the scale
  // is the square root of 4/3, about 1.155: a 100-unit widget becomes about 115.5 pixels.
  const float wide = std::exp2(0.5f * std::log2(2560.0f / 1920.0f));  // 21:9 window, balanced match
  const std::vector<Case> cases = {
      {"stretched with insets",
       {1920, 1080},
       0.5f,
       [](UiRect& r) { r.Stretch(10, 20, 30, 40); },
       {{10, 40}, {1890, 1060}}},
      {"stretched with an off-centre pivot",
       {1920, 1080},
       0.5f,
       [](UiRect& r) {
         // The insets run left, bottom, right, top: 10 from the left, 1080 - 20 = 1060 at the
         // bottom, 1920 - 30 = 1890 at the right, 40 at the top. The expected box equals that of
         // the case before, because a pivot must not shift a stretched rectangle.
         r.pivot = {0.0f, 1.0f};
         r.Stretch(10, 20, 30, 40);
       },
       {{10, 40}, {1890, 1060}}},
      {"top-left corner",
       {1920, 1080},
       0.5f,
       [](UiRect& r) {
         r.pivot = {0.0f, 1.0f};
         r.SetAnchor({0.0f, 1.0f}, {200, 100});
       },
       {{0, 0}, {200, 100}}},
      {"bottom-right corner, moved inwards",
       {1920, 1080},
       0.5f,
       [](UiRect& r) {
         r.pivot = {1.0f, 0.0f};
         r.SetAnchor({1.0f, 0.0f}, {200, 100});
         // The pivot is the widget's own bottom-right corner, so the offset moves that corner:
         // right edge 1920 - 10 = 1910, bottom edge 1080 - 10 = 1070.
         r.anchoredPosition = {-10, 10};
       },
       {{1710, 970}, {1910, 1070}}},
      {"centre, offset right and up",
       {1920, 1080},
       0.5f,
       [](UiRect& r) {
         r.SetAnchor({0.5f, 0.5f}, {300, 200});
         // The centre moves to x 960 + 100 = 1060 and, as up is positive, y 540 - 50 = 490; half
         // the size on each side gives 910..1210 and 390..590.
         r.anchoredPosition = {100, 50};
       },
       {{910, 390}, {1210, 590}}},
      {"centre in a half-size window",
       {960, 540},
       0.5f,
       [](UiRect& r) {
         r.SetAnchor({0.5f, 0.5f}, {300, 200});
         // Both ratios are 0.5, so offset and size halve together: the centre is at 480 + 50 = 530
         // and the width 150, giving 455..605.
         r.anchoredPosition = {100, 50};
       },
       {{455, 195}, {605, 295}}},
      {"top-right corner in a wide window",
       {2560, 1080},
       0.5f,
       [](UiRect& r) {
         r.pivot = {1.0f, 1.0f};
         r.SetAnchor({1.0f, 1.0f}, {100, 100});
       },
       {{2560 - 100 * wide, 0}, {2560, 100 * wide}}},
      {"wide window matching width",
       {2560, 1080},
       0.0f,
       [](UiRect& r) {
         // The scale is 2560 / 1920 = 4/3, so 300 units span 400 pixels in both directions, 200 on
         // each side of the centre.
         r.SetAnchor({0.5f, 0.5f}, {300, 300});
       },
       {{1280 - 200, 540 - 200}, {1280 + 200, 540 + 200}}},
      {"wide window matching height",
       {2560, 1080},
       1.0f,
       [](UiRect& r) {
         // The height equals the reference, so the scale is 1 and the extra window width changes
         // no size.
         r.SetAnchor({0.5f, 0.5f}, {300, 300});
       },
       {{1280 - 150, 540 - 150}, {1280 + 150, 540 + 150}}},
  };
  for (const Case& c : cases) {
    test::UiTestWorld world(c.window);
    Entity& canvas = world.Canvas("Canvas");
    canvas.GetComponent<UiLayer>()->matchWidthOrHeight = c.match;
    Entity& e = world.GetScene().CreateEntity("Widget", &canvas);
    UiRect& rect = e.AddComponent<UiRect>();
    c.setup(rect);
    world.Frame();
    ExpectBox(rect.ScreenBounds(), c.expected, c.name);
  }
}

TEST(UiLayout, ChildrenFollowTheirParentsRectangleRotationAndScale) {
  test::UiTestWorld world;
  Entity& canvas = world.Canvas("Canvas");
  Entity& panel = world.Widget(canvas, "Panel", {0, 0}, {400, 200});
  Entity& child = world.GetScene().CreateEntity("Child", &panel);
  UiRect& rect = child.AddComponent<UiRect>();
  rect.pivot = {0.0f, 0.0f};
  rect.SetAnchor({1.0f, 1.0f}, {50, 20});  // sits on the panel's top-right corner
  world.Frame();
  // Panel spans x 760..1160, canvas y 440..640: the corner is window (1160, 440).
  ExpectBox(rect.ScreenBounds(), {{1160, 420}, {1210, 440}}, "unrotated");

  panel.GetTransform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
  world.Frame();
  // The corner (200, 100) from the centre turns to (-100, 200): window (860, 340); the child's
  // 50 x 20 box turns with it, running up and to the left.
  ExpectBox(rect.ScreenBounds(), {{840, 290}, {860, 340}}, "rotated");
  // The turned panel spans y 340..740, so y 360 is inside; unturned it began at 440. The next
  // point is 150 from the centre, inside the old half width of 200 but outside the new one of 100,
  // so the pair fails if the hit test ignores rotation.
  EXPECT_TRUE(panel.GetComponent<UiRect>()->ContainsScreenPoint({960, 540 - 180}))
      << "a quarter turn makes the panel 400 tall";
  EXPECT_FALSE(panel.GetComponent<UiRect>()->ContainsScreenPoint({960 + 150, 540}));

  panel.GetTransform().SetLocalEulerAngles({0, 0, 0});
  panel.GetTransform().localScale = {2.0f, 0.5f, 1.0f};
  world.Frame();
  // Scaling works about the centred pivot: 400 x 200 becomes 800 x 100 around (960, 540).
  ExpectBox(panel.GetComponent<UiRect>()->ScreenBounds(), {{560, 490}, {1360, 590}}, "scaled panel");
}

TEST(UiLayout, LayoutGroupsPlaceActiveChildrenAndCanGrowToFitThem) {
  test::UiTestWorld world;
  Entity& canvas = world.Canvas("Canvas");
  Entity& column = world.Widget(canvas, "Column", {0, 0}, {300, 100});
  column.GetComponent<UiRect>()->pivot = {0.5f, 1.0f};
  auto& group = column.AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom. The items therefore get 300 - 10 - 10 = 280 of width,
  // and their own 50 is overridden.
  group.padding = {10, 10, 20, 5};
  group.spacing = 8;
  group.controlChildWidth = true;
  group.resizeToFit = true;
  std::vector<UiRect*> items;
  for (float height : {40.0f, 60.0f, 30.0f}) {
    items.push_back(world.Widget(column, "Item", {0, 0}, {50, height}).GetComponent<UiRect>());
  }
  Entity& hidden = world.Widget(column, "Hidden", {0, 0}, {50, 500});
  // An inactive child must take neither height nor spacing; counted in, this one would add 500 + 8
  // to the fitted column.
  hidden.SetActive(false);
  world.Frame();

  // The column's top stays at the canvas centre (pivot at the top) and it grows downwards.
  const UiBox columnBox = column.GetComponent<UiRect>()->ScreenBounds();
  ExpectBox(columnBox, {{810, 540}, {1110, 540 + 20 + 40 + 8 + 60 + 8 + 30 + 5}}, "fitted column");
  float y = 540 + 20;
  for (UiRect* item : items) {
    const UiBox box = item->ScreenBounds();
    ExpectBox(box, {{820, y}, {1100, y + item->Size().y}}, "item");
    // Only the width is controlled, so each item keeps its own height and the next starts 8 below
    // it.
    y += item->Size().y + 8;
  }

  // A flexible grid wraps into as many columns as fit.
  Entity& gridEntity = world.Widget(canvas, "Grid", {0, 0}, {330, 400}, {0.0f, 1.0f});
  gridEntity.GetComponent<UiRect>()->pivot = {0.0f, 1.0f};
  auto& grid = gridEntity.AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 5};
  std::vector<UiRect*> cells;
  for (int i = 0; i < 5; ++i)
    cells.push_back(world.Widget(gridEntity, "Cell", {0, 0}, {1, 1}).GetComponent<UiRect>());
  world.Frame();
  // Three cells need 3 * 100 + 2 * 10 = 320 of the 330 available and a fourth would need 430, so
  // five cells make 3 columns and 2 rows. The cells' own 1 x 1 size gives way to cellSize.
  EXPECT_EQ(grid.GridShape(5, 330), glm::ivec2(3, 2));
  ExpectBox(cells[0]->ScreenBounds(), {{0, 0}, {100, 50}}, "first cell");
  ExpectBox(cells[2]->ScreenBounds(), {{220, 0}, {320, 50}}, "end of the first row");
  ExpectBox(cells[3]->ScreenBounds(), {{0, 55}, {100, 105}}, "start of the second row");
}

TEST(UiLayout, RowCentresItsBlockAndCanRunRightToLeft) {
  test::UiTestWorld world;
  Entity& canvas = world.Canvas("Canvas");
  Entity& rowEntity = world.Widget(canvas, "Row", {0, 0}, {400, 100});  // window x 760..1160, y 490..590
  auto& row = rowEntity.AddComponent<HorizontalLayoutGroup>();
  // Unequal sides on purpose: centring in the whole row would start the block at 120, centring
  // inside the padding starts it at 10 + 100 = 110.
  row.padding = {10, 30, 10, 10};  // left, right, top, bottom
  row.spacing = 10;
  row.childAlignment = TextAlign::MiddleCenter;
  std::vector<UiRect*> items;
  for (float width : {50.0f, 100.0f})
    items.push_back(world.Widget(rowEntity, "Item", {0, 0}, {width, 40}).GetComponent<UiRect>());
  world.Frame();
  // Inner width 360, block 160: the block starts 100 in from the padding, each item centred in the
  // inner 80 of height.
  ExpectBox(items[0]->ScreenBounds(), {{760 + 110, 490 + 30}, {760 + 160, 490 + 70}}, "first item");
  ExpectBox(items[1]->ScreenBounds(), {{760 + 170, 490 + 30}, {760 + 270, 490 + 70}}, "second item");

  // Reversing changes the order inside the block and not the block's place: the 100-wide item
  // takes 110..210, and the 50-wide one follows after the spacing at 220..270.
  row.reverse = true;
  row.controlChildHeight = true;
  world.Frame();
  ExpectBox(items[1]->ScreenBounds(), {{760 + 110, 490 + 10}, {760 + 210, 490 + 90}},
            "reversed: the last comes first");
  ExpectBox(items[0]->ScreenBounds(), {{760 + 220, 490 + 10}, {760 + 270, 490 + 90}},
            "stretched to the inner height");
}

}  // namespace
}  // namespace sky
