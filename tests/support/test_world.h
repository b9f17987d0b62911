#pragma once
// A headless runtime on a virtual clock for tests: frames of a fixed length, run as fast as the
// CPU allows, with a temporary player-data folder and helpers to step time.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/runtime.h"
#include "platform/store/player_store.h"

namespace sky::test {

// A RuntimeSystem (privately) only to prepare frames for drawing where the renderer would.
class TestWorld : private RuntimeSystem {
public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // Registers a scene named "Test" holding whatever `build` makes, and loads it.
  explicit TestWorld(std::function<void(Scene&)> build = {});
  ~TestWorld() override;

  Runtime& GetRuntime() { return *runtime_; }
  Scene& GetScene() { return *runtime_->Scenes().ActiveScene(); }
  VirtualClock& Clock() { return clock_; }
  Time& GetTime() { return runtime_->GetTime(); }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  // The player data of this world, in DataDir()/player.db, installed as the runtime's store.
  PlayerStore& Store() { return *store_; }
  // Closes and reopens the store file, as a restart of the game would.
  void ReopenStore();

  // Runs frames of kFrameSeconds (or `frameSeconds` when given).
  void StepFrames(int count, double frameSeconds = kFrameSeconds);
  // Runs frames until this much game time has passed (at time scale 0 this never ends: use real).
  void StepGameSeconds(double seconds);
  // Runs frames until this much real time has passed.
  void StepRealSeconds(double seconds);
  // Runs frames until this many physics steps have happened.
  void StepPhysicsSteps(int count);
  // Runs frames until `done` is true or `maxRealSeconds` have passed; returns done().
  bool RunUntil(const std::function<bool()>& done, double maxRealSeconds = 60.0);

  // Frames are left as a drawn frame leaves them: where the renderer prepares a frame for drawing
  // (platform/render/draw_preparation.h), so does this world. Off: as a run that draws nothing
  // leaves them.
  void SetPreparesDrawing(bool prepares) { preparesDrawing_ = prepares; }

private:
  void Render() override;

  VirtualClock clock_;
  std::filesystem::path dataDir_;
  std::unique_ptr<PlayerStore> store_;
  std::unique_ptr<Runtime> runtime_;
  bool preparesDrawing_ = true;
};

}  // namespace sky::test
