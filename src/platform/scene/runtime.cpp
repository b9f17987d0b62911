/*
 * Carries components from attachment to deletion and drives them through each frame. An attached
 * component is awakened, joins sorted lists for the per-frame callbacks it declares, and waits in
 * pendingStart_ for its OnStart. Destroy calls mark and queue their targets; ProcessDestroys runs
 * the final callbacks at the end of the frame, strikes the pointers from the lists and type
 * caches, and then frees the memory. That order matters, because the lists and caches hold raw
 * pointers. Callbacks may spawn, enable or destroy other objects, so pending queues are swapped
 * into a local batch before they are walked.
 */
#include "platform/scene/runtime.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <unordered_set>
#include <utility>

namespace sky {
namespace {
Runtime* currentRuntime = nullptr;
}

Runtime::Runtime(ClockSource& clock) : clock_(clock) {
  assert(!currentRuntime && "only one runtime may be live at a time");
  currentRuntime = this;
  time_.Start(clock_.NowSeconds());
}

Runtime::~Runtime() {
  // Unload while currentRuntime is still set and the members still exist, so code run by the
  // unloading can reach Runtime::Current().
  scenes_.UnloadAll();
  currentRuntime = nullptr;
}

Runtime* Runtime::Current() { return currentRuntime; }

// ---- component lifecycle ----

void Runtime::OnComponentAttached(Component& component) {
  // A new type gets the map's size before insertion as its number (0, 1, 2 and so on); a known
  // type keeps the number it has. Type caches index isA by it, so numbers must stay dense.
  const auto numbered = typeNumbers_.try_emplace(&typeid(component), typeNumbers_.size()).first;
  allComponents_.push_back({&component, numbered->second});
  // Orders only grow and are not reused. The callback lists are sorted by them, which the binary
  // searches below depend on.
  component.attachOrder_ = nextAttachOrder_++;
  Awaken(component);
}

// Brings a component as far as its state allows: OnCreate once, then activation if it is enabled.
// Under an inactive entity it does nothing, so OnCreate waits for a later call.
void Runtime::Awaken(Component& component) {
  if (constructionDepth_ > 0) {
    pendingAwake_.push_back(&component);  // fields are still being set by the builder
    return;
  }
  if (component.destroyed_ || !component.entity_->ActiveInTree()) return;
  if (!component.created_) {
    // Set before the callback, so a nested Awaken cannot run OnCreate twice.
    component.created_ = true;
    MarkStructureChanged();
    component.OnCreate();
  }
  // Tested afresh because OnCreate may have disabled or destroyed the component, or deactivated
  // its entity.
  if (component.enabled_ && !component.live_ && component.entity_->ActiveInTree() && !component.destroyed_) {
    ActivateComponent(component);
  }
}

void Runtime::EndConstruction() {
  assert(constructionDepth_ > 0 && "construction scopes out of balance");
  // Only the outermost scope awakens anything: with two nested scopes the depth falls from 2 to 1
  // and the inner one returns here.
  if (--constructionDepth_ > 0) return;
  std::vector<Component*> batch;
  batch.swap(pendingAwake_);
  for (Component* c : batch) Awaken(*c);
}

void Runtime::ActivateComponent(Component& component) {
  if (component.live_) return;
  component.live_ = true;
  JoinCallbackLists(component);
  MarkStructureChanged();
  component.OnEnable();
  // A component switched off and on before its start is queued twice, and one that disables itself
  // in OnEnable is queued while not live. RunStarts filters out both.
  if (!component.started_) pendingStart_.push_back(&component);
}

void Runtime::DeactivateComponent(Component& component) {
  if (!component.live_) return;
  component.live_ = false;
  LeaveCallbackLists(component);
  MarkStructureChanged();
  component.OnDisable();
}

void Runtime::RunStarts() {
  // Repeats until nothing is pending, so components activated by an OnStart get their own OnStart
  // in this same call.
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      if (c->started_ || !c->live_ || c->destroyed_) continue;
      c->started_ = true;
      c->OnStart();
    }
  }
}

