#include "platform/scene/scene_manager.h"

#include <spdlog/spdlog.h>

#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"

namespace sky {

void SceneManager::Register(std::string name, SceneBuilder builder) {
  entries_.push_back({std::move(name), std::move(builder)});
}

void SceneManager::RegisterAlias(std::string alias, std::string name) {
  aliases_[std::move(alias)] = std::move(name);
}

const SceneManager::Entry* SceneManager::Lookup(std::string_view name) const {
  std::string_view resolved = name;
  if (auto alias = aliases_.find(name); alias != aliases_.end()) resolved = alias->second;
  for (const Entry& entry : entries_) {
    if (entry.name == resolved) return &entry;
  }
  return nullptr;
}

bool SceneManager::Has(std::string_view name) const { return Lookup(name) != nullptr; }

int SceneManager::BuildIndexOf(std::string_view name) const {
  const Entry* entry = Lookup(name);
  return entry ? static_cast<int>(entry - entries_.data()) : -1;
}

bool SceneManager::Load(std::string_view name) {
  const Entry* entry = Lookup(name);
  if (!entry) {
    spdlog::error("scene '{}' is not registered; staying in '{}'", name, ActiveName());
    return false;
  }
  pending_ = entry->name;
  return true;
}

bool SceneManager::LoadByIndex(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) {
    spdlog::error("no scene with build index {}", buildIndex);
    return false;
  }
  pending_ = entries_[buildIndex].name;
  return true;
}

bool SceneManager::LoadNow(std::string_view name) {
  if (!Load(name)) return false;
  ProcessPendingLoad();
  return true;
}

std::shared_ptr<const AsyncSceneLoad> SceneManager::LoadAsync(std::string_view name) {
  auto load = std::make_shared<AsyncSceneLoad>();
  const Entry* entry = Lookup(name);
  if (!entry) {
    spdlog::error("scene '{}' is not registered; staying in '{}'", name, ActiveName());
    load->sceneName_ = std::string(name);
    return load;  // never completes, like a load of a scene that is not in the build
  }
  load->sceneName_ = entry->name;
  load->framesLeft_ = kAsyncLoadFrames;
  asyncLoads_.push_back(load);
  return load;
}

const std::string& SceneManager::ActiveName() const {
  static const std::string none;
  return active_ ? active_->Name() : none;
}

int SceneManager::ActiveBuildIndex() const { return active_ ? active_->BuildIndex() : -1; }

Scene& SceneManager::PersistentScene() {
  if (!persistent_) persistent_ = std::make_unique<Scene>(runtime_, "KeptAcrossLoads", -1);
  return *persistent_;
}

void SceneManager::AddLoadedListener(std::function<void(Scene&)> listener) {
  loadedListeners_.push_back(std::move(listener));
}

void SceneManager::AdvanceAsyncLoads() {
  for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
    AsyncSceneLoad& load = **it;
    --load.framesLeft_;
    load.progress_ = 0.9f * (1.0f - static_cast<float>(load.framesLeft_) / kAsyncLoadFrames);
    if (load.framesLeft_ > 0) {
      ++it;
      continue;
    }
    const Entry* entry = Lookup(load.sceneName_);
    auto finished = *it;
    it = asyncLoads_.erase(it);
    pending_.clear();  // the asynchronous load replaces any synchronous one of the same frame
    SwitchTo(*entry, static_cast<int>(entry - entries_.data()));
    finished->progress_ = 1.0f;
    finished->done_ = true;
    return;  // one switch per frame
  }
}

void SceneManager::ProcessPendingLoad() {
  if (pending_.empty()) return;
  const Entry* entry = Lookup(pending_);
  pending_.clear();
  SwitchTo(*entry, static_cast<int>(entry - entries_.data()));
}

void SceneManager::SwitchTo(const Entry& entry, int buildIndex) {
  if (active_) runtime_.DeleteScene(std::move(active_));
  active_ = std::make_unique<Scene>(runtime_, entry.name, buildIndex);
  {
    Runtime::Construction construction(runtime_);
    entry.builder(*active_);
  }
  for (auto& listener : loadedListeners_) listener(*active_);
}

void SceneManager::UnloadAll() {
  asyncLoads_.clear();
  pending_.clear();
  if (active_) runtime_.DeleteScene(std::move(active_));
  if (persistent_) runtime_.DeleteScene(std::move(persistent_));
}

}  // namespace sky
