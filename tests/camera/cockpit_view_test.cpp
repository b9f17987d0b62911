// The cockpit camera of a real aircraft: switching to it shows the cockpit (panel, gauges, frame)
// and hides the hull around the eye; switching back shows the hull again. The airspeed needle
// turns with the aircraft's speed.
#include "camera/cockpit_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>

#include "content/aircraft_builder.h"
#include "flight/aeroplane_controller.h"
#include "platform/camera/virtual_camera.h"
#include "platform/physics/rigid_body.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

TEST(CockpitViewTest, TheCockpitCameraShowsThePanelAndHidesTheHullAroundTheEye) {
  TestWorld world;
  const data::AircraftModel* model = SharedAircraftModelOrFirst("breeze", "test");
  ASSERT_TRUE(model);
  Entity& aircraft = BuildFlyableAircraft(world.GetScene(), {.model = model});
  auto* plane = aircraft.GetComponent<AeroplaneController>();
  Entity* cockpit = aircraft.FindChild("CockpitCamera");
  ASSERT_TRUE(plane && cockpit);
  auto* view = cockpit->GetComponent<CockpitView>();
  ASSERT_TRUE(view);
  ASSERT_FALSE(view->hiddenWhileOn.empty());
  world.StepFrames(2);
  plane->TurnOnStartCamera();  // the chase camera
  world.StepFrames(1);
  auto hullShown = [&] {
    for (Ref<MeshRenderer>& part : view->hiddenWhileOn)
      if (part.Get() && part.Get()->IsActiveAndEnabled()) return true;
    return false;
  };
  EXPECT_TRUE(hullShown());
  EXPECT_FALSE(cockpit->FindChild("Cockpit")->ActiveInTree());

  plane->ChangeCameraAngle();  // to the cockpit
  world.StepFrames(1);
  EXPECT_FALSE(hullShown()) << "seen from inside, the hull would be a see-through box";
  EXPECT_TRUE(cockpit->FindChild("Cockpit")->ActiveInTree());

  Entity* needle = view->speedNeedle.Get();
  ASSERT_TRUE(needle);
  const glm::quat atRest = needle->GetTransform().localRotation;
  aircraft.GetComponent<RigidBody>()->SetVelocity(aircraft.GetTransform().Forward() * 40.0f);
  world.StepFrames(3);
  EXPECT_GT(plane->ForwardSpeed(), 10.0f);
  EXPECT_NE(needle->GetTransform().localRotation, atRest) << "the airspeed needle follows the speed";

  plane->ChangeCameraAngle();  // back to the chase camera
  world.StepFrames(1);
  EXPECT_TRUE(hullShown());
}

// What the eye sees first along one ray from the cockpit camera: the drawn surface nearest it
// among the aircraft's shown meshes.
struct Sight {
  const Entity* entity = nullptr;
  float distance = 0.0f;  // metres from the eye
  bool seeThrough = false;
};

std::optional<float> RayHitsTriangle(const glm::vec3& from, const glm::vec3& dir, const glm::vec3& a,
                                     const glm::vec3& b, const glm::vec3& c) {
  const glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
  const float det = glm::dot(e1, p);
  if (std::abs(det) < 1e-12f) return std::nullopt;
  const glm::vec3 t = from - a;
  const float u = glm::dot(t, p) / det;
  const glm::vec3 q = glm::cross(t, e1);
  const float v = glm::dot(dir, q) / det;
  const float d = glm::dot(e2, q) / det;
  if (u < 0.0f || v < 0.0f || u + v > 1.0f || d <= 1e-4f) return std::nullopt;
  return d;
}

std::optional<Sight> FirstSight(Entity& aircraft, const glm::vec3& eye, const glm::vec3& dir) {
  std::optional<Sight> best;
  for (MeshRenderer* renderer : aircraft.GetComponentsInChildren<MeshRenderer>()) {
    if (!renderer->IsActiveAndEnabled() || !renderer->mesh) continue;
    const Mesh& mesh = *renderer->mesh;
    const glm::mat4 world = renderer->GetEntity().GetTransform().LocalToWorld();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const glm::vec3 a(world * glm::vec4(mesh.positions[mesh.indices[i]], 1.0f));
      const glm::vec3 b(world * glm::vec4(mesh.positions[mesh.indices[i + 1]], 1.0f));
      const glm::vec3 c(world * glm::vec4(mesh.positions[mesh.indices[i + 2]], 1.0f));
      const std::optional<float> d = RayHitsTriangle(eye, dir, a, b, c);
      if (d && (!best || *d < best->distance))
        best = Sight{&renderer->GetEntity(), *d, renderer->material && renderer->material->IsTransparent()};
    }
  }
  return best;
}

bool Under(const Entity* entity, const Entity* ancestor) {
  for (; entity; entity = entity->Parent())
    if (entity == ancestor) return true;
  return false;
}

// Every aircraft of the hangar, seen from its cockpit at full throttle (the blur disc's stage):
// rays from the eye across the whole picture meet no hull part in the face and nothing
// see-through, the gauges are seen unblocked, the canopy frame stands at the sides and something
// of the nose shows over the glare shield.
class CockpitOfEveryAircraft : public ::testing::TestWithParam<const char*> {};

