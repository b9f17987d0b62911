#pragma once
// The player's settings for the whole run: read from the settings file when made, applied at once
// to the sound mix, the input (keys, buttons, stick response), the engine's quality, frame cap and
// full screen, the renderer's dynamic resolution and the interface size, and written back on every
// change. Reached as runtime.Service<SettingsService>(); made by the game's systems.
//
// The settings win over what a scene sets up for itself: they are applied again after every scene
// load (the start-up scene picks a quality tier from memory, the gameplay scene loads the authored
// stick response). Full screen switched by its key is kept as the setting.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/runtime.h"
#include "settings/game_settings.h"

namespace sky {

class SettingsService final : public RuntimeSystem {
public:
  // `file` empty: the defaults, never read nor written (tests).
  SettingsService(Runtime& runtime, std::filesystem::path file);
  ~SettingsService() override;
  SettingsService(const SettingsService&) = delete;
  SettingsService& operator=(const SettingsService&) = delete;

  const GameSettings& Current() const { return settings_; }
  // Changes the settings, applies them and writes the file.
  void Set(GameSettings settings);
  void Change(const std::function<void(GameSettings&)>& edit);
  void ResetToDefaults() { Set(GameSettings{}); }
  // Calls `apply` with the settings now and after every change: how parts above this one (the
  // ghost of the best run) follow a setting.
  void AddAppliedListener(std::function<void(const GameSettings&)> apply);

  // What was wrong with the file at start ("" when nothing); the last save's trouble ("" when none).
  const std::string& StartProblem() const { return startProblem_; }
  const std::string& SaveProblem() const { return saveProblem_; }
  const std::filesystem::path& File() const { return file_; }

  // Adopts a full-screen switch made with its key.
  void BeginFrame() override;

private:
  // Everything; then what a scene sets up for itself, again after each load.
  void Apply();
  void ApplyOverScene();
  void Save();

  Runtime& runtime_;
  std::filesystem::path file_;
  GameSettings settings_;
  std::string startProblem_, saveProblem_;
  std::vector<std::function<void(const GameSettings&)>> appliedListeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for the scene-load listener
};

}  // namespace sky
