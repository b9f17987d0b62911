#pragma once
// Scenes by name. Index 0 in registration order is the start-up scene. A load takes effect at the
// end of the frame (synchronous) or a few frames later with progress (asynchronous); the old scene
// is torn down and the new one built by its builder.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class Runtime;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class AsyncSceneLoad {
public:
  float Progress() const { return progress_; }  // 0..1; 1 once the new scene is active
  bool IsDone() const { return done_; }
  const std::string& SceneName() const { return sceneName_; }

private:
  friend class SceneManager;
  std::string sceneName_;
  int framesLeft_ = 0;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
public:
  static constexpr int kAsyncLoadFrames = 3;

  explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}

  // Adds a scene; its build index is the number of scenes registered before it.
  void Register(std::string name, SceneBuilder builder);
  // Makes `alias` load the scene registered as `name`.
  void RegisterAlias(std::string alias, std::string name);
  bool Has(std::string_view name) const;
  int BuildIndexOf(std::string_view name) const;  // -1 when unknown

  // Switches at the end of this frame. An unknown name logs an error and changes nothing.
  bool Load(std::string_view name);
  bool LoadByIndex(int buildIndex);
  // Switches at once; for start-up and tests, never from inside a frame.
  bool LoadNow(std::string_view name);
  // Switches kAsyncLoadFrames frames later; the handle reports progress.
  std::shared_ptr<const AsyncSceneLoad> LoadAsync(std::string_view name);

  Scene* ActiveScene() const { return active_.get(); }
  // Name and build index of the active scene ("" and -1 before the first load).
  const std::string& ActiveName() const;
  int ActiveBuildIndex() const;
  // The scene that survives loads (objects kept across loads live here).
  Scene& PersistentScene();
  bool IsLoadPending() const { return !pending_.empty() || !asyncLoads_.empty(); }

  // Called after each switch, with the new scene (the app flushes the store here).
  void AddLoadedListener(std::function<void(Scene&)> listener);

  // Frame loop only.
  void AdvanceAsyncLoads();
  void ProcessPendingLoad();
  void UnloadAll();

private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  const Entry* Lookup(std::string_view name) const;
  void SwitchTo(const Entry& entry, int buildIndex);

  Runtime& runtime_;
  std::vector<Entry> entries_;
  std::map<std::string, std::string, std::less<>> aliases_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pending_;
  std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
  std::vector<std::function<void(Scene&)>> loadedListeners_;
};

}  // namespace sky
