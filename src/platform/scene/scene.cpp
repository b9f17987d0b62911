#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/runtime.h"

namespace sky {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(runtime), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Children before parents, so no transform points at a deleted parent.
  for (auto it = entities_.rbegin(); it != entities_.rend(); ++it) (*it)->transform_.DetachFromParent();
  entities_.clear();
}

Entity& Scene::CreateEntity(std::string name, Entity* parent) {
  auto entity = std::make_unique<Entity>(*this, std::move(name));
  Entity& ref = *entity;
  entities_.push_back(std::move(entity));
  MarkStructureChanged();
  if (parent) {
    ref.transform_.SetParent(&parent->transform_, false);
    ref.activeInTree_ = parent->activeInTree_;
  }
  return ref;
}

std::vector<Entity*> Scene::Roots() const {
  std::vector<Entity*> roots;
  for (const auto& e : entities_) {
    if (!e->Parent()) roots.push_back(e.get());
  }
  return roots;
}

Entity* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& e : entities_) {
    if (e->Parent() || e->destroyed_ || e->Name() != rootName) continue;
    if (slash == std::string_view::npos) return e.get();
    if (Entity* found = e->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::unique_ptr<Entity> Scene::Release(Entity& entity) {
  auto it = std::find_if(entities_.begin(), entities_.end(), [&](auto& e) { return e.get() == &entity; });
  if (it == entities_.end()) return nullptr;
  auto owned = std::move(*it);
  entities_.erase(it);
  MarkStructureChanged();
  return owned;
}

void Scene::Adopt(std::unique_ptr<Entity> entity) {
  entity->scene_ = this;
  entities_.push_back(std::move(entity));
  MarkStructureChanged();
}

}  // namespace sky
