#pragma once
// The interface system: owns the Dear ImGui context (over the shared font atlas), lays out every
// shown widget tree, routes pointer and keyboard input to widgets, and hands one draw list per
// layer to the renderer. Constructing it installs it in the runtime (as a RuntimeSystem and as the
// service runtime.Service<UiSystem>()); destroying it removes it, so destroy it before the runtime.
//
//   BeginFrame  the frame's pointer events (DeviceInput) are hit-tested against the current layout
//               and routed; the focused text input takes the typed text and editing keys. Construct
//               the system after the app's event pump system so the events are in place.
//   Render      brings the layout up to date for the window (UiRenderTarget's size when there is
//               one, else EngineSettings' screen size) and, with a UiRenderTarget, draws every
//               widget afresh. The layout is kept while nothing it depends on changes (UiTree).
//
// Everything but drawing works headless, so layout, hit testing and widget state run in tests
// and benchmarks.

#include <imgui.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/ui_bridge.h"
#include "platform/scene/ref.h"
#include "platform/scene/runtime.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/ui_tree.h"

struct ImDrawListSharedData;

namespace sky {

class TextInput;
class UiFonts;

class UiSystem final : public RuntimeSystem {
public:
  explicit UiSystem(Runtime& runtime);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void BeginFrame() override;
  void Render() override;
  void SceneUnloading(Scene& scene) override;

  // Window size in pixels the interface is laid out for.
  glm::vec2 WindowSize() const;
  // Lays everything out now, whether or not anything changed.
  void ForceLayout();
  const UiTree& Tree() const { return tree_; }
  // The player's interface size, 1 as designed (see UiTree::SetInterfaceScale).
  void SetInterfaceScale(float scale) { tree_.SetInterfaceScale(scale); }
  float InterfaceScale() const { return tree_.InterfaceScale(); }
  // The topmost widget under a window-pixel point that receives the pointer, laid out as it is now.
  Entity* HitTest(glm::vec2 windowPixels);
  // True while the pointer is pressed on a widget (the game ignores it for other input then).
  bool IsPointerPressed(int pointerId) const { return router_.IsPressed(pointerId); }

  // The text input that takes the keyboard, if any. Focus moves on presses; SetFocus moves it
  // from code (null: none) and ends editing on the previous one.
  TextInput* FocusedInput() const { return focused_.Get(); }
  void SetFocus(TextInput* input);

  // Brings the layout up to date and fills the draw lists (what Render hands to the renderer);
  // usable headless.
  ImDrawData& BuildDrawData();

  UiFonts& Fonts() { return fonts_; }
  ImGuiContext* Context() const { return context_; }

private:
  void Layout();

  Runtime& runtime_;
  UiFonts& fonts_;
  ImGuiContext* context_ = nullptr;
  std::unique_ptr<ImDrawListSharedData> sharedData_;
  std::vector<std::unique_ptr<ImDrawList>> lists_;
  std::vector<ImDrawList*> listPointers_;
  ImDrawData drawData_;
  UiTree tree_;
  PointerRouter router_;
  Ref<TextInput> focused_;
  UiRenderTarget* uploadedTo_ = nullptr;
};

}  // namespace sky
