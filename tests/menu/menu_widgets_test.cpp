// The side bar's toggle and the coming-soon banner's slide.

#include <gtest/gtest.h>

#include "menu/comingsoon_panel.h"
#include "menu/side_bar.h"
#include "platform/anim/animator.h"
#include "platform/ui/ui_layer.h"
#include "support/test_world.h"

namespace sky {
namespace {

// A side bar with the two animator states SideBar plays and a toggle child whose picture it swaps.
// The pointers refer to objects that the scene of `world` holds, so they are good only while this
// struct lives.
struct Bar {
  Bar() {
    Scene& scene = world.GetScene();
    entity = &scene.CreateEntity("SideBar");
    Animator& animator = entity->AddComponent<Animator>();
    for (const char* name : {"SideBarOpen", "SideBarClose"}) {
      AnimatorState state;
      state.name = name;
      animator.states.push_back(state);
    }
    // The default is the open state, so a bar found in SideBarClose after the first frame was put
    // there by SideBar, not by the animator's own start.
    animator.defaultState = "SideBarOpen";
    Entity& toggle = scene.CreateEntity("Toggle", entity);
    toggle.AddComponent<UiRect>();
    bar = &entity->AddComponent<SideBar>();
    bar->OpenCloseButton = toggle.AddComponent<UiImage>();
    bar->OpenImg = "open.png";
    bar->CloseImg = "close.png";
    // The references above must be set before this frame, in which the components start.
    world.StepFrames(1);
  }
  std::string State() const { return entity->GetComponent<Animator>()->CurrentState(); }
  std::string Picture() const { return bar->OpenCloseButton->sprite; }
  test::TestWorld world;
  Entity* entity = nullptr;
  SideBar* bar = nullptr;
};

TEST(SideBarToggle, StartsClosedAndAlternates) {
  Bar b;
  EXPECT_EQ(b.State(), "SideBarClose");
  // The picture offers the next action, not the present state: a closed bar shows open.png.
  EXPECT_EQ(b.Picture(), "open.png");
  EXPECT_FALSE(b.bar->isOpen);
  b.bar->OpenOrClose();
  EXPECT_EQ(b.State(), "SideBarOpen");
  EXPECT_EQ(b.Picture(), "close.png");
  b.bar->OpenOrClose();
  EXPECT_EQ(b.State(), "SideBarClose");
}

TEST(SideBarToggle, AfterBeingSwitchedOffTheFirstPressClosesAgain) {
  Bar b;
  b.entity->SetActive(false);
  b.entity->SetActive(true);
  // Switching the bar off and on leaves isOpen true without a press, so the next press closes. On
  // a fresh bar the first press opens.
  EXPECT_TRUE(b.bar->isOpen);
  b.bar->OpenOrClose();
  EXPECT_EQ(b.State(), "SideBarClose");
}

TEST(ComingSoonBanner, SlidesInRestsSlidesOutAndSwitchesOff) {
  test::TestWorld world;
  world.GetRuntime().Settings().screenWidth = 1920;
  world.GetRuntime().Settings().screenHeight = 1080;
  Scene& scene = world.GetScene();
  Entity& overlay = scene.CreateEntity("Soon");
  overlay.AddComponent<UiRect>().Stretch();
  overlay.AddComponent<UiLayer>();
  Entity& banner = scene.CreateEntity("Banner", &overlay);
  UiRect& rect = banner.AddComponent<UiRect>();
  ComingsoonPanel& soon = overlay.AddComponent<ComingsoonPanel>();
  soon.imageTransform = rect;
  soon.targetPosition = {100.0f, 250.0f};
  // Kept off through the first frame, so the slide begins with SetActive(true) below. The start
  // position is checked right after that call, with no frame between.
  overlay.SetActive(false);
  world.StepFrames(1);

  overlay.SetActive(true);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100.0f - 1920.0f) << "starts a screen's width to the left";
  world.StepRealSeconds(0.5);
  // The slide runs from 100 - 1920 = -1820, so halfway is 100 - 960 = -860.
  EXPECT_GT(rect.anchoredPosition.x, 100.0f - 1920.0f * 0.5f) << "eases out: past halfway at half time";
  world.StepRealSeconds(0.6);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100.0f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 250.0f);
  world.StepRealSeconds(0.8);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100.0f) << "rests until two seconds after it was switched on";
  // 0.5 + 0.6 + 0.8 + 0.35 = 2.25 s since switching on, a quarter of a second into leaving. The
  // next step reaches 2.55 s, just past the end at 2.5 s.
  world.StepRealSeconds(0.35);
  EXPECT_GT(rect.anchoredPosition.x, 100.0f);
  EXPECT_TRUE(overlay.ActiveSelf());
  world.StepRealSeconds(0.3);
  EXPECT_FALSE(overlay.ActiveSelf()) << "half a second after it starts to leave";
}

}  // namespace
}  // namespace sky
