/*
 * Runs the interface frame: BeginFrame routes pointer events and then keyboard input, and Render
 * lays out the widget tree and draws it. Hit tests, layout and drawing share one tree, which
 * pointer handling and scene unloading invalidate so that it is laid out again before its next
 * use. Each layer fills its own draw list, and the lists go to the render target as one block of
 * draw data. With no target, Render only updates the layout.
 */
#include "platform/ui/ui_system.h"

#include <imgui_internal.h>

#include "platform/input/device_input.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_fonts.h"

namespace sky {

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime), fonts_(UiFonts::Shared()) {
  // The context is for the debug overlay's windows; our widgets use their own draw lists.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  // A context given an atlas does not own it, so destroying this one leaves the shared fonts
  // intact.
  context_ = ImGui::CreateContext(&fonts_.Atlas());
  // GetIO acts on the current context, so ours has to be current while its settings change.
  ImGui::SetCurrentContext(context_);
  ImGui::GetIO().IniFilename = nullptr;
  if (previous) ImGui::SetCurrentContext(previous);

  // These lists are created outside the context, so the values Dear ImGui would set for its own
  // lists are filled in by hand.
  sharedData_ = std::make_unique<ImDrawListSharedData>();
  ImFontAtlas& atlas = fonts_.Atlas();
  sharedData_->Font = atlas.Fonts.Size > 0 ? atlas.Fonts[0] : nullptr;
  sharedData_->FontSize = sharedData_->Font ? sharedData_->Font->FontSize : 16.0f;
  sharedData_->TexUvWhitePixel = atlas.TexUvWhitePixel;
  sharedData_->TexUvLines = atlas.TexUvLines;
  sharedData_->CurveTessellationTol = 1.25f;
  sharedData_->SetCircleTessellationMaxError(0.30f);
  sharedData_->ClipRectFullscreen = ImVec4(-8192.0f, -8192.0f, 8192.0f, 8192.0f);
  sharedData_->InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                              ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;

  runtime_.AddSystem(*this);
  runtime_.SetService<UiSystem>(this);
}

UiSystem::~UiSystem() {
  runtime_.RemoveSystem(*this);
  // Another system may have registered since, and its registration has to stay.
  if (runtime_.Service<UiSystem>() == this) runtime_.SetService<UiSystem>(nullptr);
  // The lists point to sharedData_, so they are destroyed while it still exists.
  lists_.clear();
  if (context_) ImGui::DestroyContext(context_);
}

glm::vec2 UiSystem::WindowSize() const {
  if (auto* target = runtime_.Service<UiRenderTarget>()) {
    const glm::ivec2 size = target->PixelSize();
    // A target with a zero side falls through to the configured size, as a run without a target
    // does.
    if (size.x > 0 && size.y > 0) return glm::vec2(size);
  }
  const EngineSettings& settings = runtime_.Settings();
  return {static_cast<float>(settings.screenWidth), static_cast<float>(settings.screenHeight)};
}

void UiSystem::Layout() { tree_.Update(runtime_, WindowSize()); }

void UiSystem::ForceLayout() { tree_.Build(runtime_, WindowSize()); }

Entity* UiSystem::HitTest(glm::vec2 windowPixels) {
  Layout();  // called from game code mid-frame: what is there now
  return tree_.HitTest(windowPixels);
}

void UiSystem::SetFocus(TextInput* input) {
  TextInput* previous = focused_.Get();
  // Stored before LoseFocus runs, so code called from there sees the new field, and a nested
  // SetFocus is not overwritten. Focusing the same field again ends nothing.
  focused_ = input;
  if (previous && previous != input) previous->LoseFocus();
}

void UiSystem::BeginFrame() {
  DeviceInput* input = runtime_.Service<DeviceInput>();
  if (!input) return;
  const auto& events = input->PointerEvents();
  if (!events.empty()) {
    // Hit tests use what the last frame drew, which is what the player pressed; once a handler has
    // run, the next hit test lays out again.
    const PointerRouter::TreeSource source{[this]() -> UiTree& {
                                             if (!tree_.Valid()) Layout();
                                             return tree_;
                                           },
                                           [this] { tree_.Invalidate(); }};
    const PointerRouter::PressListener pressed = [this](Component* handler) {
      // A press anywhere but on the focused field ends its editing.
      auto* field = dynamic_cast<TextInput*>(handler);
      // A handler that is no text field casts to null and so clears the focus too.
      if (field != focused_.Get()) SetFocus(nullptr);
    };
    // Copy: handlers may push events (scripted input) while we walk them.
    const std::vector<PointerEvent> frameEvents = events;
    for (const PointerEvent& event : frameEvents) router_.Route(event, source, pressed);
  }
  // Keys come after the presses, so they reach the field that holds the focus once this frame's
  // events are handled.
  if (TextInput* field = focused_.Get()) field->HandleKeyboard(*input);
}

void UiSystem::SceneUnloading(Scene&) {
  router_.Reset();
  tree_.Invalidate();
}

// The result points into lists_ and listPointers_, so it is good only until the next call.
ImDrawData& UiSystem::BuildDrawData() {
  Layout();
  const std::vector<UiLayerRecord>& layers = tree_.Layers();
  while (lists_.size() < layers.size()) lists_.push_back(std::make_unique<ImDrawList>(sharedData_.get()));
  // Lists are reused and their number never shrinks; a surplus one is kept but left out of this
  // frame's pointers.
  listPointers_.clear();
  UiRenderTarget* target = runtime_.Service<UiRenderTarget>();
  const double now = runtime_.GetTime().RealTime();
  int vertices = 0;
  int indices = 0;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    ImDrawList& list = *lists_[i];
    list._ResetForNewFrame();
    // The atlas is the default texture, whose white pixel untextured images sample; textured ones
    // push their own and pop it again.
    list.PushTextureID(fonts_.Atlas().TexID);
    UiDrawContext context(list, fonts_, target, now);
    tree_.DrawLayer(i, context);
    list.PopTextureID();
    list._PopUnusedDrawCmd();
    listPointers_.push_back(&list);
    vertices += list.VtxBuffer.Size;
    indices += list.IdxBuffer.Size;
  }
  // Taken from the tree, so the display size matches the one the vertices were laid out for.
  const glm::vec2 size = tree_.WindowSize();
  drawData_.Clear();
  drawData_.Valid = true;
  drawData_.CmdLists = listPointers_.data();
  drawData_.CmdListsCount = static_cast<int>(listPointers_.size());
  drawData_.TotalVtxCount = vertices;
  drawData_.TotalIdxCount = indices;
  drawData_.DisplayPos = ImVec2(0.0f, 0.0f);
  drawData_.DisplaySize = ImVec2(size.x, size.y);
  drawData_.FramebufferScale = ImVec2(1.0f, 1.0f);
  return drawData_;
}

void UiSystem::Render() {
  UiRenderTarget* target = runtime_.Service<UiRenderTarget>();
  if (!target) {
    Layout();  // keeps widget geometry current for game code that reads it
    return;
  }
  // Uploads once per target, and before BuildDrawData, which copies the atlas's TexID into the
  // draw commands.
  if (uploadedTo_ != target) {
    target->UploadFontAtlas(fonts_.Atlas());
    uploadedTo_ = target;
  }
  target->DrawUi(BuildDrawData());
}

}  // namespace sky
