#include "platform/ui/ui_tree.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/scene/runtime.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

namespace sky {
namespace {

UiAffine LocalAffine(const Entity& entity, glm::vec2 pivotPosition) {
  const Transform& t = entity.GetTransform();
  const glm::quat& q = t.localRotation;
  const glm::vec2 scale{t.localScale.x, t.localScale.y};
  if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && scale == glm::vec2(1.0f)) {
    return UiAffine::Translation(pivotPosition);
  }
  const glm::vec3 xAxis = q * glm::vec3(1.0f, 0.0f, 0.0f);
  UiAffine m = UiAffine::RotationScale(std::atan2(xAxis.y, xAxis.x), scale);
  m.origin = pivotPosition;
  return m;
}

}  // namespace

// The components of one entity that the layout pass cares about this frame.
struct UiTree::Parts {
  UiRect* rect = nullptr;
  UiLayer* layer = nullptr;
  UiLayer* disabledLayer = nullptr;
  bool receiver = false;
  UiGroup* group = nullptr;
  Selectable* selectable = nullptr;
  UiGraphic* graphic = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  bool clipsChildren = false;
  bool catches = false;
};

const UiTree::CachedParts& UiTree::PartsOf(const Entity& entity) {
  const std::uint32_t slot = entity.Handle().index;
  if (slot >= cacheSlots_.size()) cacheSlots_.resize(slot + 1, -1);
  if (cacheSlots_[slot] < 0) {
    cacheSlots_[slot] = static_cast<int>(cache_.size());
    cache_.emplace_back();
  }
  CachedParts& cached = cache_[static_cast<std::size_t>(cacheSlots_[slot])];
  const auto& components = entity.Components();
  bool same = cached.generation == entity.Handle().generation && cached.handles.size() == components.size();
  for (std::size_t i = 0; same && i < components.size(); ++i)
    same = components[i]->Handle() == cached.handles[i];
  if (!same) {
    // The entity's components changed (or it is new): sort them out once, not every frame.
    cached = CachedParts{};
    cached.generation = entity.Handle().generation;
    for (const auto& owned : components) {
      cached.handles.push_back(owned->Handle());
      auto* ui = CastTo<UiComponent>(owned.get());
      if (!ui) continue;
      cached.ui.push_back({ui, ui->Kind()});
      if (!cached.rect && ui->Kind() == UiKind::Rect) cached.rect = static_cast<UiRect*>(ui);
      if (!cached.graphic) cached.graphic = CastTo<UiGraphic>(ui);
    }
  }
  return cached;
}

void UiTree::Classify(const CachedParts& cached, Parts& parts, int& drawerCount) {
  parts.rect = cached.rect;  // geometry, not behaviour: a rectangle counts even when disabled
  parts.graphic = cached.graphic;
  drawerCount = 0;
  for (const auto& [ui, kind] : cached.ui) {
    if (kind == UiKind::Rect) continue;
    if (!ui->IsActiveAndEnabled()) {
      if (kind == UiKind::Layer) parts.disabledLayer = static_cast<UiLayer*>(ui);
      continue;
    }
    switch (kind) {
      case UiKind::Layer:
        parts.layer = static_cast<UiLayer*>(ui);
        break;
      case UiKind::Receiver:
        parts.receiver = true;
        break;
      case UiKind::Group:
        parts.group = static_cast<UiGroup*>(ui);
        break;
      case UiKind::Selectable:
        parts.selectable = static_cast<Selectable*>(ui);
        break;
      case UiKind::LayoutGroup:
        parts.layoutGroup = static_cast<LayoutGroup*>(ui);
        break;
      case UiKind::Mask:
        parts.clipsChildren = true;
        break;
      case UiKind::ScrollView:
        if (static_cast<ScrollView*>(ui)->ClipsOwnChildren()) parts.clipsChildren = true;
        break;
      default:
        break;
    }
    if (ui->CatchesPointer()) parts.catches = true;
    if (ui->Draws()) {
      drawers_.push_back(ui);
      ++drawerCount;
    }
  }
}

