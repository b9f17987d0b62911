// The interface demo panel drawn by the real renderer offscreen: each widget's colour is where its
// rectangle says, fills cover exactly their share, the list is clipped to its viewport and text
// shows up. A failing run leaves the frame as ui_demo.png beside the test binary.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/text_input.h"
#include "platform/ui/ui_demo.h"
#include "platform/ui/ui_system.h"
#include "support/render/render_world.h"

namespace sky {
namespace {

using namespace ui_demo;

// Checks the demo panel by comparing single pixels, or counts of pixels in a box, with the colours
// and layout constants of ui_demo. For each test SetUp attaches the interface system to a fresh
// world, fills in the name field and keeps one frame, which the test then reads. Test points are
// in panel units with y up from the panel's centre, and PixelOf turns them into frame pixels. Most
// points follow the layout constants, but their fixed offsets must still land inside the widget
// they name.
constexpr glm::ivec2 kWindow{960, 540};  // half the reference size: half a pixel per unit
constexpr float kScale = 0.5f;

// Window pixel of a panel-local reference point.
glm::ivec2 PixelOf(glm::vec2 panelLocal) {
  // The panel's origin is the middle of a 1920 by 1080 canvas. Rows of the frame run downwards, so
  // y is flipped: (-790, 0) becomes canvas (170, 540) and pixel (85, 270).
  const glm::vec2 canvas = glm::vec2(960.0f, 540.0f) + panelLocal;
  return {static_cast<int>(canvas.x * kScale), static_cast<int>((1080.0f - canvas.y) * kScale)};
}

// Drops alpha, so a see-through colour has to be blended with what lies behind it before it is
// passed in.
glm::u8vec4 Bytes(glm::vec4 c) { return test::ToBytes(glm::vec3(c)); }

class UiDemoScreenshot : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(world_.Ok());
    ui_ = std::make_unique<UiSystem>(world_.GetRuntime());
    Entity* field = world_.GetScene().Find("DemoCanvas/Panel/NameField");
    ASSERT_NE(field, nullptr);
    field->GetComponent<TextInput>()->SetText("Maverick");
    world_.RenderFrame();
    frame_ = world_.RenderFrame();
    ASSERT_EQ(frame_.width, kWindow.x);
  }
  void TearDown() override {
    // TearDown also runs when SetUp stops early, and then there is no picture to write.
    if (HasFailure() && frame_.width > 0) {
      std::string error;
      WritePng(std::string(SKY_RENDER_TEST_OUTPUT) + "/ui_demo.png", frame_, error);
    }
    // The system was built on the world's runtime, so it goes before world_ does.
    ui_.reset();
  }
  void ExpectColor(glm::vec2 panelLocal, glm::vec4 expected, const char* what, int tolerance = 6) {
    const glm::ivec2 p = PixelOf(panelLocal);
    const glm::u8vec4 actual = frame_.At(p.x, p.y);
    EXPECT_LE(test::ColorDistance(actual, Bytes(expected)), tolerance)
        << what << " at pixel (" << p.x << ", " << p.y << "): got " << int(actual.r) << "," << int(actual.g)
        << "," << int(actual.b);
  }
  // Pixels in a panel-local box that differ from `background` by more than a little.
  int CountDiffering(glm::vec2 centre, glm::vec2 size, glm::vec4 background) {
    // The box's lower-left corner has the larger pixel row because of the flip, so rows run from
    // b.y to a.y. A 120 by 50 box covers about 60 by 25 pixels.
    const glm::ivec2 a = PixelOf(centre - size * 0.5f);
    const glm::ivec2 b = PixelOf(centre + size * 0.5f);
    int count = 0;
    for (int y = b.y; y < a.y; ++y) {
      for (int x = a.x; x < b.x; ++x) {
        if (test::ColorDistance(frame_.At(x, y), Bytes(background)) > 40) ++count;
      }
    }
    return count;
  }

  test::RenderWorld world_{kWindow, BuildUiDemo};
  std::unique_ptr<UiSystem> ui_;
  Image frame_;
};

TEST_F(UiDemoScreenshot, PanelAndBackdropFillTheirRectangles) {
  ExpectColor({-790.0f, 0.0f}, kPanel, "panel near its left edge");
  ExpectColor({-830.0f, 0.0f}, kBackground, "backdrop left of the panel");
  ExpectColor({0.0f, 470.0f}, kBackground, "backdrop above the panel");
}

