// Which camera the frame is drawn from: the enabled one of highest depth, the most recently
// enabled among equals, as of the moment it is asked.

#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/entity.h"
#include "support/test_world.h"

namespace sky {
namespace {

// Each case builds a fresh world with three cameras, confirms that Front is the main one, applies
// a single change and asks again. No frame is stepped between the change and the question, so an
// answer refreshed only once a frame would fail. The cases are plain data: a function that makes
// the change and the name of the object expected to win.
TEST(Camera, MainIsTheDeepestEnabledCameraAndFollowsEveryChangeAtOnce) {
  // Front (depth 1) is the main camera over Back (0); Spare (depth 0) is off.
  struct Cameras {
    Camera *front, *back, *spare;
  };
  struct Case {
    const char* name;
    std::function<void(Cameras&, test::TestWorld&)> change;
    std::string expected;  // the object of the main camera afterwards, "" for none
  };
  const std::vector<Case> cases = {
      {"another made deeper", [](Cameras& c, test::TestWorld&) { c.back->depth = 2; }, "Back"},
      {"another made as deep (the more recently enabled wins)",
       [](Cameras& c, test::TestWorld&) { c.back->depth = 1; }, "Back"},
      {"the main one made shallower", [](Cameras& c, test::TestWorld&) { c.front->depth = -1; }, "Back"},
      {"a camera that is off made deeper: it stays off",
       [](Cameras& c, test::TestWorld&) { c.spare->depth = 9; }, "Front"},
      {"a camera enabled as deep as the main one",
       [](Cameras& c, test::TestWorld&) {
         // Depth 1 only ties with Front; being enabled last decides it.
         c.spare->depth = 1;
         c.spare->SetEnabled(true);
       },
       "Spare"},
      {"a camera added deeper",
       [](Cameras&, test::TestWorld& w) {
         w.GetScene().CreateEntity("New").AddComponent<Camera>().depth = 5;
       },
       "New"},
      {"the main one disabled", [](Cameras& c, test::TestWorld&) { c.front->SetEnabled(false); }, "Back"},
      {"the main one's object switched off",
       [](Cameras& c, test::TestWorld&) { c.front->GetEntity().SetActive(false); }, "Back"},
      {"the main one destroyed",
       [](Cameras& c, test::TestWorld& w) { w.GetRuntime().Destroy(c.front->GetEntity()); }, "Back"},
      {"every camera off",
       [](Cameras& c, test::TestWorld&) {
         // With Front alone off, Back would take over; Spare is off from the start, so nothing is
         // left.
         c.front->SetEnabled(false);
         c.back->SetEnabled(false);
       },
       ""},
  };
  for (const Case& c : cases) {
    test::TestWorld w;
    const auto add = [&w](const char* name, int depth, bool enabled) {
      Camera& camera = w.GetScene().CreateEntity(name).AddComponent<Camera>();
      camera.depth = depth;
      camera.SetEnabled(enabled);
      return &camera;
    };
    // Braces evaluate left to right, so Front is enabled before Back; the equal-depth case relies
    // on Back being the later one.
    Cameras cameras{add("Front", 1, true), add("Back", 0, true), add("Spare", 0, false)};
    w.StepFrames(2);
    ASSERT_EQ(Camera::Main(w.GetRuntime()), cameras.front) << c.name;
    // Asking twice with nothing changed must agree, and the change then comes after an answer has
    // already been given.
    ASSERT_EQ(Camera::Main(w.GetRuntime()), cameras.front) << c.name << ": asked again";

    c.change(cameras, w);
    const Camera* main = Camera::Main(w.GetRuntime());
    EXPECT_EQ(main ? main->GetEntity().Name() : "", c.expected) << c.name;
  }
}

}  // namespace
}  // namespace sky
