// Collision-enter and trigger enter/stay/exit callbacks.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace sky::test {
namespace {

TEST(ContactsTest, CollisionEnterOnceWithOtherTagAndImpactSpeed) {
  PhysicsTestWorld w([](Scene& scene) { MakeFloor(scene); });
  Entity& ball = w.GetScene().CreateEntity("Ball");
  // The ball has a radius of 0.5, so from a centre at 5.5 it falls 5 units before it touches the
  // floor at y = 0.
  ball.GetTransform().localPosition = {0, 5.5f, 0};
  ball.AddComponent<SphereCollider>();
  // Drag is off so that the free-fall formula below holds: sqrt(2 * 9.81 * 5) is about 9.9 units
  // per second.
  auto& body = ball.AddComponent<RigidBody>(RigidBodyDesc{.drag = 0.0f});
  auto& log = ball.AddComponent<ContactLog>();
  auto& floorLog = w.GetScene().Find("Floor")->AddComponent<ContactLog>();
  w.Steps(150);  // falls 5 units (about 1 s), then rests

  ASSERT_EQ(log.collisions.size(), 1u) << "resting on the floor is not a new contact";
  const Collision& hit = log.collisions[0];
  EXPECT_EQ(hit.otherTag, "Ground");
  EXPECT_EQ(hit.other.Get(), w.GetScene().Find("Floor"));
  EXPECT_NEAR(glm::length(hit.relativeVelocity), std::sqrt(2.0f * 9.81f * 5.0f), 0.5f)
      << "speed before the impact";
  // The normal handed to the ball points up, away from the floor it hit.
  EXPECT_GT(hit.normal.y, 0.9f);
  ASSERT_EQ(floorLog.collisions.size(), 1u) << "both sides hear of it";
  EXPECT_EQ(floorLog.collisions[0].otherTag, "Untagged");
  EXPECT_NEAR(body.Position().y, 0.5f, 0.05f);

  // At 6 units per second upwards the ball is back after 2 * 6 / 9.81, about 1.2 s or 61 steps of
  // 0.02 s, well within the 150.
  body.SetVelocity({0, 6, 0});  // bounce off and land again: a second contact
  w.Steps(150);
  EXPECT_EQ(log.collisions.size(), 2u);
}

TEST(ContactsTest, ContactOnAChildColliderReachesTheChildAndTheBody) {
  PhysicsTestWorld w([](Scene& scene) { MakeFloor(scene, "Water"); });
  Entity& plane = w.GetScene().CreateEntity("Plane");
  plane.GetTransform().localPosition = {0, 3, 0};
  auto& bodyLog = plane.AddComponent<ContactLog>();
  // The body sits on the parent, which has no collider of its own; the shape that touches the
  // floor belongs to the child. The contact must reach the logs of both entities, once each.
  plane.AddComponent<RigidBody>();
  Entity& hull = w.GetScene().CreateEntity("Hull", &plane);
  hull.GetTransform().localPosition = {0, -1, 0};
  hull.AddComponent<BoxCollider>();
  auto& hullLog = hull.AddComponent<ContactLog>();
  w.Steps(100);
  EXPECT_EQ(bodyLog.Count("collision:Floor"), 1);
  EXPECT_EQ(hullLog.Count("collision:Floor"), 1);
}

TEST(ContactsTest, ABodyWithSeveralCollidersIsOneOtherAndHearsEachContactOnce) {
  PhysicsTestWorld w([](Scene& scene) { MakeFloor(scene); });
  Entity& zone = w.GetScene().CreateEntity("Zone");
  zone.GetTransform().localPosition = {0, 6, 0};
  // The trigger spans y = 5 to 7. The skids reach 0.5 below and above the plane's centre, so the
  // plane enters at about y = 7.5, is out again below 4.5 and ends on the floor at 0.5.
  zone.AddComponent<BoxCollider>(BoxColliderDesc{.size = {20, 2, 20}, .isTrigger = true});
  auto& zoneLog = zone.AddComponent<ContactLog>();
  Entity& plane = w.GetScene().CreateEntity("Plane");
  plane.GetTransform().localPosition = {0, 9, 0};
  plane.AddComponent<RigidBody>();
  auto& planeLog = plane.AddComponent<ContactLog>();
  for (float x : {-2.0f, 2.0f}) {  // two skids side by side: they meet the trigger and the floor together
    Entity& skid = w.GetScene().CreateEntity("Skid", &plane);
    skid.GetTransform().localPosition = {x, 0, 0};
    skid.AddComponent<BoxCollider>(BoxColliderDesc{.size = {1, 1, 3}});
  }
  w.Steps(150);
  // Two skids make two overlapping pairs with the zone, so a count kept for each collider would
  // give 2 here.
  EXPECT_EQ(zoneLog.Count("enter:Plane"), 1) << "the trigger names the body, once";
  EXPECT_EQ(zoneLog.Count("exit:Plane"), 1);
  EXPECT_EQ(planeLog.Count("enter:Zone"), 1);
  EXPECT_EQ(planeLog.Count("exit:Zone"), 1);
  EXPECT_EQ(planeLog.Count("collision:Floor"), 1);
}

// The constructor builds the whole scene, so each test starts with the ball at the origin, already
// moving but not yet stepped.
class TriggerTest : public ::testing::Test {
protected:
  // A ball flies along +x through a trigger box centred at x = 10.
  TriggerTest() {
    Entity& zone = w.GetScene().CreateEntity("Zone");
    zone.GetTransform().localPosition = {10, 0, 0};
    zone.AddComponent<BoxCollider>(BoxColliderDesc{.size = {4, 4, 4}, .isTrigger = true});
    zoneLog = &zone.AddComponent<ContactLog>();
    Entity& ball = w.GetScene().CreateEntity("Ball");
    ball.AddComponent<SphereCollider>();
    // Without gravity the ball keeps to y = 0 and passes straight through the middle of the box.
    ballBody = &ball.AddComponent<RigidBody>(RigidBodyDesc{.useGravity = false});
    ballLog = &ball.AddComponent<ContactLog>();
    ballBody->SetVelocity({10, 0, 0});
  }
  PhysicsTestWorld w;
  // These point at components of entities in w's scene, so they are usable just as long as those
  // entities live.
  ContactLog* zoneLog = nullptr;
  ContactLog* ballLog = nullptr;
  RigidBody* ballBody = nullptr;
};

TEST_F(TriggerTest, EnterStayExitOnBothSidesAndNoCollision) {
  // At 0.2 units a step, 200 steps carry the ball 40 units, far past the point at x = 12.5 where
  // it leaves the trigger.
  w.Steps(200);
  EXPECT_EQ(zoneLog->Count("enter:Ball"), 1);
  EXPECT_EQ(zoneLog->Count("exit:Ball"), 1);
  EXPECT_EQ(ballLog->Count("enter:Zone"), 1);
  EXPECT_EQ(ballLog->Count("exit:Zone"), 1);
  // Overlapping from x = 7.5 to 12.5 at 0.2 units a step: about 25 steps inside.
  EXPECT_NEAR(zoneLog->Count("stay:Ball"), 25, 2);
  EXPECT_TRUE(ballLog->collisions.empty());
  EXPECT_FLOAT_EQ(ballBody->Velocity().x, 10.0f) << "a trigger does not block";
  // Order: enter first, stays, then exit.
  EXPECT_EQ(zoneLog->events.front(), "enter:Ball");
  EXPECT_EQ(zoneLog->events.back(), "exit:Ball");
}

TEST_F(TriggerTest, SwitchingTheOtherColliderOffInsideEndsTheOverlap) {
  w.World().RunUntil([&] { return zoneLog->Count("enter:Ball") == 1; });
  // The ball is stopped just inside, so the exit expected below can come from switching off its
  // collider and not from flying out.
  ballBody->SetVelocity({0, 0, 0});
  w.Steps(3);
  ballBody->GetEntity().GetComponent<SphereCollider>()->SetEnabled(false);
  w.Steps(3);
  EXPECT_EQ(zoneLog->Count("exit:Ball"), 1) << "the trigger is not left believing the ball is inside";
  // Once the exit has been heard, the number of stays must stand still.
  const int stays = zoneLog->Count("stay:Ball");
  w.Steps(3);
  EXPECT_EQ(zoneLog->Count("stay:Ball"), stays);
}

TEST_F(TriggerTest, DestroyingTheOtherInsideEndsTheStays) {
  w.World().RunUntil([&] { return zoneLog->Count("enter:Ball") == 1; });
  w.World().GetRuntime().Destroy(ballBody->GetEntity());
  // One step passes before the stays are counted, so a stay reported during that step does not
  // matter. From the destruction on, the test leaves ballBody and ballLog alone, as their entity
  // is gone.
  w.Steps(1);
  const int stays = zoneLog->Count("stay:Ball");
  w.Steps(5);
  EXPECT_EQ(zoneLog->Count("stay:Ball"), stays);
  // The zone has a collider but no RigidBody, so the ball was the one body in this world.
  EXPECT_EQ(w.Physics().BodyCount(), 0u);
}

TEST(ContactsTest, BodyCrossingALargeTriggerStaysInsideWithoutGapsAndStillThingsInsideAreNotHeard) {
  PhysicsTestWorld w;
  Entity& zone = w.GetScene().CreateEntity("Zone");
  zone.GetTransform().localPosition = {50, 0, 0};
  zone.GetTransform().SetLocalEulerAngles({0, 30, 0});  // turned: inside is not the world-axis box
  zone.AddComponent<BoxCollider>(BoxColliderDesc{.size = {60, 20, 60}, .isTrigger = true});
  ContactLog& zoneLog = zone.AddComponent<ContactLog>();
  Entity& rock = w.GetScene().CreateEntity("Rock");  // static, well inside
  // The rock covers z = 4 to 6 while the plane's colliders stay within 2 of z = 0, so the plane
  // flies past without touching it.
  rock.GetTransform().localPosition = {50, 0, 5};
  rock.AddComponent<BoxCollider>(BoxColliderDesc{.size = {2, 2, 2}});

  Entity& plane = w.GetScene().CreateEntity("Plane");
  plane.AddComponent<BoxCollider>(BoxColliderDesc{.size = {1, 1, 4}});
  Entity& wing = w.GetScene().CreateEntity("Wing", &plane);
  // The wing is a second collider on the same body, so the enter and exit counts below also show
  // that the two are heard as one.
  wing.AddComponent<BoxCollider>(BoxColliderDesc{.size = {6, 0.2f, 1}});
  auto& body = plane.AddComponent<RigidBody>(RigidBodyDesc{.useGravity = false});
  body.SetVelocity({20, 0, 0});
  std::vector<int> insideSteps;
  // Stepping singly ties each stay to its step; a step is noted once even if it brought more than
  // one stay.
  for (int step = 0; step < 300; ++step) {
    const int staysBefore = zoneLog.Count("stay:Plane");
    w.Steps(1);
    if (zoneLog.Count("stay:Plane") > staysBefore) insideSteps.push_back(step);
  }
  EXPECT_EQ(zoneLog.Count("enter:Plane"), 1);
  EXPECT_EQ(zoneLog.Count("exit:Plane"), 1);
  ASSERT_FALSE(insideSteps.empty());
  // The span equals the count just when no step is missing: stays at 40, 41 and 43 would span 4
  // steps but count 3.
  EXPECT_EQ(insideSteps.back() - insideSteps.front() + 1, static_cast<int>(insideSteps.size()))
      << "a stay every step from entering to leaving, deep inside too";
  // Along the x axis the turned box is 60 / cos 30 = 69 m long: about 170 steps at 0.4 m a step.
  EXPECT_GT(insideSteps.size(), 150u);
  EXPECT_EQ(zoneLog.Count("enter:Rock") + zoneLog.Count("stay:Rock"), 0) << "still colliders are never heard";
}

// A collider without a body never moves on its own, but game code may move it (or what it hangs
// under) at any time: after sitting still for a while, it is met at once where it now is.
TEST(ContactsTest, StillCollidersMovedByGameCodeAreMetWhereTheyNowAre) {
  struct Case {
    const char* name;
    bool underParent;  // the move is made on the entity it hangs under
    bool turn;         // turned on its side, it stands 4 high instead of 1
    bool trigger;
  };
  for (const Case& c :
       {Case{"moved", false, false, false}, Case{"turned", false, true, false},
        Case{"parent moved", true, false, false}, Case{"trigger moved", false, false, true}}) {
    SCOPED_TRACE(c.name);
    PhysicsTestWorld w([](Scene& scene) { MakeFloor(scene); });
    Entity& holder = w.GetScene().CreateEntity("Holder");
    Entity& shelf = w.GetScene().CreateEntity("Shelf", c.underParent ? &holder : nullptr);
    (c.underParent ? holder : shelf).GetTransform().localPosition = {100, 0, 0};
    shelf.AddComponent<BoxCollider>(BoxColliderDesc{.size = {4, 1, 4}, .isTrigger = c.trigger});
    ContactLog& shelfLog = shelf.AddComponent<ContactLog>();
    Entity& ball = w.GetScene().CreateEntity("Ball");
    // With a radius of 0.5 the ball starts out touching the floor, 110 units away from the shelf.
    const glm::vec3 resting{-10, 0.5f, 0};
    ball.GetTransform().localPosition = resting;
    ball.AddComponent<SphereCollider>();
    RigidBody& body = ball.AddComponent<RigidBody>();
    w.Steps(50);  // the ball rests on the floor, the shelf sits still far away
    ASSERT_TRUE(shelfLog.events.empty());

    Transform& moved = (c.underParent ? holder : shelf).GetTransform();
    // Game code writes the transform and tells the physics nothing. The shelf's own offset under
    // the holder is zero, so moving the holder brings it to the same place.
    moved.localPosition = {0, 2, 0};
    if (c.turn) moved.SetLocalEulerAngles({0, 0, 90});
    w.Steps(1);
    if (c.trigger) {
      // The trigger makes a second move, now onto the ball, which lies still; the enter has to
      // come from the box's motion alone.
      moved.localPosition = resting;
      w.Steps(1);
      EXPECT_EQ(shelfLog.Count("enter:Ball"), 1) << "the box moved over the resting ball";
      continue;
    }
    // The box is centred at y = 2. Lying flat it reaches 0.5 higher, to 2.5; turned by 90 degrees
    // about z its 4-unit side stands upright and reaches 2 higher, to 4. The ray from y = 20
    // should therefore travel 17.5 or 16.
    const float top = c.turn ? 4.0f : 2.5f;
    const auto hit = w.Physics().Raycast({0, 20, 0}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 20.0f - top, 1e-3f) << "rays meet it where it now is";
    // The centre starts 3 above the top, so the ball falls 2.5 before it touches, which takes
    // about 0.7 s of the 2 s stepped below.
    ball.GetTransform().localPosition = {0, top + 3.0f, 0};
    body.SetVelocity({0, 0, 0});
    w.Steps(100);
    EXPECT_NEAR(body.Position().y, top + 0.5f, 0.05f) << "a ball dropped onto it lands on it";
    EXPECT_EQ(shelfLog.Count("collision:Ball"), 1);
  }
}

}  // namespace
}  // namespace sky::test