void Runtime::JoinCallbackLists(Component& component) {
  for (auto [bit, list] :
       {std::pair{Component::kPhysicsStep, &physicsList_}, std::pair{Component::kFrame, &frameList_},
        std::pair{Component::kLateFrame, &lateList_}}) {
    if (!(component.frameCallbacks_ & bit)) continue;
    // Inserting by attachment order puts a re-enabled component back in its old place instead of
    // at the end.
    auto at = std::lower_bound(list->live.begin(), list->live.end(), component.attachOrder_,
                               Runtime::AttachedBefore);
    if (at != list->live.end() && *at == &component) continue;
    list->live.insert(at, &component);
    ++list->changes;
  }
}

void Runtime::LeaveCallbackLists(Component& component) {
  for (CallbackList* list : {&physicsList_, &frameList_, &lateList_}) {
    auto at = std::lower_bound(list->live.begin(), list->live.end(), component.attachOrder_,
                               Runtime::AttachedBefore);
    if (at == list->live.end() || *at != &component) continue;
    list->live.erase(at);
    ++list->changes;
  }
}

// The callback is a template argument, so each pass calls its virtual directly.
template <void (Component::*Callback)()>
void Runtime::RunCallbackList(CallbackList& list) {
  // Components attached during the pass wait for the next one (they have not started yet). A
  // callback may enable or disable others: the pass then goes on after the one it just called, so
  // each component is visited at most once and in attachment order, live at the moment it is.
  const std::uint64_t attachedBefore = nextAttachOrder_;
  std::size_t i = 0;
  while (i < list.live.size()) {
    Component* c = list.live[i];
    const std::uint64_t order = c->attachOrder_;
    if (order >= attachedBefore) break;
    // The change counter tells whether the callback altered this list, in which case the index can
    // no longer be trusted. With orders 3, 5, 8 and the pass at 5, disabling 3 leaves 5, 8; a
    // plain increment to index 2 would miss 8, while searching for order 6 finds it at index 1.
    const std::uint64_t changes = list.changes;
    if (c->started_ && !c->destroyed_) (c->*Callback)();
    if (list.changes == changes) {
      ++i;
    } else {
      i = static_cast<std::size_t>(
          std::lower_bound(list.live.begin(), list.live.end(), order + 1, Runtime::AttachedBefore) -
          list.live.begin());
    }
  }
}

// ---- the frame ----

void Runtime::RunFrame() {
  time_.BeginFrame(clock_.NowSeconds());
  mainThread_.Drain();
  for (RuntimeSystem* system : systems_) system->BeginFrame();

  while (time_.BeginPhysicsStep()) {
    RunStarts();
    RunCallbackList<&Component::OnPhysicsStep>(physicsList_);
    for (RuntimeSystem* system : systems_) system->PhysicsStep(Time::kPhysicsStep);
    tasks_.RunPhysicsStepPass();
    time_.EndPhysicsStep();
  }

  // Needed even after the loop above: a frame may hold no physics step, and the last step may have
  // activated more components.
  RunStarts();
  RunCallbackList<&Component::OnFrame>(frameList_);
  tasks_.RunFramePass();
  // With game time 12.0 and a delay of 1.5, due is 13.5, and the first frame to reach that time
  // queues the entity. It is then deleted by this same frame's ProcessDestroys.
  for (auto& delayed : delayedDestroys_) {
    if (delayed.entity && time_.GameTime() >= delayed.due) Destroy(*delayed.entity);
  }
  // Also drops entries whose entity was destroyed or deleted some other way before its time came.
  std::erase_if(delayedDestroys_,
                [&](const DelayedDestroy& d) { return !d.entity || d.entity->IsDestroyed(); });

  RunCallbackList<&Component::OnLateFrame>(lateList_);
  for (RuntimeSystem* system : systems_) system->AfterLateFrame();
  for (RuntimeSystem* system : systems_) system->Render();
  tasks_.RunEndOfFramePass();

  ProcessDestroys();
  scenes_.AdvanceAsyncLoads();
  scenes_.ProcessPendingLoad();
  time_.EndFrame();
}

// ---- creation and destruction ----

Entity& Runtime::Spawn(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                       Entity* parent) {
  Scene& scene = parent ? parent->GetScene() : *scenes_.ActiveScene();
  // Held until return, so OnCreate and OnEnable run after the root has its parent, position and
  // rotation. Inside an outer scope they wait for that one.
  Construction construction(*this);
  Entity& root = prefab(scene);
  if (parent) root.SetParent(parent, false);
  root.GetTransform().SetPosition(position);
  root.GetTransform().SetRotation(rotation);
  return root;
}

