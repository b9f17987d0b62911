/*
 * Runs the game's runtime without a window, on a clock that moves only when a test steps it. The
 * constructor makes a private folder, opens the player store in it, hands the store to the runtime
 * and loads the test scene. The stepping helpers all go through StepFrames, and the runtime calls
 * back into Render so that frames can be prepared for drawing.
 */
#include "support/test_world.h"

#include <unistd.h>

#include <atomic>

#include "platform/render/draw_preparation.h"

namespace sky::test {
namespace {

std::filesystem::path MakeTempDir() {
  static std::atomic<int> counter{0};
  // The process id keeps test executables running in parallel apart, and the counter keeps worlds
  // within one process apart: process 1234 gets folders ending in 1234-0, 1234-1 and so on. A
  // reused id may find an old folder, hence the removal.
  auto dir = std::filesystem::temp_directory_path() /
             ("skyfarer-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

TestWorld::TestWorld(std::function<void(Scene&)> build) : dataDir_(MakeTempDir()) {
  store_ = PlayerStore::Open(dataDir_ / "player.db");
  runtime_ = std::make_unique<Runtime>(clock_);
  runtime_->AddSystem(*this);
  runtime_->SetService<PlayerStore>(store_.get());
  runtime_->Scenes().Register("Test", [build](Scene& scene) {
    if (build) build(scene);
  });
  runtime_->Scenes().LoadNow("Test");
}

TestWorld::~TestWorld() {
  // The runtime holds a plain pointer to the store, so it goes first; the store then closes its
  // file before the folder is deleted. The error code keeps a failed deletion from throwing out of
  // the destructor.
  runtime_.reset();
  store_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

void TestWorld::Render() {
  if (preparesDrawing_) PrepareForDrawing(*runtime_);
}

void TestWorld::ReopenStore() {
  // The file is closed before it is opened again. The runtime's pointer is stale until SetService
  // below, and references obtained earlier from Store() stay stale.
  store_.reset();
  store_ = PlayerStore::Open(dataDir_ / "player.db");
  runtime_->SetService<PlayerStore>(store_.get());
}

void TestWorld::StepFrames(int count, double frameSeconds) {
  for (int i = 0; i < count; ++i) {
    clock_.Advance(frameSeconds);
    runtime_->RunFrame();
  }
}

void TestWorld::StepGameSeconds(double seconds) {
  // The small tolerance absorbs rounding: sixty additions of 1/60 may end just under 1.0, which
  // would otherwise cost a 61st frame.
  const double end = GetTime().GameTime() + seconds - 1e-9;
  while (GetTime().GameTime() < end) StepFrames(1);
}

void TestWorld::StepRealSeconds(double seconds) {
  const double end = GetTime().RealTime() + seconds - 1e-9;
  while (GetTime().RealTime() < end) StepFrames(1);
}

void TestWorld::StepPhysicsSteps(int count) {
  const long long end = GetTime().PhysicsStepCount() + count;
  while (GetTime().PhysicsStepCount() < end) StepFrames(1, Time::kPhysicsStep);
}

bool TestWorld::RunUntil(const std::function<bool()>& done, double maxRealSeconds) {
  const double end = GetTime().RealTime() + maxRealSeconds;
  // The condition is tested before the time limit, so one that already holds runs no frames, and
  // one that comes true on the last frame still counts. The limit is in virtual seconds.
  while (!done()) {
    if (GetTime().RealTime() >= end) return false;
    StepFrames(1);
  }
  return true;
}

}  // namespace sky::test
