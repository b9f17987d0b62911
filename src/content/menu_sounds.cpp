/*
 * Fills a new sound controller's three clip lists from the manifest. The lists are addressed by
 * position, so the order of the name tables here is part of the contract with the enums that index
 * them.
 */
#include "content/menu_sounds.h"

#include <spdlog/spdlog.h>

#include "content/data/data_node.h"
#include "platform/app/asset_paths.h"
#include "platform/scene/entity.h"

namespace sky {
namespace {

constexpr const char* kManifest = "data/sounds.json";
constexpr const char* kEffects[] = {"ButtonClick", "Typewriter", "Stars", "CheckpointCollected", "Reward"};
constexpr const char* kPilotLines[] = {"Gotit", "Affarmative", "RogerThat", "CopyThat"};

void LoadClips(SoundController& sound) {
  const auto file = AssetPaths::Resolve(kManifest);
  const nlohmann::json json = data::ReadJsonFile(file);
  const data::DataNode root(json, file.string());
  for (const data::DataNode& music : root.Array("music", 1)) {
    if (!music.Json().is_string()) music.Fail("expected a sound file name");
    // The result is appended whatever TryLoad returns, here and below, so a clip that fails to
    // load keeps its slot and later ones do not shift.
    sound.backgroundMusicClips.push_back(AudioClip::TryLoad(music.Json().get<std::string>()));
  }
  const data::DataNode effects = root.Member("effects");
  for (const char* name : kEffects)
    sound.soundEffectClips.push_back(AudioClip::TryLoad(effects.String(name)));
  const data::DataNode pilot = root.Member("pilot");
  for (const char* name : kPilotLines) sound.PilotSounds.push_back(AudioClip::TryLoad(pilot.String(name)));
}

}  // namespace

SoundController& AddSoundController(Scene& scene) {
  SoundController& sound = scene.CreateEntity("SoundController").AddComponent<SoundController>();
  // LoadClips appends directly to the controller, so an exception in "pilot" leaves the music and
  // effects already added.
  try {
    LoadClips(sound);
  } catch (const std::exception& error) {
    spdlog::error("the sound manifest cannot be used, the menus stay silent: {}", error.what());
  }
  return sound;
}

}  // namespace sky
