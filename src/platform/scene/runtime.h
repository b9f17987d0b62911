#pragma once
// The runtime under the game: scenes, clocks, tasks and the frame loop. One frame, in order:
//   main-thread queue and systems' BeginFrame (events, input)
//   physics steps, each: OnPhysicsStep → systems' PhysicsStep (simulation, contact callbacks)
//                        → tasks waiting for a physics step
//   OnFrame → frame tasks (next frame, game-time, real-time, conditions) and named calls
//   OnLateFrame → systems' AfterLateFrame (camera brain) → systems' Render
//   end-of-frame tasks → deferred destroys → scene switch
// Runtime::Current() is the one live runtime (created first, destroyed last); the game's static
// accessors (store constants, one-instance managers) go through it.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/tasks/main_thread_queue.h"
#include "platform/tasks/scheduler.h"
#include "platform/time/clock.h"
#include "platform/time/time.h"

namespace sky {

// A subsystem that plugs into fixed points of the frame (physics world, input, camera, renderer).
class RuntimeSystem {
public:
  virtual ~RuntimeSystem() = default;
  virtual void BeginFrame() {}
  virtual void PhysicsStep(float stepSeconds) {}
  virtual void AfterLateFrame() {}
  virtual void Render() {}
  // Before a scene's entities are deleted (drop anything tied to them).
  virtual void SceneUnloading(Scene& scene) {}
};

// Engine settings the game may change; the app applies them to the window and the frame loop.
struct EngineSettings {
  int targetFrameRate = -1;    // frames per second; -1: uncapped (headless ignores it)
  int qualityLevel = 3;        // 0..4
  int masterTextureLimit = 0;  // 0 full size, 1 half, 2 quarter, 3 eighth
  int pixelLightCount = 4;
  int screenWidth = 1280;
  int screenHeight = 720;
  bool fullScreen = false;
  bool resolutionChanged = false;  // set by SetResolution; cleared by the app once applied
  int deviceMemoryMb = 4096;       // read from the system at start, overridable by a flag
  int frameRateCap = 0;            // the player's cap: 0 keeps targetFrameRate, -1 uncapped, else fps
  bool dynamicResolution = true;   // the window may draw the 3D view below full resolution

  void SetResolution(int width, int height, bool full) {
    screenWidth = width;
    screenHeight = height;
    fullScreen = full;
    resolutionChanged = true;
  }
};

class Runtime {
public:
  explicit Runtime(ClockSource& clock);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  TaskScheduler& Tasks() { return tasks_; }
  MainThreadQueue& MainThread() { return mainThread_; }
  SceneManager& Scenes() { return scenes_; }
  EngineSettings& Settings() { return settings_; }

  // Runs one frame at the clock's current reading.
  void RunFrame();

  // Destruction takes effect at the end of the frame (handles read empty from then on).
  void Destroy(Entity& entity);
  void Destroy(Component& component);
  // Destroys after `delaySeconds` of game time.
  void Destroy(Entity& entity, double delaySeconds);
  // Builds a prefab into the active scene (or under parent) and places its root.
  Entity& Spawn(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                Entity* parent = nullptr);
  // Moves a root entity into the scene that survives loads.
  void KeepAcrossLoads(Entity& entity);

  // The first component of type T whose entity is active in the tree, in creation order. T may be
  // an interface a component implements. Game code reaches others through Find<T>() (find.h).
  template <typename T>
  T* FindFirst();
  // The same, as a weak Ref that watches the component.
  template <typename T>
  Ref<T> FindFirstRef();
  template <typename T>
  std::vector<T*> FindAll(bool includeInactive = false);
  // Calls fn(T&) for each component FindAll would list, without building the list (per-frame
  // lookups). fn must not add or destroy components.
  template <typename T, typename Fn>
  void ForEachActive(Fn&& fn);

  // Tells every created component, then every pause listener, that the app went to the
  // background (true) or came back (false).
  void SendAppPause(bool paused);
  void AddAppPauseListener(std::function<void(bool)> listener) {
    pauseListeners_.push_back(std::move(listener));
  }
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  void AddSystem(RuntimeSystem& system);
  void RemoveSystem(RuntimeSystem& system);

  // Services: one object per type, owned elsewhere (the app or a system) and registered for as
  // long as it lives; null when none is. Each slot holds a T*, so a lookup under another type
  // reads null instead of reinterpreting.
  template <typename T>
  void SetService(T* service) {
    const std::size_t slot = TypeSlot<std::remove_cv_t<T>>();
    if (slot >= services_.size()) services_.resize(slot + 1);
    services_[slot] = static_cast<std::remove_cv_t<T>*>(service);
  }
  template <typename T>
  T* Service() const {
    const std::size_t slot = TypeSlot<std::remove_cv_t<T>>();
    if (slot >= services_.size()) return nullptr;
    auto* const* service = std::any_cast<std::remove_cv_t<T>*>(&services_[slot]);
    return service ? *service : nullptr;
  }

