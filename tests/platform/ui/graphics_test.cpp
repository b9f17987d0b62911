/*
 * Checks the geometry behind the UI at three levels: the fan of points that fills part of an
 * image, the line breaks and font sizes chosen for text, and the vertex lists handed to the
 * renderer. Shapes and line breaks are tested by calling their functions directly. Best fit and
 * drawing need a UiTestWorld, where widgets are added to canvases and a frame is run before the
 * first results are read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/ui/image_fill.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_fonts.h"
#include "support/ui/ui_test_world.h"

namespace sky {
namespace {

TEST(ImageFill, EachMethodShowsTheFilledShareOfTheRectangle) {
  // A radial amount is a share of the full turn, not of the area: 0.0625 of 360 degrees is 22.5
  // degrees. From the centre of a unit square that cuts a triangle with legs 0.5 and 0.5 *
  // tan(22.5°), so its area is 0.125 * 0.414, about 0.052.
  const float tan22 = std::tan(22.5f * std::numbers::pi_v<float> / 180.0f);
  struct Case {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    float expectedArea;
    glm::vec2 mustContain;     // a point of the unit square inside the shape
    glm::vec2 mustNotContain;  // and one outside (ignored when equal to mustContain)
  };
  // Points are in a unit square with y growing upwards, so a fill from the bottom contains y =
  // 0.1. A radial amount of 0.125 is 45 degrees and ends exactly on a corner, giving an eighth of
  // the area. At 0.99 the gap is 3.6 degrees, a sliver of about 0.008 next to the starting edge.
  const std::vector<Case> cases = {
      {"horizontal from the left",
       FillMethod::Horizontal,
       FillOrigin::Left,
       true,
       0.3f,
       0.3f,
       {0.1f, 0.5f},
       {0.5f, 0.5f}},
      {"horizontal from the right",
       FillMethod::Horizontal,
       FillOrigin::Right,
       true,
       0.3f,
       0.3f,
       {0.9f, 0.5f},
       {0.5f, 0.5f}},
      {"vertical from the bottom",
       FillMethod::Vertical,
       FillOrigin::Bottom,
       true,
       0.25f,
       0.25f,
       {0.5f, 0.1f},
       {0.5f, 0.5f}},
      {"vertical from the top",
       FillMethod::Vertical,
       FillOrigin::Top,
       true,
       0.25f,
       0.25f,
       {0.5f, 0.9f},
       {0.5f, 0.5f}},
      {"radial quarter clockwise from the bottom",
       FillMethod::Radial360,
       FillOrigin::Bottom,
       true,
       0.25f,
       0.25f,
       {0.1f, 0.1f},
       {0.9f, 0.1f}},
      {"radial quarter anticlockwise from the bottom",
       FillMethod::Radial360,
       FillOrigin::Bottom,
       false,
       0.25f,
       0.25f,
       {0.9f, 0.1f},
       {0.1f, 0.1f}},
      {"radial half from the top",
       FillMethod::Radial360,
       FillOrigin::Top,
       true,
       0.5f,
       0.5f,
       {0.9f, 0.5f},
       {0.1f, 0.5f}},
      {"radial to a corner",
       FillMethod::Radial360,
       FillOrigin::Right,
       false,
       0.125f,
       0.125f,
       {0.9f, 0.6f},
       {0.9f, 0.4f}},
      {"radial between corners",
       FillMethod::Radial360,
       FillOrigin::Right,
       false,
       0.0625f,
       0.125f * tan22,
       {0.95f, 0.55f},
       {0.6f, 0.95f}},
      {"radial almost full leaves a sliver where it started",
       FillMethod::Radial360,
       FillOrigin::Left,
       true,
       0.99f,
       1.0f - 0.125f * std::tan(3.6f * std::numbers::pi_v<float> / 180.0f),
       {0.9f, 0.9f},
       {0.05f, 0.49f}},
      {"over full is full",
       FillMethod::Horizontal,
       FillOrigin::Left,
       true,
       1.7f,
       1.0f,
       {0.99f, 0.5f},
       {0.99f, 0.5f}},
  };
  // Tests the point against the triangles (0, i-1, i) of the fan. A fan of fewer than three points
  // has no triangles and contains nothing.
  auto inside = [](const std::vector<glm::vec2>& fan, glm::vec2 p) {
    for (std::size_t i = 2; i < fan.size(); ++i) {
      const glm::vec2 a = fan[0], b = fan[i - 1], c = fan[i];
      const auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
      const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
      // The point is inside when it lies on the same side of all three edges. Both signs are
      // accepted, so the winding of the fan does not matter. A point exactly on an edge counts as
      // inside, so the outside points in the table must lie clear of the shape's border.
      if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
  };
  for (const Case& c : cases) {
    const auto fan = FillShape(ImageType::Filled, c.method, c.origin, c.clockwise, c.amount);
    // The tolerance is tight enough to tell angle from area: in the 22.5 degree case the two
    // differ by about 0.01, five times what is allowed.
    EXPECT_NEAR(FanArea(fan), c.expectedArea, 2e-3f) << c.name;
    EXPECT_TRUE(inside(fan, c.mustContain)) << c.name;
    // The over-full case covers the whole square and has no outside point, so it repeats its
    // inside point to skip this check.
    if (c.mustNotContain != c.mustContain) {
      EXPECT_FALSE(inside(fan, c.mustNotContain)) << c.name;
    }
  }
  // A filled image at zero gives no points at all, not a fan of zero area.
  EXPECT_TRUE(FillShape(ImageType::Filled, FillMethod::Radial360, FillOrigin::Bottom, true, 0.0f).empty());
  EXPECT_NEAR(FanArea(FillShape(ImageType::Simple, FillMethod::Horizontal, FillOrigin::Left, true, 0.0f)),
              1.0f, 1e-6f)
      << "a simple image ignores the fill amount";
}

TEST(TextLayout, WrappingKeepsEveryLineInsideTheWidthAndBestFitPicksTheLargestSizeThatFits) {
  const ImFont& font = *UiFonts::Shared().Measuring(false);
  const std::string text = "Fly the Passenger to the destination Safetly";
  const auto lines = BreakLines(font, 36.0f, 300.0f, text);
  // With a single line the checks below would pass without testing any wrapping, so the test stops
  // here.
  ASSERT_GT(lines.size(), 1u);
  std::string rejoined;
  for (const TextLine& line : lines) {
    EXPECT_LE(line.width, 300.0f);
    // The space at a break belongs to neither line's range, so one is put back between lines. A
    // break inside a word would then show up as an extra space in the rejoined text.
    if (!rejoined.empty()) rejoined += ' ';
    rejoined += text.substr(line.begin, line.end - line.begin);
  }
  EXPECT_EQ(rejoined, text) << "breaks fall on spaces and lose nothing";
  // The three lines are "one", "two" and the empty line after the final newline.
  EXPECT_EQ(BreakLines(font, 36.0f, 0.0f, "one\ntwo\n").size(), 3u) << "newlines always break";
  // Width grows in proportion to the font size, so doubling 36 to 72 doubles the run.
  EXPECT_NEAR(MeasureRun(font, 72.0f, "Air Race"), 2.0f * MeasureRun(font, 36.0f, "Air Race"), 0.01f);

  test::UiTestWorld world;
  Entity& canvas = world.Canvas("Canvas");
  Entity& label = world.Widget(canvas, "Label", {0, 0}, {400, 120});
  Text& fitted = label.AddComponent<Text>();
  fitted.text = text;
  fitted.bestFit = true;
  fitted.minSize = 8;
  fitted.maxSize = 90;
  // The frame has to run before ResolvedSize is read, so that the size reflects the text and
  // limits just set.
  world.Frame();
  const float size = fitted.ResolvedSize();
  const glm::vec2 measured = MeasureText(font, size, 400.0f, text);
  EXPECT_LE(measured.x, 400.0f);
  EXPECT_LE(measured.y, 120.0f);
  // Fitting alone would also be true of a size that is far too small. Failing at one unit more, in
  // width or in height, shows that the chosen size is the largest. This needs a box tight enough
  // that maxSize is not what stops the growth.
  const glm::vec2 bigger = MeasureText(font, size + 1.0f, 400.0f, text);
  EXPECT_TRUE(bigger.x > 400.0f || bigger.y > 120.0f) << "one size up no longer fits: " << size;
  // Only the box changes, so after the next frame maxSize, not the space, must decide the size.
  label.GetComponent<UiRect>()->sizeDelta = {4000, 400};
  world.Frame();
  EXPECT_EQ(fitted.ResolvedSize(), 90.0f) << "a roomy box gives the largest allowed size";
}

TEST(UiDrawing, DrawDataHasOneListPerShownLayerInSortOrderWithGeometryInsideEachWidget) {
  test::UiTestWorld world;
  // The front canvas is created first on purpose: lists in creation order would come out the wrong
  // way round. The hidden canvas sorts between the other two, so drawing it by mistake would
  // change the list count.
  Entity& front = world.Canvas("Front", 10);
  Entity& back = world.Canvas("Back", -3);
  Entity& covered = world.Canvas("Covered", 4);
  SetPanelShown(*covered.GetComponent<UiLayer>(), false);
  Entity& bar = world.Widget(back, "Bar", {0, 0}, {400, 100});
  UiImage& image = bar.AddComponent<UiImage>();
  image.type = ImageType::Filled;
  image.fillMethod = FillMethod::Horizontal;
  image.SetFillAmount(0.5f);
  world.Widget(front, "Badge", {0, 0}, {50, 50}).AddComponent<UiImage>();
  world.Widget(covered, "Hidden", {0, 0}, {50, 50}).AddComponent<UiImage>();
  world.Frame();

  ImDrawData& data = world.Ui().BuildDrawData();
  // Has to be an ASSERT, because the lines below index into the lists.
  ASSERT_EQ(data.CmdListsCount, 2);
  ASSERT_EQ(data.CmdLists[0]->VtxBuffer.Size, 4);
  // The bar is centred on the 1920 x 1080 screen at (960, 540). Its 400 units span x from 760 to
  // 1160, and half of that ends at 960; its height of 100 spans y from 490 to 590.
  for (const ImDrawVert& v : data.CmdLists[0]->VtxBuffer) {
    EXPECT_GE(v.pos.x, 760.0f - 0.01f);
    EXPECT_LE(v.pos.x, 960.0f + 0.01f) << "a half-filled bar covers the left half";
    EXPECT_GE(v.pos.y, 490.0f - 0.01f);
    EXPECT_LE(v.pos.y, 590.0f + 0.01f);
  }
  EXPECT_EQ(data.CmdLists[1]->VtxBuffer.Size, 4) << "the front layer comes last";
  EXPECT_EQ(data.DisplaySize.x, 1920.0f);

  bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
  // The bar has to be full again for the next checks. Half filled, its corners would not lie at
  // equal distances on both sides of the centre.
  image.SetFillAmount(1.0f);
  // No frame is run in between, so building the draw data must itself pick up the new rotation and
  // fill amount.
  ImDrawData& turned = world.Ui().BuildDrawData();
  for (const ImDrawVert& v : turned.CmdLists[0]->VtxBuffer) {
    EXPECT_NEAR(std::abs(v.pos.x - 960.0f), 50.0f, 0.01f) << "a quarter turn makes the bar 100 wide";
    EXPECT_NEAR(std::abs(v.pos.y - 540.0f), 200.0f, 0.01f);
  }

  Entity& group = world.Widget(front, "Faded", {300, 0}, {50, 50});
  // The zero opacity is set on the parent, so this also checks that it reaches the child image.
  // The front list keeps just the four vertices of the badge.
  group.AddComponent<UiGroup>().alpha = 0.0f;
  world.Widget(group, "Invisible", {0, 0}, {50, 50}).AddComponent<UiImage>();
  EXPECT_EQ(world.Ui().BuildDrawData().CmdLists[1]->VtxBuffer.Size, 4) << "nothing is drawn at zero opacity";
}

}  // namespace
}  // namespace sky
