/*
 * Checks how a Singleton type finds its instance in the running scene, replaces it after a scene
 * change and deals with duplicates. Lookups go through GetInstance or Find, both of which return a
 * Ref that reads empty once its object is gone. Frames are stepped between a scene load or a
 * duplicate's removal and the checks that depend on it.
 */
#include "core/singleton.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/scene/find.h"
#include "support/test_world.h"

namespace sky {
namespace {

class TestManager : public Singleton<TestManager> {};

TEST(Singleton, FindsTheSceneInstanceAndFollowsSceneChanges) {
  test::TestWorld world;
  EXPECT_FALSE(TestManager::GetInstance()) << "absent manager reads empty";
  TestManager& first = world.GetScene().CreateEntity("M").AddComponent<TestManager>();
  EXPECT_EQ(TestManager::GetInstance().Get(), &first);

  world.GetRuntime().Scenes().Register("Next",
                                       [](Scene& s) { s.CreateEntity("M2").AddComponent<TestManager>(); });
  world.GetRuntime().Scenes().Load("Next");
  // The scene change needs a frame to take effect; only then is the old manager gone and M2 there
  // to be found.
  world.StepFrames(1);
  Ref<TestManager> next = TestManager::GetInstance();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->GetEntity().Name(), "M2") << "the destroyed old instance counts as empty";
}

TEST(Singleton, TheDuplicateFoundFirstIsDestroyedAndTheStoredOneStays) {
  // Find of a manager type is its GetInstance, duplicate rule included.
  const std::pair<const char*, Ref<TestManager> (*)()> accessors[] = {
      {"GetInstance", &TestManager::GetInstance}, {"Find", &Find<TestManager>}};
  for (const auto& [name, instance] : accessors) {
    SCOPED_TRACE(name);
    test::TestWorld world;
    // The name refers to activation, not creation: this entity is created first, so a search
    // reaches it before Early once both are active.
    Entity& later = world.GetScene().CreateEntity("Later");
    Entity& early = world.GetScene().CreateEntity("Early");
    TestManager& duplicate = later.AddComponent<TestManager>();
    TestManager& stored = early.AddComponent<TestManager>();
    later.SetActive(false);
    EXPECT_EQ(instance().Get(), &stored) << "the only active one is stored";
    later.SetActive(true);  // now the search finds the duplicate first
    // Held as a Ref because the component is about to be destroyed; the plain reference must not
    // be used after that, while the Ref can still be tested.
    Ref<TestManager> duplicateRef = duplicate;
    EXPECT_EQ(instance().Get(), &stored);
    world.StepFrames(1);
    EXPECT_FALSE(duplicateRef) << "the duplicate is destroyed";
    EXPECT_TRUE(later.ActiveSelf()) << "its entity, which may hold other parts, stays";
    EXPECT_EQ(instance().Get(), &stored);
  }
}

}  // namespace
}  // namespace sky
