/*
 * Tests the slider and the scroll view by moving a simulated finger over a laid-out window and by
 * setting values from code. Two fixtures build the scenes and run one frame, so that sizes are
 * known before a test begins. A slider turns the finger's place along its length into a value,
 * which drives its fill and handle; a scroll view turns finger movement into the content's
 * anchored position. After a release the content may go on moving, by inertia or a glide to a
 * child, so those tests run more frames before they read the final offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "support/ui/ui_test_world.h"

namespace sky {
namespace {

// A 400 x 40 slider centred in the window: x 760..1160 in window pixels.
struct SliderFixture {
  test::UiTestWorld world;
  Slider* slider = nullptr;
  UiRect* fill = nullptr;
  UiRect* handle = nullptr;
  std::vector<float> changes;

  explicit SliderFixture(Slider::Direction direction = Slider::Direction::LeftToRight) {
    Entity& canvas = world.Canvas("Canvas");
    Entity& e = world.Widget(canvas, "Slider", {0, 0}, {400, 40});
    e.AddComponent<UiImage>();
    Entity& fillEntity = world.Widget(e, "Fill", {0, 0}, {0, 0});
    fillEntity.AddComponent<UiImage>().raycastTarget = false;
    Entity& handleEntity = world.Widget(e, "Handle", {0, 0}, {20, 40});
    slider = &e.AddComponent<Slider>();
    slider->direction = direction;
    slider->fillRect = fillEntity.GetComponent<UiRect>();
    slider->handleRect = handleEntity.GetComponent<UiRect>();
    // Captures this, so the fixture has to stay where it was built; a copy or move would leave the
    // listener writing to the old object.
    slider->onValueChanged.push_back([this](float v) { changes.push_back(v); });
    fill = fillEntity.GetComponent<UiRect>();
    handle = handleEntity.GetComponent<UiRect>();
    world.Frame();
  }
  // Fractions outside 0..1 lie past the ends: At(1.5) is x 1360. y is fixed, so it can only aim
  // along a horizontal slider.
  glm::vec2 At(float fraction) { return {760.0f + 400.0f * fraction, 540.0f}; }
};

TEST(Slider, PressAndDragSetTheValueAlongTheSliderAndSnapToWholeNumbers) {
  SliderFixture f;
  f.slider->maxValue = 10.0f;
  f.slider->wholeNumbers = true;
  // 0.32 of the range 0..10 is 3.2, which rounds to 3; below, 0.78 gives 7.8 and so 8.
  f.world.Press(f.At(0.32f));
  EXPECT_EQ(f.slider->Value(), 3.0f);
  f.world.MoveTo(f.At(0.5f));
  f.world.MoveTo(f.At(0.78f));
  EXPECT_EQ(f.slider->Value(), 8.0f);
  f.world.MoveTo(f.At(1.5f));
  f.world.Release(f.At(1.5f));
  EXPECT_EQ(f.slider->Value(), 10.0f) << "past the end holds the maximum";
  EXPECT_EQ(f.changes, (std::vector<float>{3, 5, 8, 10})) << "listeners run once per change";
  f.world.Frame();
  EXPECT_NEAR(f.fill->ScreenBounds().max.x, 1160.0f, 0.01f);
  EXPECT_NEAR(f.handle->ScreenBounds().Center().x, 1160.0f, 0.01f);
}

TEST(Slider, FillAndHandleFollowTheValueInEachDirection) {
  struct Case {
    Slider::Direction direction;
    glm::vec2 fillMin, fillMax;  // anchors at value 0.25
    // -1 marks the vertical directions, which get no press because At only moves along x.
    float pressFraction;         // where a press gives 0.75
  };
  const std::vector<Case> cases = {
      {Slider::Direction::LeftToRight, {0, 0}, {0.25f, 1}, 0.75f},
      {Slider::Direction::RightToLeft, {0.75f, 0}, {1, 1}, 0.25f},
      {Slider::Direction::BottomToTop, {0, 0}, {1, 0.25f}, -1.0f},
      {Slider::Direction::TopToBottom, {0, 0.75f}, {1, 1}, -1.0f},
  };
  for (const Case& c : cases) {
    SliderFixture f(c.direction);
    // The anchors are written with the value, so they can be read without a frame.
    f.slider->SetValue(0.25f);
    EXPECT_EQ(f.fill->anchorMin, c.fillMin) << static_cast<int>(c.direction);
    EXPECT_EQ(f.fill->anchorMax, c.fillMax) << static_cast<int>(c.direction);
    if (c.pressFraction >= 0.0f) {
      f.world.Tap(f.At(c.pressFraction));
      EXPECT_NEAR(f.slider->Value(), 0.75f, 1e-4f) << static_cast<int>(c.direction);
    }
  }
}

TEST(Slider, ValuesFromCodeAreLimitedToTheRangeAndADisabledSliderIgnoresThePointer) {
  SliderFixture f;
  f.slider->SetValue(1.4f);  // a filling bar may overshoot by its last step
  EXPECT_EQ(f.slider->Value(), 1.0f);
  f.slider->SetValue(-3.0f);
  EXPECT_EQ(f.slider->Value(), 0.0f);
  f.slider->interactable = false;
  f.world.Frame();
  f.world.Tap(f.At(0.6f));
  EXPECT_EQ(f.slider->Value(), 0.0f);
}

// A 400 x 300 viewport at the window centre (y 390..690) over a column of ten 100-tall items,
// anchored at the viewport's top.
struct ScrollFixture {
  test::UiTestWorld world;
  ScrollView* scroll = nullptr;
  UiRect* content = nullptr;
  std::vector<UiRect*> items;

  ScrollFixture() {
    Entity& canvas = world.Canvas("Canvas");
    Entity& view = world.Widget(canvas, "View", {0, 0}, {400, 300});
    view.AddComponent<UiImage>();
    // Starts with no height: the column below makes it 10 x 100 = 1000, which leaves 1000 - 300 =
    // 700 px to scroll.
    Entity& contentEntity = world.Widget(view, "Content", {0, 0}, {400, 0}, {0.5f, 1.0f});
    // Anchor and pivot both at the top make the content grow downwards, and anchoredPosition.y
    // equal to the distance scrolled.
    contentEntity.GetComponent<UiRect>()->pivot = {0.5f, 1.0f};
    auto& column = contentEntity.AddComponent<VerticalLayoutGroup>();
    column.resizeToFit = true;
    column.controlChildWidth = true;
    for (int i = 0; i < 10; ++i) {
      Entity& item = world.Widget(contentEntity, "Item" + std::to_string(i), {0, 0}, {400, 100});
      item.AddComponent<UiImage>();
      items.push_back(item.GetComponent<UiRect>());
    }
    scroll = &view.AddComponent<ScrollView>();
    content = contentEntity.GetComponent<UiRect>();
    scroll->content = content;
    world.Frame();
  }
  float Offset() const { return content->anchoredPosition.y; }
};

TEST(ScrollView, DraggingMovesTheContentWithinItsBounds) {
  ScrollFixture f;
  // Without inertia the offset is the drag alone, so exact distances can be checked.
  f.scroll->inertia = false;
  f.world.Drag({960, 600}, {960, 400});  // finger up 200 px: the list moves up
  EXPECT_NEAR(f.Offset(), 200.0f, 0.01f);
  EXPECT_NEAR(f.scroll->NormalizedPosition().y, 1.0f - 200.0f / 700.0f, 1e-4f);

  // 280 px down from 200 would end at -80; the clamp makes it 0.
  f.world.Drag({960, 400}, {960, 680});  // down past the top
  EXPECT_NEAR(f.Offset(), 0.0f, 0.01f) << "the top stays at the viewport's top";
  // One drag of 285 px cannot cross the range; three add up to 855, more than the 700 there are.
  f.world.Drag({960, 680}, {960, 395}, 3);
  f.world.Drag({960, 680}, {960, 395}, 3);
  f.world.Drag({960, 680}, {960, 395}, 3);
  EXPECT_NEAR(f.Offset(), 700.0f, 0.01f) << "the bottom stays at the viewport's bottom";
  f.world.Drag({960, 500}, {1200, 500});
  EXPECT_NEAR(f.content->anchoredPosition.x, 0.0f, 0.01f) << "a vertical list does not move sideways";
}

TEST(ScrollView, AFlickKeepsGoingAfterTheReleaseAndSlowsToAStopInsideTheBounds) {
  ScrollFixture f;
  f.world.Drag({960, 650}, {960, 550}, 2);  // 100 px in two frames: fast
  const float atRelease = f.Offset();
  EXPECT_GT(f.scroll->Velocity().y, 500.0f);
  f.world.Frame(10);
  const float later = f.Offset();
  EXPECT_GT(later, atRelease + 20.0f);
  f.world.Frame(600);
  EXPECT_EQ(f.scroll->Velocity(), glm::vec2(0.0f));
  EXPECT_LE(f.Offset(), 700.0f);
  const float stopped = f.Offset();
  f.world.Frame(5);
  EXPECT_EQ(f.Offset(), stopped);

  f.scroll->SetNormalizedPosition({0.0f, 0.0f});
  EXPECT_NEAR(f.Offset(), 700.0f, 0.01f);
  // The drag itself covers 240 of the 700 px; the other 460 are left to inertia, which has to stop
  // at 0.
  f.world.Drag({960, 450}, {960, 690}, 1);  // a hard flick towards the top stops there
  f.world.Frame(120);
  EXPECT_NEAR(f.Offset(), 0.0f, 0.01f);
}

TEST(ScrollView, SnappingBringsAChildToAPointOfTheViewportAsFarAsTheClampAllows) {
  ScrollFixture f;
  struct Case {
    int item;
    glm::vec2 viewportPoint;
    float expectedOffset;
  };
  // Item i's centre is 100 i + 50 below the content's top; the viewport's centre 150 below its top.
  const std::vector<Case> cases = {
      {5, {0.5f, 0.5f}, 400.0f},
      {5, {0.5f, 1.0f}, 550.0f},  // to the top edge
      {9, {0.5f, 0.5f}, 700.0f},  // the end of the list cannot come further than the bottom
      {0, {0.5f, 0.5f}, 0.0f},
  };
  for (const Case& c : cases) {
    // The offset is the item's distance down the content less that of the point down the viewport:
    // 550 - 150 = 400 for item 5. Item 9 gives 950 - 150 = 800, cut to 700, and item 0 gives 50 -
    // 150 = -100, raised to 0. Each case starts from the offset the last one left.
    f.scroll->SnapTo(*f.items[static_cast<std::size_t>(c.item)], c.viewportPoint);
    EXPECT_NEAR(f.Offset(), c.expectedOffset, 0.01f) << "item " << c.item;
  }
  f.scroll->SnapTo(*f.items[5]);
  f.world.Frame();
  EXPECT_NEAR(f.items[5]->ScreenBounds().Center().y, 540.0f, 0.01f);
}

TEST(ScrollView, SnapOnReleaseGlidesTheNearestChildToTheSnapPoint) {
  ScrollFixture f;
  f.scroll->inertia = false;
  f.scroll->snapOnRelease = true;
  // Item 2 is 30 px from the viewport's centre and item 3, centred at 350, is 70, so the glide
  // goes back from 130 to 100.
  f.world.Drag({960, 600}, {960, 470}, 4);  // 130 up: the viewport's centre is 280 down the list
  EXPECT_TRUE(f.scroll->IsSnapping());
  f.world.Frame(30);
  EXPECT_FALSE(f.scroll->IsSnapping());
  EXPECT_NEAR(f.Offset(), 100.0f, 0.01f) << "item 2, centred 250 down, sits at the centre";
}

TEST(ScrollView, ContentShorterThanTheViewportRestsAtTheTop) {
  ScrollFixture f;
  // Two items remain, 200 px in a viewport of 300, so there is nothing to scroll.
  for (std::size_t i = 2; i < f.items.size(); ++i) f.items[i]->GetEntity().SetActive(false);
  f.world.Frame(2);
  f.world.Drag({960, 600}, {960, 450});
  f.world.Frame(30);
  EXPECT_NEAR(f.Offset(), 0.0f, 0.01f);
}

}  // namespace
}  // namespace sky