  // Builder scope: components added inside get OnCreate/OnEnable when the outermost scope ends.
  class Construction {
  public:
    explicit Construction(Runtime& runtime) : runtime_(runtime) { ++runtime_.constructionDepth_; }
    ~Construction() { runtime_.EndConstruction(); }
    Construction(const Construction&) = delete;
    Construction& operator=(const Construction&) = delete;

  private:
    Runtime& runtime_;
  };

private:
  friend class Entity;
  friend class Component;
  friend class Scene;
  friend class SceneManager;

  // The live components of one type, in attachment order. Components attached since the last
  // lookup are examined on the next one (allComponents_ only grows between destroys), and
  // destroyed ones are struck out, so a lookup never scans the whole list again.
  struct TypeCache {
    std::size_t scanned = 0;  // allComponents_[0, scanned) have been examined
    std::vector<Component*> matches;
  };
  // Strikes `dead` components out of allComponents_, the callback lists and every type cache.
  void ForgetComponents(const std::unordered_set<const Component*>& dead);

  void OnComponentAttached(Component& component);
  void Awaken(Component& component);
  void EndConstruction();
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);
  void RunStarts();
  // The live components that override one per-frame callback, in attachment order, so a frame
  // visits only those (most of a scene's components sit on hidden panels).
  struct CallbackList {
    std::vector<Component*> live;
    std::uint64_t changes = 0;  // bumped by every join and leave, so a pass notices them
  };
  static bool AttachedBefore(const Component* c, std::uint64_t order) { return c->attachOrder_ < order; }
  void JoinCallbackLists(Component& component);
  void LeaveCallbackLists(Component& component);
  void RunCallbackList(CallbackList& list, void (Component::*callback)());
  void ProcessDestroys();
  void TearDown(Entity& entity);
  void DeleteScene(std::unique_ptr<Scene> scene);
  void CompactLists();
  template <typename T>
  const std::vector<Component*>& Candidates();

  ClockSource& clock_;
  Time time_;
  TaskScheduler tasks_{time_};
  MainThreadQueue mainThread_;
  SceneManager scenes_{*this};
  EngineSettings settings_;
  std::vector<RuntimeSystem*> systems_;
  std::vector<std::function<void(bool)>> pauseListeners_;
  std::vector<std::any> services_;  // by TypeSlot, each empty or a T*

  std::vector<Component*> allComponents_;  // creation order; null once deleted
  CallbackList physicsList_, frameList_, lateList_;
  std::uint64_t nextAttachOrder_ = 0;
  std::vector<Component*> pendingAwake_, pendingStart_;
  std::vector<Ref<Object>> pendingDestroy_;
  struct DelayedDestroy {
    Ref<Entity> entity;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<TypeCache> typeCaches_;  // by TypeSlot
  std::size_t deletedSinceCompact_ = 0;
  int constructionDepth_ = 0;
  bool quitRequested_ = false;
};

template <typename T>
const std::vector<Component*>& Runtime::Candidates() {
  const std::size_t slot = TypeSlot<T>();
  if (slot >= typeCaches_.size()) typeCaches_.resize(slot + 1);
  TypeCache& cache = typeCaches_[slot];
  for (; cache.scanned < allComponents_.size(); ++cache.scanned) {
    Component* c = allComponents_[cache.scanned];
    if (c && CastTo<T>(c)) cache.matches.push_back(c);
  }
  return cache.matches;
}

template <typename T>
T* Runtime::FindFirst() {
  for (Component* c : Candidates<T>()) {
    if (!c->destroyed_ && !c->GetEntity().IsDestroyed() && c->GetEntity().ActiveInTree()) return CastTo<T>(c);
  }
  return nullptr;
}

template <typename T>
Ref<T> Runtime::FindFirstRef() {
  for (Component* c : Candidates<T>()) {
    if (!c->destroyed_ && !c->GetEntity().IsDestroyed() && c->GetEntity().ActiveInTree())
      return Ref<T>(CastTo<T>(c), c->Handle());
  }
  return {};
}

template <typename T, typename Fn>
void Runtime::ForEachActive(Fn&& fn) {
  for (Component* c : Candidates<T>()) {
    if (!c->destroyed_ && !c->GetEntity().IsDestroyed() && c->GetEntity().ActiveInTree()) fn(*CastTo<T>(c));
  }
}

template <typename T>
std::vector<T*> Runtime::FindAll(bool includeInactive) {
  std::vector<T*> found;
  for (Component* c : Candidates<T>()) {
    if (!c->destroyed_ && !c->GetEntity().IsDestroyed() && (includeInactive || c->GetEntity().ActiveInTree()))
      found.push_back(CastTo<T>(c));
  }
  return found;
}

}  // namespace sky