void UiTree::ActiveChildRects(const Entity& entity) {
  childRects_.clear();
  for (Transform* child : entity.GetTransform().Children()) {
    Entity& e = child->GetEntity();
    if (!e.ActiveSelf() || e.IsDestroyed()) continue;
    if (UiRect* rect = PartsOf(e).rect) childRects_.push_back(rect);
  }
}

void UiTree::Build(Runtime& runtime, glm::vec2 windowSize) { Rebuild(runtime, windowSize, false); }

bool UiTree::Update(Runtime& runtime, glm::vec2 windowSize) {
  // A pass that moved what it reads (or the structure) needs another, whole one.
  if (!valid_ || windowSize != windowSize_ || stamp_ != StructureStamp() || !stable_) {
    Rebuild(runtime, windowSize, false);
    return true;
  }
  if (!CollectInputs(&changed_)) {
    Rebuild(runtime, windowSize, false);
    return true;
  }
  if (changed_.empty()) return false;
  if (RelayChanged()) {
    ++builds_;
    stable_ = !movedInputs_ && stamp_ == StructureStamp();
    if (!stable_ && stamp_ == StructureStamp()) CollectInputs(nullptr);
    return true;
  }
  // The words were gathered over these same nodes just now; they still hold unless the failed
  // replay moved some.
  Rebuild(runtime, windowSize, !movedInputs_);
  return true;
}

bool UiTree::RelayChanged() {
  movedInputs_ = false;
  replaying_ = true;
  replayFailed_ = false;
  int covered = 0;
  for (const int i : changed_) {
    if (replayFailed_) break;
    if (i < covered) continue;
    // A layout group places and sizes its children by each other: lay out from the group.
    int root = i;
    while (records_[static_cast<std::size_t>(root)].parent >= 0) {
      const int parent = records_[static_cast<std::size_t>(root)].parent;
      bool group = false;
      for (const auto& part :
           cache_[static_cast<std::size_t>(nodeParts_[static_cast<std::size_t>(parent)])].ui) {
        group = group || part.second == UiKind::LayoutGroup;
      }
      if (!group) break;
      root = parent;
    }
    const VisitRecord& record = records_[static_cast<std::size_t>(root)];
    if (record.parent < 0) {  // a canvas: only a whole pass lays those out
      replayFailed_ = true;
      break;
    }
    canvasScale_ = record.canvasScale;
    canvasSize_ = record.canvasSize;
    screenFromCanvas_ = record.screenFromCanvas;
    replayCursor_ = root;
    visitParent_ = record.parent;
    arrangedByParent_ = false;  // the climb above stopped below a parent with no layout group
    const UiNode& old = nodes_[static_cast<std::size_t>(root)];
    Visit(*old.entity, old.layer, record.parentRect, record.parentGeometry, record.state);
    if (replayCursor_ != record.subtreeEnd) replayFailed_ = true;
    covered = record.subtreeEnd;
  }
  replaying_ = false;
  return !replayFailed_;
}

namespace {

// What the tree reads of a widget's switches (as Classify sees them; being active and enabled is
// structure, which the structure stamp covers) and its layout inputs. Called with the exact type
// where it is final, so that neither is a virtual call.
template <typename T>
std::uint32_t WidgetSwitches(const T& ui) {
  return (ui.CatchesPointer() ? 1u : 0u) | (ui.Draws() ? 2u : 0u);
}

template <typename T>
void AddWidgetInputs(const T& ui, UiLayoutInputs& out) {
  out.Add(WidgetSwitches(ui));
  ui.AddLayoutInputs(out);
}

// Copies `now` over `kept` when their bytes differ; true when it did.
template <typename T>
bool Refresh(T& kept, const T& now) {
  if (std::memcmp(&kept, &now, sizeof(T)) == 0) return false;
  kept = now;
  return true;
}

}  // namespace

