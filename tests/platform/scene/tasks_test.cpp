/*
 * Runs coroutine tasks and scheduled calls on components and checks when they resume, what stops
 * them and when they release what they captured. Waits follow game time, real time or points in
 * the frame, and tests drive them by stepping the world a set number of frames or seconds. Tasks
 * belong to the component that started them, so its entity's state decides whether they live on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "support/test_world.h"

namespace sky {
namespace {

// Counts how far each of its sequences got.
struct Sequencer : Component {
  int gameSteps = 0;
  int realSteps = 0;
  int frames = 0;
  int calls = 0;

  // The loops have no exit, so a task made from them ends only when it is stopped from outside.
  // The counters show how many waits have completed.
  Task GameLoop() {
    for (;;) {
      co_await GameSeconds(1.0);
      ++gameSteps;
    }
  }
  Task RealLoop() {
    for (;;) {
      co_await RealSeconds(1.0);
      ++realSteps;
    }
  }
  Task FrameLoop() {
    for (;;) {
      co_await NextFrame();
      ++frames;
    }
  }
  void StartAll() {
    StartTask(GameLoop());
    StartTask(RealLoop());
    StartTask(FrameLoop());
    ScheduleRepeating("Tick", 1.0, 1.0, [this] { ++calls; });
  }
};

TEST(Tasks, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  test::TestWorld world;
  auto& seq = world.GetScene().CreateEntity("S").AddComponent<Sequencer>();
  seq.StartAll();
  // The extra 0.1 puts the check clear of the two second mark, so rounding in the frame times
  // cannot hide the second tick.
  world.StepRealSeconds(2.1);
  EXPECT_EQ(seq.gameSteps, 2);
  EXPECT_EQ(seq.calls, 2);
  EXPECT_EQ(seq.realSteps, 2);

  world.GetTime().SetTimeScale(0.0f);
  world.StepRealSeconds(3.1);
  EXPECT_EQ(seq.gameSteps, 2) << "game-time waits freeze at time scale 0";
  EXPECT_EQ(seq.calls, 2) << "scheduled calls freeze too";
  // Real time adds up over both stretches: 2.1 + 3.1 = 5.2 seconds, hence five steps.
  EXPECT_EQ(seq.realSteps, 5) << "real-time waits keep running";
  EXPECT_GT(seq.frames, 200);

  world.GetTime().SetTimeScale(2.0f);
  world.StepRealSeconds(1.0);
  // Game time stood at 2.1 during the freeze and gains 2.0 in this one real second. That makes
  // 4.1, so the partial wait was kept and not restarted.
  EXPECT_EQ(seq.gameSteps, 4) << "2x time scale doubles game-time progress";
}

TEST(Tasks, DeactivatingTheEntityStopsItsTasksButDisablingTheComponentDoesNot) {
  test::TestWorld world;
  Entity& e = world.GetScene().CreateEntity("S");
  auto& seq = e.AddComponent<Sequencer>();
  seq.StartAll();

  seq.SetEnabled(false);
  world.StepGameSeconds(1.01);
  EXPECT_EQ(seq.gameSteps, 1) << "a disabled component's tasks keep running";

  e.SetActive(false);
  world.StepGameSeconds(2.0);
  EXPECT_EQ(seq.gameSteps, 1) << "deactivation stopped the tasks";
  EXPECT_EQ(world.GetRuntime().Tasks().RunningCount(), 0u);
  e.SetActive(true);
  world.StepGameSeconds(2.0);
  EXPECT_EQ(seq.gameSteps, 1) << "stopped tasks do not come back with the entity";
  // The reactivated entity can start new tasks, even though its component is still disabled.
  EXPECT_EQ(seq.StartTask(seq.GameLoop()).IsNull(), false);
}

TEST(Tasks, DestroyingTheOwnerStopsTasksAndCalls) {
  test::TestWorld world;
  Entity& e = world.GetScene().CreateEntity("S");
  int calls = 0;
  auto& seq = e.AddComponent<Sequencer>();
  seq.StartAll();
  seq.Schedule("Once", 0.5, [&] { ++calls; });
  // Destroyed before any time passes, so the call due at 0.5 must be dropped along with the
  // endless loops.
  world.GetRuntime().Destroy(e);
  world.StepGameSeconds(2.0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(world.GetRuntime().Tasks().RunningCount(), 0u);
}

TEST(Tasks, WaitsResumeAtTheirPointInTheFrame) {
  struct Waiter : Component {
    std::vector<std::string> log;
    bool flag = false;
    Task Child() {
      co_await NextFrame();
      log.push_back("child done");
    }
    Task Run() {
      log.push_back("start");
      co_await NextPhysicsStep();
      log.push_back("after step " + std::to_string(GetTime().PhysicsStepCount()));
      co_await EndOfFrame();
      log.push_back("end of frame");
      // The child starts in the same end-of-frame pass but waits for the next frame. When it
      // finishes, its parent goes on in that same pass, so "after child" comes before that frame's
      // "late".
      co_await Child();
      log.push_back("after child");
      co_await Until([this] { return flag; });
      log.push_back("flag");
    }
    void OnLateFrame() override { log.push_back("late"); }
  };
  test::TestWorld world;
  auto& w = world.GetScene().CreateEntity("W").AddComponent<Waiter>();
  w.StartTask(w.Run());
  EXPECT_EQ(w.log, (std::vector<std::string>{"start"})) << "a task runs to its first wait at once";
  // One frame of 0.02 contains the physics step the task waits for. The later frames of 0.001 need
  // none, as the remaining waits depend on frames and the flag.
  world.StepFrames(1, 0.02);
  world.StepFrames(2, 0.001);
  w.flag = true;
  world.StepFrames(1, 0.001);
  // The two "late" entries in a row are the second frame, after the child, and the third, in which
  // the flag is still false. The fourth frame sees the flag before its late pass.
  EXPECT_EQ(w.log, (std::vector<std::string>{"start", "after step 1", "late", "end of frame", "child done",
                                             "after child", "late", "late", "flag", "late"}));
}

TEST(Tasks, EndedTasksAndCallsLetGoOfWhatTheyHoldByTheEndOfTheFrame) {
  // Each way of ending hands a token to the task or call; once it is swept up the token is free.
  // The sweep is skipped after passes that end nothing, so every way must still be noticed.
  struct Holder : Component {
    TaskId waiting;
    // The unused parameter is the point: a coroutine keeps its parameters in its frame, so the
    // token is released only when that frame is destroyed.
    Task AfterFrame(std::shared_ptr<int>) { co_await NextFrame(); }
    Task AfterStep(std::shared_ptr<int>) { co_await NextPhysicsStep(); }
    Task AtEndOfFrame(std::shared_ptr<int>) { co_await EndOfFrame(); }
    Task Forever(std::shared_ptr<int>) {
      for (;;) co_await NextFrame();
    }
    Task StopWaiting() {
      co_await NextFrame();
      StopTask(waiting);
    }
  };
  struct Case {
    const char* name;
    std::function<void(Holder&, std::shared_ptr<int>)> start;
  };
  const std::vector<Case> cases = {
      {"finishes in a frame pass", [](Holder& h, std::shared_ptr<int> t) { h.StartTask(h.AfterFrame(t)); }},
      {"finishes after a physics step",
       [](Holder& h, std::shared_ptr<int> t) { h.StartTask(h.AfterStep(t)); }},
      {"finishes at the end of the frame",
       [](Holder& h, std::shared_ptr<int> t) { h.StartTask(h.AtEndOfFrame(t)); }},
      {"stopped by another task in a pass",
       [](Holder& h, std::shared_ptr<int> t) {
         // The id is stored before the stopping task starts, and that task waits one frame, so the
         // stop falls inside a running pass.
         h.waiting = h.StartTask(h.Forever(t));
         h.StartTask(h.StopWaiting());
       }},
      {"stopped from outside",
       [](Holder& h, std::shared_ptr<int> t) { h.StopTask(h.StartTask(h.Forever(t))); }},
      {"a call that fired once", [](Holder& h, std::shared_ptr<int> t) { h.Schedule("Once", 0.0, [t] {}); }},
      {"a call cancelled",
       [](Holder& h, std::shared_ptr<int> t) {
         // Cancelled before it ever fires, so the token has to be released by the cancel and not
         // by a run.
         h.ScheduleRepeating("Again", 0.0, 0.01, [t] {});
         h.Cancel("Again");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld world;
    auto& holder = world.GetScene().CreateEntity("H").AddComponent<Holder>();
    world.StepFrames(1);  // past any sweep the start-up itself causes
    auto token = std::make_shared<int>(0);
    c.start(holder, token);
    world.StepFrames(3, 0.02);
    // A count of 1 means that just the local token is left; a task or call still held anywhere
    // would make it 2 or more.
    EXPECT_EQ(token.use_count(), 1);
  }
}

TEST(Tasks, ScheduledCallsCancelAndReport) {
  test::TestWorld world;
  auto& seq = world.GetScene().CreateEntity("S").AddComponent<Sequencer>();
  int fired = 0;
  seq.Schedule("Boom", 1.0, [&] { ++fired; });
  EXPECT_TRUE(seq.IsScheduled("Boom"));
  seq.Cancel("Boom");
  EXPECT_FALSE(seq.IsScheduled("Boom"));
  // Reuses the name after a cancel. If the cancelled call had survived, the count below would be
  // 2.
  seq.Schedule("Boom", 1.0, [&] { ++fired; });
  world.StepGameSeconds(0.9);
  EXPECT_EQ(fired, 0);
  // 0.9 + 0.2 = 1.1 takes the clock past the delay of 1.0. Having fired once, the call no longer
  // counts as scheduled.
  world.StepGameSeconds(0.2);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(seq.IsScheduled("Boom"));
}

TEST(Tasks, MainThreadQueueRunsPostsFromOtherThreadsAtTheNextFrame) {
  test::TestWorld world;
  int ran = 0;
  std::thread worker([&] { world.GetRuntime().MainThread().Post([&] { ++ran; }); });
  // Joining first makes sure the post has been queued, so a count of 0 shows that it did not run
  // on the worker thread.
  worker.join();
  EXPECT_EQ(ran, 0);
  world.StepFrames(1);
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace sky
