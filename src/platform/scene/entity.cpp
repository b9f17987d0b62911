/*
 * Keeps an entity's place in the tree, its active state and its components in step. The hierarchy
 * itself lives in the transforms; parent and child queries translate from them. SetActive and
 * SetParent both end in RefreshActiveInTree, which carries a change through the components and
 * then down the subtree.
 */
#include "platform/scene/entity.h"

#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"

namespace sky {

Entity::Entity(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Entity::~Entity() {
  // Components go first: they may still look at their entity while being deleted.
  components_.clear();
}

Entity* Entity::Parent() const { return transform_.Parent() ? &transform_.Parent()->GetEntity() : nullptr; }

std::vector<Entity*> Entity::Children() const {
  std::vector<Entity*> children;
  children.reserve(transform_.Children().size());
  for (Transform* child : transform_.Children()) children.push_back(&child->GetEntity());
  return children;
}

void Entity::SetParent(Entity* parent, bool keepWorld) {
  transform_.SetParent(parent ? &parent->transform_ : nullptr, keepWorld);
  RefreshActiveInTree();
}

// Takes one name per pass: "HUD/Pause" looks for "HUD" among the direct children, then for "Pause"
// under it. The first match is final, so a same-named sibling is not tried if the rest of the path
// fails. Inactive entities are found too, and an empty path returns this entity.
Entity* Entity::FindChild(std::string_view path) const {
  const Entity* current = this;
  while (!path.empty() && current) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Entity* next = nullptr;
    for (Transform* child : current->transform_.Children()) {
      if (child->GetEntity().Name() == name && !child->GetEntity().destroyed_) {
        next = &child->GetEntity();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Entity*>(current);
}

void Entity::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  MarkStructureChanged();
  RefreshActiveInTree();
}

void Entity::RefreshActiveInTree() {
  const Entity* parent = Parent();
  const bool nowActive = activeSelf_ && (!parent || parent->activeInTree_);
  // Children depend on this flag alone, not on how it came about, so an unchanged value means the
  // whole subtree is up to date.
  if (nowActive == activeInTree_) return;
  // Set before the callbacks run, because Component::SetEnabled and StartTask read it.
  activeInTree_ = nowActive;
  Runtime& runtime = scene_->GetRuntime();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (nowActive) {
      runtime.Awaken(c);
    } else {
      runtime.DeactivateComponent(c);
      // Stops the tasks only; calls made through Component::Schedule are left pending.
      runtime.Tasks().StopAllOwnedBy(c.Handle());
    }
  }
  for (Entity* child : Children()) child->RefreshActiveInTree();
}

void Entity::Attach(std::unique_ptr<Component> component) {
  component->entity_ = this;
  MarkStructureChanged();
  // Taken before the move empties the pointer. The vector stores pointers, so the component stays
  // put when the vector grows.
  Component& ref = *component;
  components_.push_back(std::move(component));
  scene_->GetRuntime().OnComponentAttached(ref);
}

template <typename Fn>
void Entity::ForEachLiveComponent(Fn&& fn) {
  // Index loop: a callback may add components to this entity.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // Checked at each turn, so a component that an earlier callback disabled or destroyed is
    // skipped.
    if (c.IsActiveAndEnabled()) fn(c);
  }
}

void Entity::SendCollisionEnter(const Collision& collision) {
  ForEachLiveComponent([&](Component& c) { c.OnCollisionEnter(collision); });
}
void Entity::SendTriggerEnter(Entity& other) {
  ForEachLiveComponent([&](Component& c) { c.OnTriggerEnter(other); });
}
void Entity::SendTriggerStay(Entity& other) {
  ForEachLiveComponent([&](Component& c) { c.OnTriggerStay(other); });
}
void Entity::SendTriggerExit(Entity& other) {
  ForEachLiveComponent([&](Component& c) { c.OnTriggerExit(other); });
}

}  // namespace sky