void UiTree::FindWatches() {
  watches_.assign(nodes_.size(), Watch{});
  others_.clear();
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    // The structure stamp is what it was at the pass, so the node's entity and components are all
    // still there, and as active as they were; so are a layout group's children.
    Watch& watch = watches_[i];
    const Transform& t = nodes_[i].entity->GetTransform();
    watch.transform = &t;
    watch.firstOther = static_cast<int>(others_.size());
    for (const auto& [ui, kind] : cache_[static_cast<std::size_t>(nodeParts_[i])].ui) {
      if (kind == UiKind::Rect && !watch.rect) {
        watch.rect = static_cast<const UiRect*>(ui);
        continue;
      }
      if (kind == UiKind::Graphic && !watch.graphic) {
        watch.graphic = static_cast<const UiGraphic*>(ui);
        continue;
      }
      others_.push_back({ui, kind, false});
      if (kind != UiKind::LayoutGroup) continue;
      // A group sizes itself by its children, some of which may be no node of their own.
      for (const Transform* child : t.Children()) {
        const Entity& e = child->GetEntity();
        if (!e.ActiveSelf() || e.IsDestroyed()) continue;
        if (const UiRect* rect = e.GetComponent<UiRect>()) others_.push_back({rect, UiKind::Rect, true});
      }
    }
    watch.otherEnd = static_cast<int>(others_.size());
    watch.rotation = t.localRotation;
    watch.scale = t.localScale;
    if (watch.rect) watch.rectFields = watch.rect->LayoutFields();
    if (watch.graphic) watch.graphicSwitches = WidgetSwitches(*watch.graphic);
  }
}

void UiTree::AddOtherInputs(const Watch& watch) {
  for (int k = watch.firstOther; k < watch.otherEnd; ++k) {
    const Other& other = others_[static_cast<std::size_t>(k)];
    switch (other.kind) {
      case UiKind::Rect: {
        const auto& rect = *static_cast<const UiRect*>(other.ui);
        if (other.arranged) {
          rect.AddArrangedInputs(inputs_);
        } else {
          rect.AddLayoutInputs(inputs_);  // geometry only: Classify reads none of its switches
        }
        break;
      }
      case UiKind::Layer:
        AddWidgetInputs(*static_cast<const UiLayer*>(other.ui), inputs_);
        break;
      case UiKind::Group:
        AddWidgetInputs(*static_cast<const UiGroup*>(other.ui), inputs_);
        break;
      case UiKind::Graphic:
        AddWidgetInputs(*static_cast<const UiGraphic*>(other.ui), inputs_);
        break;
      default:
        AddWidgetInputs(*other.ui, inputs_);
        break;
    }
  }
}

bool UiTree::CollectInputs(std::vector<int>* changed) {
  inputs_.Clear();
  inputs_.TakeChanged();
  if (!changed) {
    FindWatches();
    offsets_.resize(watches_.size() + 1);
    for (std::size_t i = 0; i < watches_.size(); ++i) {
      offsets_[i] = inputs_.Size();
      AddOtherInputs(watches_[i]);
    }
    offsets_.back() = inputs_.Size();
    return true;
  }
  changed->clear();
  const std::size_t* end = offsets_.data() + 1;
  int index = 0;
  for (Watch& watch : watches_) {
    bool moved = Refresh(watch.rotation, watch.transform->localRotation);
    moved = Refresh(watch.scale, watch.transform->localScale) || moved;
    if (watch.rect) moved = Refresh(watch.rectFields, watch.rect->LayoutFields()) || moved;
    if (watch.graphic) moved = Refresh(watch.graphicSwitches, WidgetSwitches(*watch.graphic)) || moved;
    if (watch.firstOther != watch.otherEnd) {
      AddOtherInputs(watch);
      if (inputs_.Size() != *end) return false;
      moved = inputs_.TakeChanged() || moved;
    }
    if (moved) changed->push_back(index);
    ++index;
    ++end;
  }
  return true;
}