// Queues only the given entity, but flags its descendants too. Component flags are left alone
// here; TearDown sets them at the end of the frame.
void Runtime::Destroy(Entity& entity) {
  if (entity.destroyed_) return;
  pendingDestroy_.emplace_back(&entity);
  // Mark the whole subtree so lookups skip it for the rest of the frame.
  std::vector<Entity*> stack{&entity};
  while (!stack.empty()) {
    Entity* e = stack.back();
    stack.pop_back();
    e->destroyed_ = true;
    MarkStructureChanged();
    for (Entity* child : e->Children()) stack.push_back(child);
  }
}

void Runtime::Destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  MarkStructureChanged();
  pendingDestroy_.emplace_back(&component);
}

void Runtime::Destroy(Entity& entity, double delaySeconds) {
  delayedDestroys_.push_back({Ref<Entity>(entity), time_.GameTime() + delaySeconds});
}

namespace {

// Lists parents before their children; ProcessDestroys walks the result backwards to delete
// children first.
void CollectSubtree(Entity& root, std::vector<Entity*>& out) {
  out.push_back(&root);
  for (Entity* child : root.Children()) CollectSubtree(*child, out);
}

}  // namespace

// Runs the final callbacks and ends owned tasks but frees nothing; the caller must still forget
// and delete the components. Repeating it on a subtree is harmless to the callbacks, since live_
// and created_ are already cleared.
void Runtime::TearDown(Entity& root) {
  // Every OnDisable of the subtree runs before any OnDestroy.
  std::vector<Entity*> subtree;
  CollectSubtree(root, subtree);
  for (Entity* e : subtree)
    for (auto& c : e->components_) DeactivateComponent(*c);
  for (Entity* e : subtree) {
    for (auto& c : e->components_) {
      if (c->created_) c->OnDestroy();
      c->created_ = false;  // OnDestroy runs once even if the component was destroyed on its own too
      c->destroyed_ = true;
      MarkStructureChanged();
      tasks_.StopAllOwnedBy(c->Handle());
      tasks_.CancelAllOwnedBy(c->Handle());
    }
  }
}

void Runtime::ProcessDestroys() {
  // OnDisable and OnDestroy may destroy more objects; those land in the emptied queue and are
  // handled in another round of this loop.
  while (!pendingDestroy_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(pendingDestroy_);
    MarkStructureChanged();
    std::unordered_set<const Component*> dead;
    std::vector<Entity*> deadRoots;
    for (const Ref<Object>& ref : batch) {
      Object* object = ref.Get();
      if (!object) continue;
      if (auto* entity = dynamic_cast<Entity*>(object)) {
        TearDown(*entity);
        deadRoots.push_back(entity);
        std::vector<Entity*> subtree;
        CollectSubtree(*entity, subtree);
        for (Entity* e : subtree)
          for (auto& c : e->components_) dead.insert(c.get());
      } else {
        // The two immediate Destroy overloads queue only entities and components, so what is not
        // an entity is a component.
        auto* component = static_cast<Component*>(object);
        DeactivateComponent(*component);
        if (component->created_) component->OnDestroy();
        component->created_ = false;
        tasks_.StopAllOwnedBy(component->Handle());
        tasks_.CancelAllOwnedBy(component->Handle());
        dead.insert(component);
      }
    }
    // Must come before the deletions below, while every pointer in the lists can still be matched
    // against the dead set.
    ForgetComponents(dead);
    for (Entity* root : deadRoots) {
      // A root destroyed together with its ancestor is already gone with that ancestor.
      bool ancestorDying = false;
      // When a child and then its parent are destroyed in one frame, both are in deadRoots. The
      // child is skipped here and freed in its parent's turn.
      for (Entity* p = root->Parent(); p; p = p->Parent()) {
        if (std::find(deadRoots.begin(), deadRoots.end(), p) != deadRoots.end()) ancestorDying = true;
      }
      if (ancestorDying) continue;
      std::vector<Entity*> subtree;
      CollectSubtree(*root, subtree);
      root->transform_.DetachFromParent();
      std::vector<std::unique_ptr<Entity>> owned;
      for (Entity* e : subtree) owned.push_back(e->GetScene().Release(*e));
      // Children first, so transforms never point at a deleted parent.
      for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        if (*it) (*it)->transform_.DetachFromParent();
        it->reset();
      }
    }
    // Destroyed components whose entity lives on.
    for (const Ref<Object>& ref : batch) {
      // Read through the Ref again: a component deleted with its entity just above now gives null
      // and is skipped.
      auto* component = dynamic_cast<Component*>(ref.Get());
      if (!component) continue;
      auto& owned = component->entity_->components_;
      std::erase_if(owned, [&](auto& c) { return c.get() == component; });
    }
  }
}

