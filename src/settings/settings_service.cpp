/*
 * One GameSettings value is the source, and Set is the way a change goes through: store, apply to
 * the engine's systems, save. Apply covers everything except full screen, which Set and BeginFrame
 * keep in step with the engine in both directions. ApplyOverScene is the part a scene load can
 * overwrite, so it also runs from the loaded listener. Systems that are not registered are
 * skipped.
 */
#include "settings/settings_service.h"

#include <spdlog/spdlog.h>

#include "core/quality_checks.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_system.h"
#include "settings/settings_file.h"

namespace sky {
namespace {

// The engine's values for a quality tier, as the memory tiers set them ("unchanged" is the engine's own).
void ApplyQuality(EngineSettings& engine, int tier) {
  // Fresh defaults, not the current engine values, fill in what a tier leaves unchanged
  // (negative). Otherwise limits set by an earlier, lower tier would remain after stepping up.
  const EngineSettings defaults;
  // Tiers 1 and 2 borrow the values of a machine with that much memory; the others given by number
  // set only the quality level.
  const QualityTier chosen = tier == GameSettings::kQualityAuto ? QualityTierForMemory(engine.deviceMemoryMb)
                             : tier == 1                        ? QualityTierForMemory(1100)
                             : tier == 2                        ? QualityTierForMemory(2048)
                                                                : QualityTier{.qualityLevel = tier};
  engine.masterTextureLimit =
      chosen.masterTextureLimit >= 0 ? chosen.masterTextureLimit : defaults.masterTextureLimit;
  engine.pixelLightCount = chosen.pixelLightCount >= 0 ? chosen.pixelLightCount : defaults.pixelLightCount;
  engine.qualityLevel = chosen.qualityLevel;
}

}  // namespace

SettingsService::SettingsService(Runtime& runtime, std::filesystem::path file)
    : runtime_(runtime), file_(std::move(file)) {
  if (!file_.empty()) {
    LoadedSettings loaded = LoadSettingsFile(file_);
    settings_ = std::move(loaded.settings);
    startProblem_ = std::move(loaded.problem);
  }
  // Full screen asked for on the command line holds for this run.
  runtime_.Settings().fullScreen = runtime_.Settings().fullScreen || settings_.fullScreen;
  runtime_.SetService<SettingsService>(this);
  runtime_.AddSystem(*this);
  // The listener is not removed in the destructor. The weak pointer expires with the service, so a
  // later scene load does not use a dangling `this`.
  std::weak_ptr<bool> alive = alive_;
  runtime_.Scenes().AddLoadedListener([this, alive](Scene&) {
    if (!alive.expired()) ApplyOverScene();
  });
  Apply();
}

SettingsService::~SettingsService() {
  runtime_.RemoveSystem(*this);
  // The slot is cleared only if it still holds this object, so a service registered since then
  // stays.
  if (runtime_.Service<SettingsService>() == this) runtime_.SetService<SettingsService>(nullptr);
}

void SettingsService::Set(GameSettings settings) {
  const bool fullScreenChanged = settings.fullScreen != settings_.fullScreen;
  settings_ = std::move(settings);
  // Without this copy, BeginFrame would see the engine's old value as a switch by key and undo the
  // change.
  if (fullScreenChanged) runtime_.Settings().fullScreen = settings_.fullScreen;
  Apply();
  Save();
}

void SettingsService::Change(const std::function<void(GameSettings&)>& edit) {
  // The edit works on a copy because Set compares the new full-screen value with the stored one.
  GameSettings changed = settings_;
  edit(changed);
  Set(std::move(changed));
}

void SettingsService::BeginFrame() {
  if (runtime_.Settings().fullScreen != settings_.fullScreen) {
    settings_.fullScreen = runtime_.Settings().fullScreen;
    Save();
  }
}

void SettingsService::Apply() {
  if (auto* audio = runtime_.Service<AudioSystem>()) {
    // Mute works on the master volume alone, so the bus gains are right again as soon as it is
    // lifted.
    audio->SetMasterVolume(settings_.mute ? 0.0f : 1.0f);
    for (int bus = 0; bus < kAudioBusCount; ++bus) {
      const float share =
          bus == static_cast<int>(AudioBus::Music) ? settings_.musicVolume : settings_.effectsVolume;
      // Scaled from the default gain, not the current one, so repeated calls do not add up: a
      // default of 0.5 at a share of 0.8 gives 0.4 each time.
      audio->SetBusGain(static_cast<AudioBus>(bus), kDefaultBusGains[bus] * share);
    }
  }
  if (auto* input = runtime_.Service<InputSystem>()) {
    if (!(input->Controls() == settings_.controls)) input->SetControls(settings_.controls);
  }
  if (auto* ui = runtime_.Service<UiSystem>()) ui->SetInterfaceScale(settings_.interfaceSize);
  EngineSettings& engine = runtime_.Settings();
  engine.dynamicResolution = settings_.dynamicResolution;
  engine.frameRateCap = settings_.frameCap;
  ApplyOverScene();
  // Last, so listeners find the engine already changed.
  for (const auto& apply : appliedListeners_) apply(settings_);
}

void SettingsService::AddAppliedListener(std::function<void(const GameSettings&)> apply) {
  apply(settings_);
  appliedListeners_.push_back(std::move(apply));
}

void SettingsService::ApplyOverScene() {
  if (auto* input = runtime_.Service<InputSystem>()) {
    StickResponse& response = input->Bindings().response;
    response.invertPitch = settings_.invertPitch;
    response.keySensitivity = settings_.keyboardSensitivity;
    response.padDeadZone = settings_.padDeadZone;
    response.padSensitivity = settings_.padSensitivity;
    response.touchDeadZone = settings_.touchDeadZone;
    response.touchSensitivity = settings_.touchSensitivity;
  }
  ApplyQuality(runtime_.Settings(), settings_.qualityTier);
}

void SettingsService::Save() {
  if (file_.empty()) return;
  std::string error;
  if (SaveSettingsFile(file_, settings_, error)) {
    saveProblem_.clear();
  } else if (error != saveProblem_) {
    saveProblem_ = error;
    spdlog::error("settings not saved: {}", error);
  }
}

}  // namespace sky
