#pragma once
// The OpenGL 3.3 renderer. Each frame it draws, from Camera::Main: the sky (or the camera's
// background colour), shadows from the sun, opaque meshes (instanced by mesh and material),
// transparent meshes back to front, particles and letterbox bars; then the interface draws its
// layers through DrawUi and the host calls FinishFrame for the debug overlay before presenting.
// Before drawing it runs the frame's draw preparation (draw_preparation.h). Only exists with a GL
// context (windowed and offscreen runs); headless runs have none, and the components it draws work
// the same without it.

#include <epoxy/gl.h>

#include <chrono>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/render/draw_timer.h"
#include "platform/render/dynamic_resolution.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "platform/render/ui_bridge.h"
#include "platform/scene/runtime.h"

namespace sky {

class DrawCanvas;
class GpuResources;
class ParticlePass;
class ScenePass;
class UiPass;

struct FrameStats {
  double frameMs = 0.0;     // between the last two finished frames
  double physicsMs = 0.0;   // physics steps of the last frame (components and simulation)
  double renderMs = 0.0;    // time the renderer spent on the last frame, draw calls included
  double drawCallMs = 0.0;  // of renderMs, inside draws, clears and render-target switches (GPU work)
  int drawCalls = 0;
  int renderers = 0;  // enabled mesh renderers
  int visible = 0;    // of those, inside the view
  long long triangles = 0;
};

struct RendererDesc {
  std::function<glm::ivec2()> drawableSize;  // the framebuffer in pixels, asked every frame
  bool overlayVisible = false;               // the debug overlay (the host toggles it with F3)
};

class Renderer final : public RuntimeSystem, public UiRenderTarget {
public:
  // Needs the host's GL 3.3 context current. Adds itself to `runtime` as a system and as the
  // UiRenderTarget service; the destructor removes both.
  Renderer(Runtime& runtime, RendererDesc desc);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False when a shader failed to build (logged); drawing then only clears the screen.
  bool Ready() const { return ready_; }

  // RuntimeSystem.
  void BeginFrame() override;
  void PhysicsStep(float stepSeconds) override;
  void Render() override;

  // UiRenderTarget. PixelSize is the size frames are drawn at (the render size when one is set).
  glm::ivec2 PixelSize() const override;
  UiTexture LoadTexture(const std::string& assetPath) override;
  void UploadFontAtlas(ImFontAtlas& atlas) override;
  void DrawUi(ImDrawData& data) override;

  // Called by the host once all systems have rendered, before presenting: draws the overlay and
  // closes the frame's statistics.
  void FinishFrame();
  // The window's picture: after FinishFrame, the finished frame (stretched when drawn at a render size).
  Image Capture() const;

  // Draws frames at `size` pixels and stretches them over the window (the low quality tiers
  // render below the screen's resolution); nullopt draws at the window's own size.
  void SetRenderSize(std::optional<glm::ivec2> size);
  std::optional<glm::ivec2> RenderSize() const { return renderSize_; }

  // Dynamic resolution of the 3D view (off unless enabled): each frame's work time, reported by
  // the host after presenting, sets the share of the frame's resolution the next 3D view is
  // drawn at; the interface always draws at the full size.
  void SetDynamicResolution(bool enabled, DynamicResolutionDesc desc = {});
  bool DynamicResolutionEnabled() const { return dynamicEnabled_; }
  void ReportFrameWork(double seconds);
  // The share of the frame's width and height the 3D view is drawn at (1 when off).
  float SceneScale() const { return dynamicEnabled_ ? dynamic_.Scale() : 1.0f; }

  void SetOverlayVisible(bool visible) { overlayVisible_ = visible; }
  bool OverlayVisible() const { return overlayVisible_; }
  // Statistics of the last finished frame.
  const FrameStats& Stats() const { return stats_; }
  // The overlay's lines for the last finished frame.
  std::string OverlayText() const;

private:
  using Clock = std::chrono::steady_clock;
  void EnsureSceneDrawn();
  void DrawScene();
  void DrawLetterbox(const glm::ivec2& size);
  double Since(Clock::time_point start) const;
  // A framebuffer with a colour and a depth-stencil buffer of one size.
  struct OffscreenTarget {
    unsigned framebuffer = 0, color = 0, depth = 0;
    glm::ivec2 size{0, 0};
    // Remade at `newSize` and left bound; false (released) when the driver refuses that size.
    bool Make(const glm::ivec2& newSize);
    void Release();
  };

  // Binds where this frame is drawn: the scaled target when a render size is set, else the window.
  unsigned BindTarget();
  // The target the 3D view is drawn into at `size` (at most the frame's size); 0 when it fails.
  unsigned BindSceneTarget(const glm::ivec2& frameSize);

  Runtime& runtime_;
  RendererDesc desc_;
  DrawTimer drawTimer_;
  std::unique_ptr<GpuResources> resources_;
  std::unique_ptr<ScenePass> scene_;
  std::unique_ptr<ParticlePass> particles_;
  std::unique_ptr<UiPass> ui_;
  std::unique_ptr<DrawCanvas> overlayCanvas_;
  bool ready_ = false;
  std::optional<glm::ivec2> renderSize_;
  OffscreenTarget scaledTarget_;  // the frame, when a render size is set
  DynamicResolution dynamic_;
  bool dynamicEnabled_ = false;
  OffscreenTarget sceneTarget_;  // the 3D view under dynamic resolution
  bool overlayVisible_ = false;

  bool sceneDrawn_ = false;         // this frame's 3D scene is on screen; cleared by FinishFrame
  GLsync lastFrameDone_ = nullptr;  // signalled once the GPU has finished the last frame
  std::unordered_map<std::string, TexturePtr> uiTextures_;
  std::unordered_map<const ImFontAtlas*, unsigned> fontTextures_;

  // Timing: kept here as the renderer is the last system of the frame.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool movedLast_ = false;
  Clock::time_point inputDone_{}, lastPhysicsStep_{}, lastFinish_{};
  bool physicsRan_ = false;
  double renderMsThisFrame_ = 0.0;
  int drawCallsThisFrame_ = 0;
  FrameStats stats_;
  long long finishedFrames_ = 0;
};

}  // namespace sky
