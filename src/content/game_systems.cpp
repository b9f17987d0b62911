/*
 * Builds the long-lived systems in dependency order inside one component and takes them down in
 * reverse. The component sits on an entity named "GameSystems" in the persistent scene, and that
 * name is also how a repeated install is recognised.
 */
#include "content/game_systems.h"

#include <memory>

#include "platform/camera/camera_rig_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui_system.h"
#include "records/ghost_switch.h"
#include "settings/settings_service.h"

namespace sky {
namespace {

// Owns the systems; destroyed with the scene that survives loads, at the end of the run.
class GameSystemsHost : public Component {
public:
  GameSystemsHost(Runtime& runtime, const std::filesystem::path& settingsFile)
      : physics_(std::make_unique<PhysicsWorld>(runtime)),
        // After physics: the fixed-step camera update sees the bodies already moved.
        cameraRig_(std::make_unique<CameraRigSystem>(runtime)),
        input_(std::make_unique<InputSystem>(runtime)),
        ui_(std::make_unique<UiSystem>(runtime)),
        settings_(std::make_unique<SettingsService>(runtime, settingsFile)) {
    // Applied settings reach the ghost switch through this listener; it captures nothing, so it
    // does not depend on the host's lifetime.
    settings_->AddAppliedListener([](const GameSettings& s) { ghosts::SetShown(s.showGhost); });
  }

  ~GameSystemsHost() override {
    // Settings go first because they act on the other systems, physics last because it was built
    // first.
    settings_.reset();
    ui_.reset();
    input_.reset();
    cameraRig_.reset();
    physics_.reset();
  }

private:
  // Members are constructed in this order, whatever the initializer list says, so moving a line
  // changes the start-up order.
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<CameraRigSystem> cameraRig_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<SettingsService> settings_;
};

}  // namespace

Entity& InstallGameSystems(Runtime& runtime, const std::filesystem::path& settingsFile) {
  Scene& persistent = runtime.Scenes().PersistentScene();
  // A second call gets the existing host, and its settingsFile is ignored.
  if (Entity* existing = persistent.Find("GameSystems")) return *existing;
  Entity& host = persistent.CreateEntity("GameSystems");
  host.AddComponent<GameSystemsHost>(runtime, settingsFile);
  return host;
}

}  // namespace sky
