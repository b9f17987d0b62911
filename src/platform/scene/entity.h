/*
 * Declares the entity and defines its component templates. AddComponent constructs a component,
 * records which frame callbacks its type overrides and hands it to Attach, which stores it and
 * notifies the runtime. The lookup templates walk the same owned list, and the tree through
 * Children and Parent, passing over components already marked destroyed. The pointers they return
 * are not owning.
 */
#pragma once
// A named scene object: a transform, a tag, a layer, an active flag and the components it owns.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_lookup.h"

namespace sky {

class Scene;

class Entity final : public Object {
public:
  Entity(Scene& scene, std::string name);
  ~Entity() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Layer number 0..31 (ray casts ignore layer 2 by default).
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }
  Entity* Parent() const;
  // Children in order; direct children only.
  std::vector<Entity*> Children() const;
  void SetParent(Entity* parent, bool keepWorld = true);
  // Finds a descendant by a slash-separated path of names ("HUD/Pause/Button").
  Entity* FindChild(std::string_view path) const;

  // The entity's own switch, which can be on while an inactive ancestor keeps ActiveInTree false.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInTree() const { return activeInTree_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  // Searches this entity and its descendants, depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Searches this entity and its ancestors.
  template <typename T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Physics and app events for every enabled component of this entity.
  void SendCollisionEnter(const Collision& collision);
  void SendTriggerEnter(Entity& other);
  void SendTriggerStay(Entity& other);
  void SendTriggerExit(Entity& other);

private:
  friend class Scene;
  friend class Runtime;
  friend class Component;

  template <typename T>
  static unsigned FrameCallbacksOf();
  void Attach(std::unique_ptr<Component> component);
  void RefreshActiveInTree();
  template <typename Fn>
  void ForEachLiveComponent(Fn&& fn);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached result of activeSelf_ and the parent's activeInTree_; RefreshActiveInTree keeps it
  // current.
  bool activeInTree_ = true;
  bool destroyed_ = false;
  Transform transform_{*this};
  // Owned in the order of attachment, which is also the order of lookups and event delivery.
  std::vector<std::unique_ptr<Component>> components_;
};

// Computes the mask at compile time from the static type T. Overriding OnPhysicsStep and
// OnLateFrame gives 1 | 4 = 5. An override inherited from a class between Component and T counts
// as well, since the member pointer then has that class's type.
template <typename T>
unsigned Entity::FrameCallbacksOf() {
  // A member pointer of a type that does not override a callback still has Component's type.
  unsigned mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
    mask |= Component::kPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) mask |= Component::kFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>)
    mask |= Component::kLateFrame;
  return mask;
}

// The arguments go to T's constructor, which runs before the component has an entity; work that
// needs one belongs in OnCreate.
template <typename T, typename... Args>
T& Entity::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  // Must be filled in before Attach passes the component to the runtime, and only here is the
  // concrete type known.
  component->frameCallbacks_ = FrameCallbacksOf<T>();
  Attach(std::move(component));
  return ref;
}

template <typename T>
T* Entity::GetComponent() const {
  for (const auto& c : components_) {
    // Destroyed components stay in the list until they are deleted at the end of the frame.
    if (c->destroyed_) continue;
    if (auto* typed = CastTo<T>(c.get())) return typed;
  }
  return nullptr;
}

// Ignores the enabled flag: a disabled component on an active entity still matches, whatever
// includeInactive says.
template <typename T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
  // An inactive entity makes its whole subtree inactive, so the search can stop here without
  // visiting the children.
  if (!includeInactive && !activeInTree_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Entity* child : Children()) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

// Results come in depth-first order, this entity's own matches first, then each child's subtree.
// Unlike the single lookup, it gathers several matches from one entity.
template <typename T>
std::vector<T*> Entity::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInTree_) return found;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* typed = CastTo<T>(c.get())) found.push_back(typed);
  }
  for (Entity* child : Children()) {
    auto more = child->GetComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

// The nearest match wins, starting with this entity. Active state is not checked on the way up.
template <typename T>
T* Entity::GetComponentInParent() const {
  for (const Entity* e = this; e; e = e->Parent()) {
    if (T* found = e->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace sky