void UiTree::Rebuild(Runtime& runtime, glm::vec2 windowSize, bool inputsCurrent) {
  ++builds_;
  movedInputs_ = false;
  stamp_ = StructureStamp();
  // Forget entities not seen for a while (destroyed ones, mostly).
  if (cache_.size() > 2 * nodes_.size() + 256) {
    cache_.clear();
    cacheSlots_.assign(cacheSlots_.size(), -1);
  }
  valid_ = true;
  nodes_.clear();
  nodeParts_.clear();
  records_.clear();
  layers_.clear();
  drawers_.clear();
  windowSize_ = windowSize;
  int discovery = 0;
  for (UiLayer* layer : runtime.FindAll<UiLayer>()) {
    const Entity& entity = layer->GetEntity();
    // Nested layers are reached from their canvas.
    const Entity* parent = entity.Parent();
    if (parent && parent->GetComponentInParent<UiLayer>()) continue;
    if (!layer->IsActiveAndEnabled()) {
      ++discovery;
      continue;
    }
    VisitLayerRoot(*layer, discovery++);
  }
  std::stable_sort(layers_.begin(), layers_.end(), [](const UiLayerRecord& a, const UiLayerRecord& b) {
    return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.discovery < b.discovery;
  });
  // Nodes keep the index of their layer record; refresh it after sorting.
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    for (int n : layers_[i].nodes) nodes_[static_cast<std::size_t>(n)].layer = static_cast<int>(i);
  }
  // A pass can move what it reads (a group arranging children, a group sized to fit): only one
  // that found everything as it left it may be the last.
  stable_ = !movedInputs_ && stamp_ == StructureStamp();
  // The same nodes as the words were gathered over, and the pass moved nothing it reads: what it
  // read is what they hold. A pass that changed the structure is followed by a whole one.
  if (!(stable_ && inputsCurrent) && stamp_ == StructureStamp()) CollectInputs(nullptr);
}

void UiTree::VisitLayerRoot(UiLayer& layer, int discovery) {
  canvasScale_ = layer.ScaleFor(windowSize_) * interfaceScale_;
  canvasSize_ = windowSize_ / canvasScale_;
  screenFromCanvas_ = {{canvasScale_, 0.0f}, {0.0f, -canvasScale_}, {0.0f, windowSize_.y}};
  const Geometry canvas{{{0.0f, 0.0f}, canvasSize_}, UiAffine{}};
  Entity& root = layer.GetEntity();
  Inherited state;
  state.clip = {{0.0f, 0.0f}, windowSize_};
  // The canvas's own rectangle is the whole window, whatever its fields say. Its size is read
  // only below, after this, so a new one moves nothing this pass read.
  if (auto* rect = root.GetComponent<UiRect>()) {
    rect->StoreLayout(canvasSize_, UiAffine::Translation(rect->pivot * canvasSize_), screenFromCanvas_,
                      canvasScale_);
  }
  layers_.push_back({&layer, &root, layer.sortOrder, discovery, false, {}});
  visitParent_ = -1;
  arrangedByParent_ = false;
  Visit(root, static_cast<int>(layers_.size() - 1), nullptr, canvas, state);
}