void Runtime::ForgetComponents(const std::unordered_set<const Component*>& dead) {
  if (dead.empty()) return;
  // Each cache has examined a prefix of allComponents_; after the strike-out that prefix is as long
  // as the survivors within it.
  std::vector<std::size_t> survivorsBefore(allComponents_.size() + 1, 0);
  // Running count of survivors. For A, B, C, D with B dead it is 0, 1, 1, 2, 3, so a cache that
  // had scanned 3 entries now has scanned 2 and goes on at D.
  for (std::size_t i = 0; i < allComponents_.size(); ++i) {
    survivorsBefore[i + 1] = survivorsBefore[i] + (dead.contains(allComponents_[i].component) ? 0 : 1);
  }
  auto isDead = [&](Component* c) { return dead.contains(c); };
  for (auto& cache : typeCaches_) {
    if (!cache) continue;
    cache->scanned = survivorsBefore[std::min(cache->scanned, allComponents_.size())];
    std::erase_if(cache->matches, isDead);
    // The active list holds component pointers and indices into matches, both stale after the
    // erase, so the next lookup rebuilds it.
    cache->activeMade = false;
  }
  std::erase_if(allComponents_, [&](const AttachedComponent& c) { return dead.contains(c.component); });
  for (auto* list : {&pendingStart_, &pendingAwake_}) std::erase_if(*list, isDead);
  for (CallbackList* list : {&physicsList_, &frameList_, &lateList_}) {
    if (std::erase_if(list->live, isDead) > 0) ++list->changes;
  }
}

// Systems are told first, while the entities are intact; then callbacks run, pointers are dropped,
// and the scene is freed last.
void Runtime::DeleteScene(std::unique_ptr<Scene> scene) {
  MarkStructureChanged();
  for (RuntimeSystem* system : systems_) system->SceneUnloading(*scene);
  for (Entity* root : scene->Roots()) TearDown(*root);
  std::unordered_set<const Component*> dead;
  for (auto& e : scene->entities_)
    for (auto& c : e->components_) dead.insert(c.get());
  ForgetComponents(dead);
  // Done before the reset because the test reads each queued entity's scene. Entries for other
  // scenes stay queued.
  std::erase_if(pendingDestroy_, [&](const Ref<Object>& r) {
    Object* o = r.Get();
    if (!o) return true;
    if (auto* e = dynamic_cast<Entity*>(o)) return &e->GetScene() == scene.get();
    return dead.contains(static_cast<Component*>(o));
  });
  scene.reset();
}

void Runtime::KeepAcrossLoads(Entity& entity) {
  if (entity.Parent()) entity.SetParent(nullptr, true);  // only roots survive loads
  Scene& target = scenes_.PersistentScene();
  if (&entity.GetScene() == &target) return;
  // Scenes own entities one by one, so each descendant has to change owner along with the root.
  std::vector<Entity*> subtree;
  CollectSubtree(entity, subtree);
  for (Entity* e : subtree) {
    auto owned = e->GetScene().Release(*e);
    target.Adopt(std::move(owned));
  }
}

void Runtime::SendAppPause(bool paused) {
  // The count is fixed up front, so components attached by a callback are not told. Indexing stays
  // valid if such an attachment reallocates the vector.
  const std::size_t count = allComponents_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = allComponents_[i].component;
    if (c->created_ && !c->destroyed_) c->OnAppPause(paused);
  }
  for (auto& listener : pauseListeners_) listener(paused);
}

void Runtime::AddSystem(RuntimeSystem& system) {
  // Adding a system twice has no effect; systems are called in the order they were first added.
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void Runtime::RemoveSystem(RuntimeSystem& system) { std::erase(systems_, &system); }

}  // namespace sky