TEST_P(CockpitOfEveryAircraft, ShowsPanelFrameAndNoseWithNoHullInTheFace) {
  TestWorld world;
  const data::AircraftModel* model = SharedAircraftModels().Find(GetParam());
  ASSERT_TRUE(model) << GetParam();
  Entity& aircraft = BuildFlyableAircraft(world.GetScene(), {.model = model, .pilotInput = false});
  aircraft.GetTransform().localPosition = {0.0f, 500.0f, 0.0f};
  aircraft.GetComponent<RigidBody>()->SetKinematic(true);
  auto* plane = aircraft.GetComponent<AeroplaneController>();
  Entity* camera = aircraft.FindChild("CockpitCamera");
  ASSERT_TRUE(plane && camera);
  world.StepFrames(2);
  plane->TurnOnStartCamera();
  plane->ChangeCameraAngle();  // to the cockpit
  plane->m_ThrottleChangeSpeed = 100.0f;
  plane->Move(0.0f, 0.0f, 0.0f, 1.0f, false, 0.0f);
  world.StepFrames(2);
  ASSERT_GT(plane->Throttle(), 0.9f);

  const Entity* cockpit = camera->FindChild("Cockpit");
  const Entity* panel = camera->FindChild("Cockpit/Panel");
  const Entity* frame = camera->FindChild("Cockpit/CanopyFrame");
  ASSERT_TRUE(cockpit && panel && frame);
  const glm::vec3 eye = camera->GetTransform().Position();
  const glm::quat look = camera->GetTransform().Rotation();
  const float tanHalf =
      std::tan(glm::radians(camera->GetComponent<VirtualCamera>()->lens.fieldOfView * 0.5f));
  // The glare shield's edge, seen from the eye: rays a little over it look for the nose.
  const Entity* shield = camera->FindChild("Cockpit/Panel/GlareShield");
  ASSERT_TRUE(shield);
  const glm::vec3 shieldAt = shield->GetTransform().localPosition;
  const float shieldSlope = (shieldAt.y + 0.015f) / (shieldAt.z - 0.05f);

  bool frameSeen = false, noseSeen = false;
  int hullRays = 0, sheetRays = 0;
  std::string hullSeen, sheetSeen;  // the first of each
  constexpr int kColumns = 48, kRows = 27;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // A 16:9 picture, corner to corner.
      const float x = (2.0f * (static_cast<float>(column) + 0.5f) / kColumns - 1.0f) * tanHalf * 16.0f / 9.0f;
      const float y = (1.0f - 2.0f * (static_cast<float>(row) + 0.5f) / kRows) * tanHalf;
      const std::optional<Sight> sight =
          FirstSight(aircraft, eye, glm::normalize(look * glm::vec3(x, y, 1.0f)));
      if (!sight) continue;
      const std::string seen =
          "'" + sight->entity->Name() + "' " + std::to_string(sight->distance) + " m ahead";
      frameSeen = frameSeen || Under(sight->entity, frame);
      if (sight->seeThrough && sheetRays++ == 0) sheetSeen = seen;
      if (!Under(sight->entity, cockpit) && sight->distance < 0.75f && hullRays++ == 0) hullSeen = seen;
      if (std::abs(x) < 0.35f && y > shieldSlope && y < shieldSlope + 0.12f && !Under(sight->entity, panel) &&
          !Under(sight->entity, frame))
        noseSeen = true;
    }
  }
  EXPECT_EQ(hullRays, 0) << GetParam() << ": hull in the face, first " << hullSeen;
  EXPECT_EQ(sheetRays, 0) << GetParam() << ": a see-through sheet, first " << sheetSeen;
  EXPECT_TRUE(frameSeen) << GetParam() << ": the canopy frame";
  EXPECT_TRUE(noseSeen) << GetParam() << ": the nose over the glare shield";

  for (const char* gauge : {"Airspeed", "Attitude", "Altimeter", "Throttle"}) {
    const Entity* dial = panel->FindChild(std::string("Gauges/") + gauge);
    ASSERT_TRUE(dial) << gauge;
    const glm::vec3 toDial = dial->GetTransform().Position() - eye;
    const std::optional<Sight> sight = FirstSight(aircraft, eye, glm::normalize(toDial));
    ASSERT_TRUE(sight) << GetParam() << ": " << gauge;
    EXPECT_TRUE(Under(sight->entity, dial))
        << GetParam() << ": the " << gauge << " is behind '" << sight->entity->Name() << "'";
    // Inside the picture, so the player can read it.
    const glm::vec3 inView = glm::inverse(look) * toDial;
    EXPECT_LT(std::abs(inView.y / inView.z), tanHalf * 0.95f) << GetParam() << ": " << gauge;
    EXPECT_LT(std::abs(inView.x / inView.z), tanHalf * 16.0f / 9.0f * 0.95f) << GetParam() << ": " << gauge;
  }
}

INSTANTIATE_TEST_SUITE_P(Hangar, CockpitOfEveryAircraft,
                         ::testing::Values("breeze", "corkscrew", "twinblade", "longhaul", "packhorse",
                                           "arrowhead"));

}  // namespace
}  // namespace sky::test
