#pragma once
// A scene owns its entities. Entities are created through it (or spawned from prefabs through the
// runtime) and deleted at the end of the frame in which they were destroyed, or with the scene.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/entity.h"

namespace sky {

class Runtime;

class Scene {
public:
  Scene(Runtime& runtime, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  Runtime& GetRuntime() const { return runtime_; }

  // A new active entity, a child of parent when given (local pose identity).
  Entity& CreateEntity(std::string name, Entity* parent = nullptr);
  std::vector<Entity*> Roots() const;
  // A root by name, or a descendant by "Root/Child/Grandchild".
  Entity* Find(std::string_view path) const;
  std::size_t EntityCount() const { return entities_.size(); }

private:
  friend class Runtime;
  std::unique_ptr<Entity> Release(Entity& entity);
  void Adopt(std::unique_ptr<Entity> entity);

  Runtime& runtime_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<Entity>> entities_;  // creation order, roots and children alike
};

// Builds a prefab's entity tree in the given scene and returns its root.
using Prefab = std::function<Entity&(Scene&)>;

}  // namespace sky