TEST_F(UiDemoScreenshot, ButtonsShowTheirColoursAndTheLockedOneIsTinted) {
  const glm::vec2 corner = kButtonSize * 0.5f - glm::vec2(30.0f, 20.0f);  // inside, away from the label
  ExpectColor(kButtonPositions[0] + corner, kButtonGreen, "Fly");
  ExpectColor(kButtonPositions[1] + corner, kButtonOrange, "Hangar");
  // Disabled tint: 0.78 of the colour at half opacity over the panel.
  const glm::vec4 tinted = kButtonGreen * 0.78f;
  // Opacity comes from the mix alone: a channel of 1.0 over a panel value of 0.2 gives 0.78 / 2 +
  // 0.1 = 0.49.
  const glm::vec4 blended = glm::mix(kPanel, glm::vec4(glm::vec3(tinted), 1.0f), 0.5f);
  ExpectColor(kButtonPositions[2] + corner, blended, "Locked", 8);
  EXPECT_GT(CountDiffering(kButtonPositions[0], {120.0f, 50.0f}, kButtonGreen), 20) << "the label is drawn";
}

TEST_F(UiDemoScreenshot, FillBarsCoverTheirShareByEachMethod) {
  const glm::vec2 h = kHorizontalBar, hs = kHorizontalBarSize;
  ExpectColor(h + glm::vec2(-hs.x * 0.25f, 0.0f), kHorizontalFill, "horizontal: filled left half");
  ExpectColor(h + glm::vec2(hs.x * 0.25f, 0.0f), kTrack, "horizontal: empty right half");

  const glm::vec2 v = kVerticalBar, vs = kVerticalBarSize;
  // The points 20 and 80 units above the bottom straddle the quarter mark only while the bar is
  // between 80 and 320 units high.
  ExpectColor(v + glm::vec2(0.0f, -vs.y * 0.5f + 20.0f), kVerticalFill, "vertical: filled bottom quarter");
  ExpectColor(v + glm::vec2(0.0f, -vs.y * 0.5f + 80.0f), kTrack, "vertical: empty above it");

  const glm::vec2 r = kRadialBar;
  ExpectColor(r + glm::vec2(50.0f, 50.0f), kRadialFill, "radial: top-right quarter");
  ExpectColor(r + glm::vec2(-50.0f, 50.0f), kTrack, "radial: top-left empty");
  ExpectColor(r + glm::vec2(50.0f, -50.0f), kTrack, "radial: bottom-right empty");
  ExpectColor(r + glm::vec2(-50.0f, -50.0f), kTrack, "radial: bottom-left empty");
}

TEST_F(UiDemoScreenshot, TheScrollListShowsItsFirstItemsClippedToItsViewport) {
  const float top = kList.y + kListSize.y * 0.5f;
  const float bottom = kList.y - kListSize.y * 0.5f;
  ExpectColor({kList.x + 150.0f, top - 10.0f - 10.0f}, kItemA, "first item under the top padding");
  ExpectColor({kList.x + 150.0f, top - 10.0f - kItemHeight - kItemSpacing - 10.0f}, kItemB, "second item");
  ExpectColor({kList.x + 150.0f, bottom - 20.0f}, kPanel, "items below the viewport are clipped");
  // Two pixels inside the viewport. Which item is cut here depends on the list's height, the item
  // height and the spacing together, so changing one can bring another colour or a gap to this
  // point.
  ExpectColor({kList.x + 150.0f, bottom + 4.0f}, kItemA, "the item cut by the bottom edge shows up to it",
              10);
}

TEST_F(UiDemoScreenshot, TheTextInputShowsItsTextOnItsField) {
  const glm::vec2 left = kField + glm::vec2(-kFieldSize.x * 0.5f + 8.0f, 0.0f);
  ExpectColor(left, kFieldColor, "field background inside its padding");
  // Spans 280 to 20 units left of the field's centre. The box must stay inside the field, or panel
  // pixels could be counted as letters.
  const int textPixels = CountDiffering(kField + glm::vec2(-150.0f, 0.0f), {260.0f, 50.0f}, kFieldColor);
  EXPECT_GT(textPixels, 100) << "dark letters of 'Maverick' on the field";
  EXPECT_EQ(CountDiffering(kField + glm::vec2(220.0f, 0.0f), {100.0f, 50.0f}, kFieldColor), 0)
      << "nothing after the text";
}

}  // namespace
}  // namespace sky
