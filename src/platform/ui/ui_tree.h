#pragma once
// One frame's view of the interface: the shown layers, their widgets in drawing order, and each
// widget's laid-out rectangle. Rebuilt from the scenes by every layout pass, so it never holds
// anything across frames; widgets keep their own results (UiRect geometry).

#include <imgui.h>

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/ui_component.h"

#include "platform/ui/ui_geometry.h"

namespace sky {

class Entity;
class Runtime;
class UiDrawContext;
class UiGraphic;
class UiLayer;
class UiRect;

struct UiNode {
  Entity* entity = nullptr;      // valid while entityHandle is live (checked before use)
  ObjectHandle entityHandle;
  ObjectHandle rectHandle;
  UiRect* rect = nullptr;        // its own rectangle, or the nearest ancestor's for a plain entity
  int layer = 0;                 // index into Layers()
  float alpha = 1.0f;            // product of the enclosing groups' alpha
  bool interactable = true;      // every enclosing group is interactable
  bool blocksPointer = true;     // every enclosing group blocks the pointer
  bool catchesPointer = false;   // a graphic (or input) here is hit by the pointer
  bool clipped = false;          // inside a mask: only `clip` (window pixels) shows and is hit
  UiBox clip;
  int firstDrawer = 0;           // range in the tree's drawer list
  int drawerCount = 0;
};

struct UiLayerRecord {
  UiLayer* layer = nullptr;
  Entity* root = nullptr;
  int sortOrder = 0;
  int discovery = 0;             // creation order, breaks sortOrder ties
  bool receivesPointer = false;  // an enabled PointerReceiver sits on the layer's entity
  std::vector<int> nodes;        // drawing order
};

class UiTree {
public:
  // Collects the shown layers of every loaded scene and lays them out for a window of this size.
  void Build(Runtime& runtime, glm::vec2 windowSize);
  // True from a Build until Invalidate: the nodes describe what was last laid out (widgets
  // destroyed since are skipped by HitTest).
  bool Valid() const { return valid_; }
  void Invalidate() { valid_ = false; }

  const std::vector<UiNode>& Nodes() const { return nodes_; }
  // Layers in drawing order (ascending sort order).
  const std::vector<UiLayerRecord>& Layers() const { return layers_; }
  glm::vec2 WindowSize() const { return windowSize_; }

  // The topmost widget that catches a window-pixel point on a layer that receives the pointer,
  // or null. `layerRoot` receives its layer's entity.
  Entity* HitTest(glm::vec2 windowPixels, Entity** layerRoot = nullptr) const;

  // Draws the widgets of Layers()[index] into the context's draw list.
  void DrawLayer(std::size_t index, UiDrawContext& context) const;

private:
  struct Geometry {
    UiBox localRect;        // parent rectangle in its own local space
    UiAffine canvasFromLocal;
  };
  struct Inherited {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
    bool clipped = false;
    UiBox clip;
  };
  // An entity's components sorted by kind, kept while its component list stays the same (checked by
  // handle every pass, so nothing stale is ever used).
  struct CachedParts {
    std::uint32_t generation = 0;
    std::vector<ObjectHandle> handles;
    std::vector<std::pair<UiComponent*, UiKind>> ui;
    UiRect* rect = nullptr;
    UiGraphic* graphic = nullptr;
  };
  const CachedParts& PartsOf(const Entity& entity);
  struct Parts;  // this pass's view of one entity
  void Classify(const Entity& entity, Parts& parts, int& drawerCount);
  void ActiveChildRects(const Entity& entity);
  void VisitLayerRoot(UiLayer& layer, int discovery);
  void Visit(Entity& entity, int layer, UiRect* parentRect, const Geometry& parent, Inherited state);

  std::vector<UiNode> nodes_;
  std::vector<UiLayerRecord> layers_;
  std::vector<UiComponent*> drawers_;
  std::vector<UiRect*> childRects_;
  std::vector<int> cacheSlots_;       // entity handle index -> index into cache_, or -1
  std::vector<CachedParts> cache_;
  unsigned long long builds_ = 0;
  bool valid_ = false;
  glm::vec2 windowSize_{0.0f};
  UiAffine screenFromCanvas_;
  float canvasScale_ = 1.0f;
  glm::vec2 canvasSize_{0.0f};
};

}  // namespace sky
