/*
 * Pins down when components receive their callbacks and when lookups and refs notice a change.
 * Most tests let components write to a shared log, step the world by whole frames and compare the
 * log with an exact sequence. The frame length matters: 0.02 seconds contains one physics step,
 * while 0.001 is too short for one, which keeps step entries out of the log. Destruction is
 * requested first and carried out at the end of the frame, so several tests look both before and
 * after that point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace sky {
namespace {

// Records every callback it receives into a shared log, prefixed with its name.
class Recorder : public Component {
public:
  // The log is held by reference and written to as late as OnDestroy, so it must be declared
  // before the world that owns the component.
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnPhysicsStep() override { Note("step"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

private:
  void Note(const char* what) { log_.push_back(name_ + ":" + what); }
  std::vector<std::string>& log_;
  std::string name_;
};

// Each case brings a component to life in its own way and must give the same order: create,
// enable, start, step, frame, late. Each runs in a fresh world, so nothing carries over.
TEST(Lifecycle, CallbackOrderForEachWayAnEntityComesToLife) {
  struct Case {
    const char* name;
    std::function<void(test::TestWorld&, std::vector<std::string>&)> act;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"created active by the scene builder",
       [](test::TestWorld& w, std::vector<std::string>& log) {
         w.GetRuntime().Scenes().Register(
             "Built", [&log](Scene& s) { s.CreateEntity("A").AddComponent<Recorder>(log, "a"); });
         w.GetRuntime().Scenes().LoadNow("Built");
         w.StepFrames(1, 0.02);
       },
       {"a:create", "a:enable", "a:start", "a:step", "a:frame", "a:late"}},
      {"created inactive, activated later",
       [](test::TestWorld& w, std::vector<std::string>& log) {
         Entity& e = w.GetScene().CreateEntity("A");
         // The entity is inactive before the component is attached, so even create is held back:
         // the log must still be empty when the marker is written a frame later.
         e.SetActive(false);
         e.AddComponent<Recorder>(log, "a");
         w.StepFrames(1, 0.02);
         log.push_back("--activate");
         e.SetActive(true);
         w.StepFrames(1, 0.02);
       },
       {"--activate", "a:create", "a:enable", "a:start", "a:step", "a:frame", "a:late"}},
      {"spawned by another component mid-frame",
       [](test::TestWorld& w, std::vector<std::string>& log) {
         struct Spawner : Component {
           std::vector<std::string>* log;
           bool done = false;
           void OnFrame() override {
             // The case steps two frames, so without this flag a second entity would be spawned
             // and add its own entries.
             if (done) return;
             done = true;
             log->push_back("spawn");
             // The builder runs inside the Spawn call, and create waits until it has returned,
             // hence "built" before "b:create". The new component gets a single late entry over
             // two frames, so it takes no part in the late pass of the frame that spawned it.
             GetRuntime().Spawn(
                 [this](Scene& s) -> Entity& {
                   Entity& e = s.CreateEntity("B");
                   e.AddComponent<Recorder>(*log, "b");
                   log->push_back("built");
                   return e;
                 },
                 {}, glm::quat(1, 0, 0, 0));
           }
         };
         // The log pointer is filled in after attachment, which is early enough because OnFrame
         // first runs in the steps below.
         w.GetScene().CreateEntity("S").AddComponent<Spawner>().log = &log;
         w.StepFrames(2, 0.02);
       },
       {"spawn", "built", "b:create", "b:enable", "b:start", "b:step", "b:frame", "b:late"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    test::TestWorld world;
    c.act(world, log);
    EXPECT_EQ(log, c.expected);
  }
}

TEST(Lifecycle, BuilderFieldsAreSetBeforeCreate) {
  struct Probe : Component {
    int value = 0;
    // Starting at -1 tells a create that never ran from one that ran too early and saw the default
    // 0.
    int seenAtCreate = -1;
    void OnCreate() override { seenAtCreate = value; }
  };
  Probe* probe = nullptr;
  // The value is assigned after AddComponent has returned, so create must wait for the whole
  // builder and not run on attachment.
  test::TestWorld world([&](Scene& s) {
    probe = &s.CreateEntity("P").AddComponent<Probe>();
    probe->value = 7;
  });
  EXPECT_EQ(probe->seenAtCreate, 7);
}

TEST(Lifecycle, DeactivationDisablesTheSubtreeAndDestroyRunsOnce) {
  std::vector<std::string> log;
  test::TestWorld world;
  Entity& parent = world.GetScene().CreateEntity("P");
  Entity& child = world.GetScene().CreateEntity("C", &parent);
  parent.AddComponent<Recorder>(log, "p");
  child.AddComponent<Recorder>(log, "c");
  world.StepFrames(1, 0.001);
  // Drops the entries of the first start-up, so the log below shows that reactivation brings
  // enable back but neither create nor start.
  log.clear();

  parent.SetActive(false);
  // Only the parent's own flag changes. The child keeps its flag and is inactive through the tree,
  // which is why it comes back with the parent.
  EXPECT_FALSE(child.ActiveInTree());
  EXPECT_TRUE(child.ActiveSelf());
  world.StepFrames(1, 0.001);
  parent.SetActive(true);
  world.GetRuntime().Destroy(parent);
  // The second request falls in the same frame, before the first is carried out, and must not add
  // another disable or destroy.
  world.GetRuntime().Destroy(parent);
  world.StepFrames(1, 0.001);
  // The doomed pair still gets its frame and late callbacks. After them the whole subtree is
  // disabled, parent first, before either is destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"p:disable", "c:disable", "p:enable", "c:enable", "p:frame",
                                           "c:frame", "p:late", "c:late", "p:disable", "c:disable",
                                           "p:destroy", "c:destroy"}));
}

TEST(Lifecycle, DestroyedEntityHandlesReadEmptyFromTheEndOfThatFrame) {
  struct Checker : Component {
    Ref<Entity> target;
    bool sawTargetAfterDestroy = false;
    // Overwritten in each late pass, so the test reads the value from the last frame, after the
    // killer's OnFrame has called Destroy.
    void OnLateFrame() override { sawTargetAfterDestroy = static_cast<bool>(target); }
  };
  std::vector<std::string> victimLog;
  test::TestWorld world;
  Entity& victim = world.GetScene().CreateEntity("Victim");
  Ref<Component> victimPart = &victim.AddComponent<Recorder>(victimLog, "v");
  Checker& checker = world.GetScene().CreateEntity("Checker").AddComponent<Checker>();
  checker.target = victim;
  world.StepFrames(1);

  struct Killer : Component {
    Ref<Entity> target;
    void OnFrame() override {
      // The check matters on later frames, when the ref has emptied and must not be dereferenced.
      if (target) GetRuntime().Destroy(*target);
    }
  };
  world.GetScene().CreateEntity("Killer").AddComponent<Killer>().target = victim;
  world.StepFrames(1);  // the killer starts; its first frame destroys the victim
  EXPECT_TRUE(checker.sawTargetAfterDestroy) << "still readable within the frame of Destroy";
  EXPECT_FALSE(checker.target) << "empty from the end of that frame";
  EXPECT_FALSE(victimPart);
  EXPECT_EQ(world.GetScene().Find("Victim"), nullptr);
}

TEST(Lifecycle, FindFirstSkipsInactiveAndDestroyed) {
  struct Manager : Component {};
  test::TestWorld world;
  Entity& a = world.GetScene().CreateEntity("A");
  Manager& first = a.AddComponent<Manager>();
  Manager& second = world.GetScene().CreateEntity("B").AddComponent<Manager>();
  EXPECT_EQ(world.GetRuntime().FindFirst<Manager>(), &first);
  a.SetActive(false);
  EXPECT_EQ(world.GetRuntime().FindFirst<Manager>(), &second);
  // A destroyed component drops out of lookups at once, without waiting for the end of the frame.
  // The first manager is still inactive, so nothing is left to find.
  world.GetRuntime().Destroy(second.GetEntity());
  EXPECT_EQ(world.GetRuntime().FindFirst<Manager>(), nullptr);
  a.SetActive(true);
  world.StepFrames(1);
  EXPECT_EQ(world.GetRuntime().FindFirst<Manager>(), &first);
  EXPECT_EQ(world.GetRuntime().FindAll<Manager>().size(), 1u);
}

TEST(Lifecycle, LookupsSeeComponentsAttachedAndDestroyedBetweenThemInCreationOrder) {
  struct Manager : Component {};
  struct Other : Component {};
  test::TestWorld world;
  Runtime& runtime = world.GetRuntime();
  Scene& scene = world.GetScene();
  // Joins the entity names in the order FindAll returns them, so one string checks both membership
  // and order.
  auto names = [&] {
    std::string out;
    for (Manager* m : runtime.FindAll<Manager>()) out += m->GetEntity().Name();
    return out;
  };
  scene.CreateEntity("A").AddComponent<Manager>();
  Entity& b = scene.CreateEntity("B");
  b.AddComponent<Manager>();
  EXPECT_EQ(names(), "AB");
  scene.CreateEntity("C").AddComponent<Manager>();
  scene.CreateEntity("x").AddComponent<Other>();
  EXPECT_EQ(names(), "ABC") << "attached after a lookup";
  runtime.Destroy(b);
  scene.CreateEntity("D").AddComponent<Manager>();  // attached before the destroy is carried out
  world.StepFrames(1);
  EXPECT_EQ(names(), "ACD") << "the destroyed one struck out, the one attached meanwhile kept";
  // Removes A, the first in order, and E is attached once it is gone, giving "CDE".
  runtime.Destroy(*runtime.FindFirst<Manager>());
  world.StepFrames(1);
  scene.CreateEntity("E").AddComponent<Manager>();
  EXPECT_EQ(names(), "CDE");
  EXPECT_EQ(runtime.FindFirst<Other>()->GetEntity().Name(), "x");
}

TEST(Lifecycle, APassVisitsEachComponentOnceInAttachmentOrderAsEnabledWhenItsTurnComes) {
  // The switcher, second of four, changes the others during its OnFrame: "a" behind it and "c"
  // ahead of it come back, "d" ahead of it goes.
  struct Switcher : Component {
    std::vector<std::string>* log;
    std::vector<Component*> enable, disable;
    void OnFrame() override {
      log->push_back("s:frame");
      for (Component* c : enable) c->SetEnabled(true);
      for (Component* c : disable) c->SetEnabled(false);
      // The lists are emptied so that the switch happens in one frame and the next one runs
      // undisturbed.
      enable.clear();
      disable.clear();
    }
  };
  std::vector<std::string> log;
  test::TestWorld world;
  Scene& scene = world.GetScene();
  Recorder& a = scene.CreateEntity("A").AddComponent<Recorder>(log, "a");
  Switcher& switcher = scene.CreateEntity("S").AddComponent<Switcher>();
  switcher.log = &log;
  Recorder& c = scene.CreateEntity("C").AddComponent<Recorder>(log, "c");
  Recorder& d = scene.CreateEntity("D").AddComponent<Recorder>(log, "d");
  world.StepFrames(1, 0.001);
  // Both were enabled in the frame above, so they have already started and no start entry appears
  // when they return.
  a.SetEnabled(false);
  c.SetEnabled(false);
  switcher.enable = {&a, &c};
  switcher.disable = {&d};
  log.clear();

  world.StepFrames(1, 0.001);
  // The pass has already gone by "a", so it misses this frame's OnFrame but joins the late pass.
  // "c" is still ahead and gets both; "d" goes before its turn and gets neither.
  EXPECT_EQ(log, (std::vector<std::string>{"s:frame", "a:enable", "c:enable", "d:disable", "c:frame",
                                           "a:late", "c:late"}));
  log.clear();
  world.StepFrames(1, 0.001);
  // With nothing left to switch, "a" is back in its attachment place ahead of the switcher, not at
  // the end where it was enabled.
  EXPECT_EQ(log, (std::vector<std::string>{"a:frame", "s:frame", "c:frame", "a:late", "c:late"}));
}

TEST(Lifecycle, AWalkOverActiveComponentsSeesTheChangesItsCallbackMakes) {
  struct Manager : Component {};
  test::TestWorld world;
  Runtime& runtime = world.GetRuntime();
  Scene& scene = world.GetScene();
  for (const char* name : {"A", "B", "C", "D"}) scene.CreateEntity(name).AddComponent<Manager>();
  scene.Find("C")->SetActive(false);
  EXPECT_EQ(runtime.FindFirst<Manager>()->GetEntity().Name(), "A");
  std::string visited;
  // Activity is judged when the walk reaches each component, not when it starts. No frame is
  // stepped here, so the changes have to count immediately.
  runtime.ForEachActive<Manager>([&](Manager& m) {
    visited += m.GetEntity().Name();
    if (m.GetEntity().Name() == "A") {
      scene.Find("C")->SetActive(true);   // ahead of the walk: visited
      scene.Find("D")->SetActive(false);  // ahead of the walk: skipped
      // A lookup nested in the walk sees A, B and C, and must not disturb the walk going on around
      // it.
      EXPECT_EQ(runtime.FindAll<Manager>().size(), 3u);
    }
  });
  EXPECT_EQ(visited, "ABC");
  scene.Find("A")->SetActive(false);
  EXPECT_EQ(runtime.FindFirst<Manager>()->GetEntity().Name(), "B");
  // Passing true includes inactive components, so A and D are counted as well.
  EXPECT_EQ(runtime.FindAll<Manager>(true).size(), 4u);
}

}  // namespace
}  // namespace sky