void UiTree::Visit(Entity& entity, int layerIndex, UiRect* parentRect, const Geometry& parent,
                   Inherited state) {
  if (!entity.ActiveSelf() || entity.IsDestroyed()) return;
  if (replaying_) {
    // The same structure as the last pass: this entity is the node at the cursor.
    if (replayCursor_ >= static_cast<int>(nodes_.size()) ||
        nodes_[static_cast<std::size_t>(replayCursor_)].entity != &entity) {
      replayFailed_ = true;
      return;
    }
    layerIndex = nodes_[static_cast<std::size_t>(replayCursor_)].layer;
  }
  const Inherited entryState = state;
  int drawerCount = 0;
  int firstDrawer = static_cast<int>(drawers_.size());
  Parts parts;
  // A replay runs with the structure stamp of the last pass: the node's components are the ones it
  // sorted out then.
  Classify(replaying_ ? cache_[static_cast<std::size_t>(nodeParts_[static_cast<std::size_t>(replayCursor_)])]
                      : PartsOf(entity),
           parts, drawerCount);
  if (replaying_) {
    const UiNode& old = nodes_[static_cast<std::size_t>(replayCursor_)];
    const VisitRecord& record = records_[static_cast<std::size_t>(replayCursor_)];
    bool sameDrawers = drawerCount == record.rawDrawers;
    for (int d = 0; sameDrawers && d < drawerCount; ++d) {
      sameDrawers = drawers_[static_cast<std::size_t>(firstDrawer + d)] ==
                    drawers_[static_cast<std::size_t>(old.firstDrawer + d)];
    }
    drawers_.resize(static_cast<std::size_t>(firstDrawer));
    if (!sameDrawers || parts.disabledLayer) {
      replayFailed_ = true;
      return;
    }
    firstDrawer = old.firstDrawer;
  }
  // Canvases are laid out by whole passes only, so a replayed node is never one.
  const bool isLayerRoot = !replaying_ && layers_[static_cast<std::size_t>(layerIndex)].root == &entity;
  if (!isLayerRoot) {
    if (parts.disabledLayer) {
      drawers_.resize(static_cast<std::size_t>(firstDrawer));
      return;  // a covered nested layer: neither drawn nor hit
    }
    if (parts.layer && !replaying_) {
      layers_.push_back({parts.layer,
                         &entity,
                         parts.layer->sortOrder,
                         layers_[static_cast<std::size_t>(layerIndex)].discovery,
                         false,
                         {}});
      layerIndex = static_cast<int>(layers_.size() - 1);
    }
  }
  if (parts.receiver && (isLayerRoot || parts.layer))
    layers_[static_cast<std::size_t>(layerIndex)].receivesPointer = true;

  if (parts.group) {
    state.alpha *= std::clamp(parts.group->alpha, 0.0f, 1.0f);
    state.interactable = state.interactable && parts.group->interactable;
    state.blocks = state.blocks && parts.group->blocksPointer;
  }

  Geometry own = parent;
  UiRect* rect = parts.rect;
  // A canvas's rectangle was set to the whole window by VisitLayerRoot.
  if (rect && !isLayerRoot) {
    if (parts.layoutGroup && parts.layoutGroup->resizeToFit) {
      ActiveChildRects(entity);
      const glm::vec2 current = rect->RectInParent(parent.localRect).Size();
      const glm::vec2 wanted = parts.layoutGroup->PreferredSize(childRects_, current);
      if (wanted != current) movedInputs_ = true;
      rect->sizeDelta += wanted - current;
    }
    const UiBox box = rect->RectInParent(parent.localRect);
    const glm::vec2 size = box.Size();
    const glm::vec2 pivotPosition = box.min + rect->pivot * size;
    const UiAffine canvasFromLocal = parent.canvasFromLocal * LocalAffine(entity, pivotPosition);
    // Only a layout group reads a laid-out size, its children's, and it read them before this.
    if (arrangedByParent_ && (rect->Size() != size || !rect->HasLayout())) movedInputs_ = true;
    rect->StoreLayout(size, canvasFromLocal, screenFromCanvas_, canvasScale_);
    own = {rect->LocalRect(), canvasFromLocal};
  } else if (rect) {
    own = {rect->LocalRect(), rect->CanvasFromLocal()};
  }
  UiRect* geometryRect = rect ? rect : parentRect;

  if (parts.layoutGroup && rect) {
    ActiveChildRects(entity);
    arrangedBefore_.Clear();
    for (const UiRect* child : childRects_) child->AddLayoutInputs(arrangedBefore_);
    parts.layoutGroup->Arrange(*rect, childRects_);
    arrangedAfter_.Clear();
    for (const UiRect* child : childRects_) child->AddLayoutInputs(arrangedAfter_);
    if (!(arrangedBefore_ == arrangedAfter_)) movedInputs_ = true;
  }
  if (parts.selectable) parts.selectable->ApplyLayoutState(state.interactable, parts.graphic);

  UiNode node;
  node.entity = &entity;
  node.entityHandle = entity.Handle();
  if (geometryRect) node.rectHandle = geometryRect->Handle();
  node.rect = geometryRect;
  node.layer = layerIndex;
  node.alpha = state.alpha;
  node.interactable = state.interactable;
  node.blocksPointer = state.blocks;
  node.catchesPointer = parts.catches && geometryRect != nullptr;
  node.clipped = state.clipped;
  node.clip = state.clip;
  node.firstDrawer = firstDrawer;
  node.drawerCount = geometryRect ? drawerCount : 0;
  int index = 0;
  if (replaying_) {
    index = replayCursor_++;
    nodes_[static_cast<std::size_t>(index)] = node;
    // What it was given now, so that a later re-layout of this node alone starts from where its
    // parent is now, not where the last whole pass left it.
    VisitRecord& record = records_[static_cast<std::size_t>(index)];
    record.parentRect = parentRect;
    record.parentGeometry = parent;
    record.state = entryState;
  } else {
    index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    nodeParts_.push_back(cacheSlots_[entity.Handle().index]);
    layers_[static_cast<std::size_t>(layerIndex)].nodes.push_back(index);
    records_.push_back({.parent = visitParent_,
                        .rawDrawers = drawerCount,
                        .parentRect = parentRect,
                        .parentGeometry = parent,
                        .state = entryState,
                        .canvasScale = canvasScale_,
                        .canvasSize = canvasSize_,
                        .screenFromCanvas = screenFromCanvas_});
  }

  if (parts.clipsChildren && rect) {
    state.clip = state.clip.Intersect(rect->ScreenBounds());
    state.clipped = true;
  }
  const int outerParent = visitParent_;
  const bool outerArranged = arrangedByParent_;
  visitParent_ = index;
  arrangedByParent_ = parts.layoutGroup && rect;
  for (Transform* child : entity.GetTransform().Children()) {
    Visit(child->GetEntity(), layerIndex, geometryRect, own, state);
  }
  visitParent_ = outerParent;
  arrangedByParent_ = outerArranged;
  if (!replaying_) records_[static_cast<std::size_t>(index)].subtreeEnd = static_cast<int>(nodes_.size());
}

