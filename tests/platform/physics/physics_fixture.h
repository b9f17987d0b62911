#pragma once
// A headless runtime with a physics world, and a component that records the contact callbacks it
// receives, for the physics tests.

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "support/test_world.h"

namespace sky::test {

class PhysicsTestWorld {
public:
  explicit PhysicsTestWorld(std::function<void(Scene&)> build = {}, PhysicsSettings settings = {})
      : world_(std::move(build)), physics_(world_.GetRuntime(), settings) {}

  TestWorld& World() { return world_; }
  PhysicsWorld& Physics() { return physics_; }
  Scene& GetScene() { return world_.GetScene(); }
  void Steps(int count) { world_.StepPhysicsSteps(count); }

private:
  TestWorld world_;
  PhysicsWorld physics_;  // goes before the runtime it is installed in
};

// Logs "collision:<other name>", "enter:<other>", "stay:<other>", "exit:<other>".
class ContactLog : public Component {
public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;

  void OnCollisionEnter(const Collision& collision) override {
    events.push_back("collision:" + (collision.other ? collision.other->Name() : std::string("?")));
    collisions.push_back(collision);
  }
  void OnTriggerEnter(Entity& other) override { events.push_back("enter:" + other.Name()); }
  void OnTriggerStay(Entity& other) override { events.push_back("stay:" + other.Name()); }
  void OnTriggerExit(Entity& other) override { events.push_back("exit:" + other.Name()); }

  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }
};

// A static box floor, top face at y = 0.
inline Entity& MakeFloor(Scene& scene, const std::string& tag = "Ground") {
  Entity& floor = scene.CreateEntity("Floor");
  floor.SetTag(tag);
  floor.GetTransform().localPosition = {0, -0.5f, 0};
  floor.AddComponent<BoxCollider>(BoxColliderDesc{.size = {200, 1, 200}});
  return floor;
}

}  // namespace sky::test
