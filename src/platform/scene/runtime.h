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
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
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
  // Those of them active in the tree are kept too, as of a structure stamp (object.h): the scenes'
  // structure changes in few frames, and a frame asks for the same types again and again.
  struct TypeCache {
    std::size_t scanned = 0;       // allComponents_[0, scanned) have been examined
    std::vector<std::int8_t> isA;  // by type number: 1 the type is a T, 0 it is not, -1 not asked yet
    std::vector<Component*> matches;
    struct Active {
      Component* component;
      std::size_t match;  // its index in matches
    };
    std::vector<Active> active;
    std::uint64_t activeStamp = 0;
    bool activeMade = false;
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
  template <void (Component::*Callback)()>
  void RunCallbackList(CallbackList& list);
  void ProcessDestroys();
  void TearDown(Entity& entity);
  void DeleteScene(std::unique_ptr<Scene> scene);
  void CompactLists();
  template <typename T>
  const std::vector<Component*>& Candidates();
  template <typename T>
  const std::vector<TypeCache::Active>& ActiveOf();
  static bool IsActive(const Component* c) {
    return !c->destroyed_ && !c->GetEntity().IsDestroyed() && c->GetEntity().ActiveInTree();
  }

  ClockSource& clock_;
  Time time_;
  TaskScheduler tasks_{time_};
  MainThreadQueue mainThread_;
  SceneManager scenes_{*this};
  EngineSettings settings_;
  std::vector<RuntimeSystem*> systems_;
  std::vector<std::function<void(bool)>> pauseListeners_;
  std::vector<std::any> services_;  // by TypeSlot, each empty or a T*

  // Every live component in attachment order, with a number for its most-derived type, so that a
  // type cache's scan asks each type once and reads no component's memory to do it.
  struct AttachedComponent {
    Component* component;
    std::uint32_t type;  // typeNumbers_'s number for its type
  };
  std::vector<AttachedComponent> allComponents_;
  std::unordered_map<const std::type_info*, std::uint32_t> typeNumbers_;
  CallbackList physicsList_, frameList_, lateList_;
  std::uint64_t nextAttachOrder_ = 0;
  std::vector<Component*> pendingAwake_, pendingStart_;
  std::vector<Ref<Object>> pendingDestroy_;
  struct DelayedDestroy {
    Ref<Entity> entity;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  // By TypeSlot; each apart, so a lookup of a new type never moves a cache another is reading.
  std::vector<std::unique_ptr<TypeCache>> typeCaches_;
  std::size_t deletedSinceCompact_ = 0;
  int constructionDepth_ = 0;
  bool quitRequested_ = false;
};

template <typename T>
const std::vector<Component*>& Runtime::Candidates() {
  const std::size_t slot = TypeSlot<T>();
  if (slot >= typeCaches_.size()) typeCaches_.resize(slot + 1);
  if (!typeCaches_[slot]) typeCaches_[slot] = std::make_unique<TypeCache>();
  TypeCache& cache = *typeCaches_[slot];
  if (cache.scanned == allComponents_.size()) return cache.matches;
  cache.isA.resize(typeNumbers_.size(), -1);
  std::int8_t* isA = cache.isA.data();
  for (; cache.scanned < allComponents_.size(); ++cache.scanned) {
    const AttachedComponent& attached = allComponents_[cache.scanned];
    std::int8_t& answer = isA[attached.type];
    if (answer < 0) answer = CastTo<T>(attached.component) ? 1 : 0;
    if (answer) cache.matches.push_back(attached.component);
  }
  return cache.matches;
}

template <typename T>
const std::vector<Runtime::TypeCache::Active>& Runtime::ActiveOf() {
  // Most lookups find nothing attached and nothing moved since the last one.
  if (const std::size_t slot = TypeSlot<T>(); slot < typeCaches_.size()) {
    const TypeCache* known = typeCaches_[slot].get();
    if (known && known->activeMade && known->activeStamp == StructureStamp() &&
        known->scanned == allComponents_.size()) {
      return known->active;
    }
  }
  const std::vector<Component*>& matches = Candidates<T>();
  TypeCache& cache = *typeCaches_[TypeSlot<T>()];
  if (!cache.activeMade || cache.activeStamp != StructureStamp()) {
    cache.active.clear();
    for (std::size_t i = 0; i < matches.size(); ++i) {
      if (IsActive(matches[i])) cache.active.push_back({matches[i], i});
    }
    cache.activeStamp = StructureStamp();
    cache.activeMade = true;
  }
  return cache.active;
}

template <typename T>
T* Runtime::FindFirst() {
  const auto& active = ActiveOf<T>();
  return active.empty() ? nullptr : CastTo<T>(active.front().component);
}

template <typename T>
Ref<T> Runtime::FindFirstRef() {
  const auto& active = ActiveOf<T>();
  if (active.empty()) return {};
  Component* c = active.front().component;
  return Ref<T>(CastTo<T>(c), c->Handle());
}

template <typename T, typename Fn>
void Runtime::ForEachActive(Fn&& fn) {
  const std::uint64_t stamp = StructureStamp();
  const auto& active = ActiveOf<T>();
  std::size_t nextMatch = 0;
  for (std::size_t i = 0; i < active.size(); ++i) {
    Component* c = active[i].component;
    nextMatch = active[i].match + 1;
    fn(*CastTo<T>(c));
    if (StructureStamp() != stamp) {
      // fn changed what is active (and may have remade the list): the rest are those matches after
      // this one that are active when their turn comes.
      const std::vector<Component*>& matches = typeCaches_[TypeSlot<T>()]->matches;
      for (std::size_t m = nextMatch; m < matches.size(); ++m) {
        if (IsActive(matches[m])) fn(*CastTo<T>(matches[m]));
      }
      return;
    }
  }
}

template <typename T>
std::vector<T*> Runtime::FindAll(bool includeInactive) {
  std::vector<T*> found;
  if (!includeInactive) {
    for (const TypeCache::Active& a : ActiveOf<T>()) found.push_back(CastTo<T>(a.component));
    return found;
  }
  for (Component* c : Candidates<T>()) {
    if (!c->destroyed_ && !c->GetEntity().IsDestroyed()) found.push_back(CastTo<T>(c));
  }
  return found;
}

}  // namespace sky
