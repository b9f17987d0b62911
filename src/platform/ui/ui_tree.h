#pragma once
// The interface as last laid out: the shown layers, their widgets in drawing order, and each
// widget's laid-out rectangle (kept by the widgets themselves, UiRect geometry). Update lays it
// out again only when something it was built from changed: the scenes' structure (entities,
// components, activity, parents) or a value a widget's layout reads (UiComponent::AddLayoutInputs,
// the entity's rotation and scale). So a still interface costs one comparison a frame.

#include <imgui.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>
#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/ui_component.h"
#include "platform/ui/ui_geometry.h"
#include "platform/ui/ui_rect.h"

namespace sky {

class Entity;
class Runtime;
class Transform;
class UiDrawContext;
class UiGraphic;
class UiLayer;

struct UiNode {
  Entity* entity = nullptr;  // valid while entityHandle is live (checked before use)
  ObjectHandle entityHandle;
  ObjectHandle rectHandle;
  UiRect* rect = nullptr;       // its own rectangle, or the nearest ancestor's for a plain entity
  int layer = 0;                // index into Layers()
  float alpha = 1.0f;           // product of the enclosing groups' alpha
  bool interactable = true;     // every enclosing group is interactable
  bool blocksPointer = true;    // every enclosing group blocks the pointer
  bool catchesPointer = false;  // a graphic (or input) here is hit by the pointer
  bool clipped = false;         // inside a mask: only `clip` (window pixels) shows and is hit
  UiBox clip;
  int firstDrawer = 0;  // range in the tree's drawer list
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
  // Build, unless nothing it reads changed since the last one (nor the window size). True when
  // it laid out.
  bool Update(Runtime& runtime, glm::vec2 windowSize);
  // Layout passes run so far (Build and the Updates that laid out).
  unsigned long long Builds() const { return builds_; }
  // True from a Build until Invalidate: the nodes describe what was last laid out (widgets
  // destroyed since are skipped by HitTest).
  bool Valid() const { return valid_; }
  void Invalidate() { valid_ = false; }
  // The player's interface size: every canvas's scale to the window times this (1: as designed).
  void SetInterfaceScale(float scale) {
    if (scale != interfaceScale_) valid_ = false;
    interfaceScale_ = scale;
  }
  float InterfaceScale() const { return interfaceScale_; }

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
    UiBox localRect;  // parent rectangle in its own local space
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
  void Classify(const CachedParts& cached, Parts& parts, int& drawerCount);
  void ActiveChildRects(const Entity& entity);
  void VisitLayerRoot(UiLayer& layer, int discovery);
  void Visit(Entity& entity, int layer, UiRect* parentRect, const Geometry& parent, Inherited state);
  // `inputsCurrent`: inputs_ was just gathered over the last pass's nodes, with the structure stamp
  // unchanged (taken over when the pass moves none of it).
  void Rebuild(Runtime& runtime, glm::vec2 windowSize, bool inputsCurrent);
  // Gathers what the last pass's nodes read into watches_ and inputs_ (in place: what did not
  // change is not written). Only while the structure stamp is the pass's (the nodes' entities and
  // components are all still there). Without `changed` it starts afresh: it finds what each node
  // reads and notes where its words begin; with it, the values are those of the last gathering
  // over the same nodes, `changed` receives the nodes whose values differ, and false says they no
  // longer line up (a whole pass is needed).
  bool CollectInputs(std::vector<int>* changed);
  struct Watch;
  void FindWatches();
  // Adds the words of a node's components besides the watched ones to inputs_.
  void AddOtherInputs(const Watch& watch);
  // Lays out again only the subtrees of the changed_ nodes; false when that cannot be done in
  // place and a whole pass is needed.
  bool RelayChanged();

  std::vector<UiNode> nodes_;
  std::vector<UiLayerRecord> layers_;
  std::vector<UiComponent*> drawers_;
  std::vector<UiRect*> childRects_;
  std::vector<int> cacheSlots_;  // entity handle index -> index into cache_, or -1
  std::vector<CachedParts> cache_;
  std::vector<int> nodeParts_;  // node index -> index into cache_
  // What Visit was given for each node, so that its subtree can be laid out again on its own.
  struct VisitRecord {
    int parent = -1;     // node index, -1 for a canvas
    int subtreeEnd = 0;  // one past the node's last descendant node
    int rawDrawers = 0;  // drawers Classify found
    UiRect* parentRect = nullptr;
    Geometry parentGeometry;
    Inherited state;  // before the node's own group
    float canvasScale = 1.0f;
    glm::vec2 canvasSize{0.0f};
    UiAffine screenFromCanvas;
  };
  std::vector<VisitRecord> records_;  // by node index
  int visitParent_ = -1;              // node index of the entity whose children are being visited
  bool arrangedByParent_ = false;     // that entity's layout group places and sizes them
  bool replaying_ = false;            // Visit overwrites nodes [replayCursor_, ...) in place
  bool replayFailed_ = false;
  int replayCursor_ = 0;
  // What one node's layout reads, as the last gathering found it. Nearly every node is a
  // transform, a rectangle and a graphic: those are compared with the copies kept here, without a
  // call; any other component adds its words to inputs_.
  struct Watch {
    const Transform* transform = nullptr;
    const UiRect* rect = nullptr;        // its first rectangle, or null
    const UiGraphic* graphic = nullptr;  // its first graphic, or null
    int firstOther = 0, otherEnd = 0;    // the rest of its components, in others_
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    UiRect::Fields rectFields{};
    std::uint32_t graphicSwitches = 0;
  };
  // A component of a node besides its watched ones, with its kind; `arranged`: the rectangle of a
  // layout group's child, of which the group reads the laid-out size too.
  struct Other {
    const UiComponent* ui = nullptr;
    UiKind kind = UiKind::Other;
    bool arranged = false;
  };
  std::vector<Watch> watches_;  // by node index
  std::vector<Other> others_;
  std::vector<std::size_t> offsets_;  // node i's words in inputs_ (and, last, the end)
  UiLayoutInputs inputs_;             // what the last pass read of the others, as it left it
  std::vector<int> changed_;          // nodes whose inputs differ from the last pass's, ascending
  std::uint64_t stamp_ = 0;           // StructureStamp() when the last pass began
  bool stable_ = false;               // the last pass read what it left: another would change nothing
  bool movedInputs_ = false;          // this pass changed a value it reads (sizes, arranged children)
  UiLayoutInputs arrangedBefore_, arrangedAfter_;  // scratch: children around a layout group's Arrange
  unsigned long long builds_ = 0;
  bool valid_ = false;
  glm::vec2 windowSize_{0.0f};
  UiAffine screenFromCanvas_;
  float canvasScale_ = 1.0f;
  float interfaceScale_ = 1.0f;
  glm::vec2 canvasSize_{0.0f};
};

}  // namespace sky