Entity* UiTree::HitTest(glm::vec2 p, Entity** layerRoot) const {
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    if (!layer->receivesPointer) continue;
    for (auto it = layer->nodes.rbegin(); it != layer->nodes.rend(); ++it) {
      const UiNode& node = nodes_[static_cast<std::size_t>(*it)];
      if (!node.catchesPointer || !node.blocksPointer) continue;
      if (node.clipped && !node.clip.Contains(p)) continue;
      if (!Object::IsLive(node.entityHandle) || !Object::IsLive(node.rectHandle)) continue;
      if (!node.rect->ContainsScreenPoint(p)) continue;
      if (layerRoot) *layerRoot = layer->root;
      return node.entity;
    }
  }
  if (layerRoot) *layerRoot = nullptr;
  return nullptr;
}

void UiTree::DrawLayer(std::size_t index, UiDrawContext& context) const {
  ImDrawList& list = context.List();
  const UiBox full{{0.0f, 0.0f}, windowSize_};
  UiBox current = full;
  list.PushClipRect({full.min.x, full.min.y}, {full.max.x, full.max.y});
  for (int n : layers_[index].nodes) {
    const UiNode& node = nodes_[static_cast<std::size_t>(n)];
    if (node.drawerCount == 0 || node.alpha <= 0.0f) continue;
    const glm::vec2 size = node.rect->Size();
    if (size.x == 0.0f && size.y == 0.0f) continue;
    const UiBox clip = node.clipped ? node.clip : full;
    if (!(clip == current)) {
      list.PopClipRect();
      list.PushClipRect({clip.min.x, clip.min.y}, {clip.max.x, clip.max.y});
      current = clip;
    }
    if (clip.Size().x <= 0.0f || clip.Size().y <= 0.0f) continue;
    const UiAffine& m = node.rect->ScreenFromLocal();
    if (glm::length(m.x) == 0.0f || glm::length(m.y) == 0.0f) continue;
    for (int d = 0; d < node.drawerCount; ++d) {
      context.BeginWidget(*node.rect, node.alpha);
      drawers_[static_cast<std::size_t>(node.firstDrawer + d)]->Draw(context);
      context.EndWidget();
    }
  }
  list.PopClipRect();
}

}  // namespace sky
