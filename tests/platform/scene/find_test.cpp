/*
 * Looks up components and roles by type, both across the running world and on a single entity, and
 * follows the returned refs through deactivation and destruction. Refs turn empty once the
 * target's destruction has been carried out by a frame. The last test covers runtime services,
 * which are plain pointers filed by type.
 */
#include "platform/scene/find.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sky {
namespace {

// A role: an interface a component implements alongside Component. Component comes first, so
// the role sits at an offset inside the object (the case a plain pointer cast gets wrong).
class Greeter {
public:
  virtual ~Greeter() = default;
  virtual int Greet() const = 0;
};
class Speaker : public Component, public Greeter {
public:
  int Greet() const override { return 7; }
};
class Bystander : public Component {};

TEST(Find, ReachesComponentsAndRolesAsRefsThatEmptyWhenTheTargetGoes) {
  test::TestWorld world;
  EXPECT_FALSE(Find<Greeter>()) << "nothing implements the role yet";
  Entity& quiet = world.GetScene().CreateEntity("Quiet");
  quiet.AddComponent<Bystander>();
  Entity& loud = world.GetScene().CreateEntity("Loud");
  Speaker& speaker = loud.AddComponent<Speaker>();

  const Ref<Greeter> role = Find<Greeter>();
  ASSERT_TRUE(role);
  EXPECT_EQ(role->Greet(), 7);
  EXPECT_EQ(role.As<Component>().Get(), &speaker) << "the component behind the role";
  EXPECT_EQ(Find<Speaker>().Get(), &speaker);
  EXPECT_EQ(FindOn<Greeter>(loud).Get(), role.Get());
  EXPECT_FALSE(FindOn<Greeter>(quiet));
  // The role pointer differs in address from the component, yet a ref made from it must equal the
  // one that Find returned.
  const Ref<Greeter> fromPointer = static_cast<Greeter*>(&speaker);
  EXPECT_EQ(fromPointer, role);

  loud.SetActive(false);
  EXPECT_FALSE(Find<Greeter>()) << "an inactive entity's components are not found";
  EXPECT_TRUE(FindOn<Greeter>(loud)) << "but its own entity still holds the role";
  loud.SetActive(true);

  world.GetRuntime().Destroy(loud);
  world.StepFrames(1);
  EXPECT_FALSE(role);
  EXPECT_FALSE(fromPointer);
  EXPECT_FALSE(Find<Greeter>());
}

TEST(Find, ReadsEmptyWithoutALiveRuntime) {
  // No world exists in this test, so the lookup has no runtime to ask and must return an empty ref
  // instead of failing.
  EXPECT_FALSE(Find<Greeter>());
  EXPECT_FALSE(Find<Speaker>());
}

TEST(RuntimeServices, AServiceIsReachedOnlyUnderItsOwnTypeAndUntilItIsCleared) {
  struct Counter {
    int count = 0;
  };
  struct Other {};
  test::TestWorld world;
  Runtime& runtime = world.GetRuntime();
  Counter counter;
  EXPECT_EQ(runtime.Service<Counter>(), nullptr);
  // The runtime hands back this same address, so the counter must stay alive until it is cleared
  // with nullptr. A const request shares the slot of the plain type.
  runtime.SetService<Counter>(&counter);
  EXPECT_EQ(runtime.Service<Counter>(), &counter);
  EXPECT_EQ(runtime.Service<const Counter>(), &counter);
  EXPECT_EQ(runtime.Service<Other>(), nullptr);
  runtime.SetService<Counter>(nullptr);
  EXPECT_EQ(runtime.Service<Counter>(), nullptr);
}

}  // namespace
}  // namespace sky
