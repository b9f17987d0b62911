// The title screen's orbit camera: it turns slowly round the stand, and a drag over the aircraft's
// side turns it with the horizontal control while the title's column steps aside.
#include "camera/rg_rotate_around.h"
#include "camera/slide_panel.h"
#include "gameplay_world.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera_base.h"

namespace sky::test {
namespace {

TEST(TitleOrbitScenarioTest, TheTitleCameraCirclesTheStandAndADragTurnsItWithTheHorizontalControl) {
  GameplayWorld w;
  w.Store().SetString("Username", "Ada");  // a returning pilot: no profile card over the title
  w.GetRuntime().Scenes().LoadNow("MainMenu");
  Entity* camera = nullptr;
  ASSERT_TRUE(w.RunUntil(
      [&] {
        camera = w.Find("TitleOrbitCamera");
        auto* brain = w.GetRuntime().FindFirst<CameraBrain>();
        return camera && brain && brain->ActiveVirtualCamera() &&
               &brain->ActiveVirtualCamera()->GetEntity() == camera &&
               w.Find("MainmenuPanel")->ActiveInTree();
      },
      10.0))
      << "the title is up, seen through its own orbit";
  auto& orbit = *camera->GetComponent<RG_RotateAround>();
  w.Frames(2);  // past its start
  const float start = orbit.x;
  w.RealSeconds(2.0);
  EXPECT_NEAR(orbit.x - start, 2.0f * 360.0f / 50.0f, 1.0f) << "a turn every 50 seconds";
  const glm::vec3 stand = orbit.target->GetTransform().Position();
  EXPECT_NEAR(glm::distance(camera->GetTransform().Position(), stand), orbit.distance, 0.01f);

  // Today's reward comes up over the title on a first visit: taken away first.
  if (Entity* daily = w.Find("DailyRewardPanel"); daily && daily->ActiveInTree()) {
    w.Press("DailyRewardPanel/Close");
    w.Frames(2);
  }
  // Press on the aircraft's side and drag: the column goes, and the control turns the camera.
  Entity* column = w.Find("MainmenuPanel/Column");
  const UiBox area = w.Find("MainmenuPanel/DragArea")->GetComponent<UiRect>()->ScreenBounds();
  const glm::vec2 at = area.min + (area.max - area.min) * glm::vec2(0.5f, 0.6f);
  auto pointer = [&](PointerEvent::Kind kind, glm::vec2 where) {
    w.Device().BeginFrame();
    w.Device().PushPointer({kind, 0, where});
    w.Frames(1);
  };
  pointer(PointerEvent::Kind::Down, at);
  for (int i = 1; i <= 5; ++i) pointer(PointerEvent::Kind::Move, at + glm::vec2(12.0f * i, 0.0f));
  const auto* slide = w.Find("MainmenuPanel/DragArea")->GetComponent<SlidePanel>();
  ASSERT_TRUE(slide->IsDrag);
  EXPECT_FALSE(column->ActiveSelf()) << "the view is cleared while dragging";
  w.Buttons().SetAxis("Horizontal", 1.0f);
  const float before = orbit.x;
  w.Frames(10);
  EXPECT_NEAR(orbit.x - before, 10 * 1.0f * orbit.xSpeed * 0.02f, 0.5f)
      << "the control turns it, frame by frame";
  w.Buttons().SetAxis("Horizontal", 0.0f);
  pointer(PointerEvent::Kind::Up, at + glm::vec2(60.0f, 0.0f));
  w.Frames(1);
  EXPECT_FALSE(slide->IsDrag);
  EXPECT_TRUE(column->ActiveSelf()) << "and the column comes back when the drag ends";
}

}  // namespace
}  // namespace sky::test
