#pragma once
// The game's window (or, offscreen, a real GL surface with no display) and everything tied to
// it: the GL 3.3 context and renderer, the event pump feeding DeviceInput, the F3 overlay, F11 full
// screen and F12 screenshot keys, focus pause, the frame-rate cap and presenting frames.
//
// In the frame: BeginFrame first finishes the previous frame (overlay, screenshots, present,
// frame cap), then pumps events; Render notes that a frame was drawn. Call FinishFrame once after
// the last frame so that it is presented and its screenshots written.

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/frame_pacer.h"
#include "platform/app/window_events.h"
#include "platform/render/screenshot.h"
#include "platform/scene/runtime.h"

struct SDL_Window;
typedef void* SDL_GLContext;
typedef struct _SDL_GameController SDL_GameController;

namespace sky {

class Renderer;

enum class WindowMode {
  Windowed,   // a desktop window
  Offscreen,  // real rendering, no display (SDL's offscreen driver over EGL)
};

struct WindowOptions {
  WindowMode mode = WindowMode::Windowed;
  int width = 1280;  // pixels
  int height = 720;
  bool fullscreen = false;
  std::string title = "Skyfarer";
  bool overlayVisible = false;  // the F3 debug overlay at start
};

// A message for a player who started the game from the desktop and would never see a log line:
// a small dialog that waits for OK. False when there is no display to show it on.
bool ShowDesktopMessage(const std::string& title, const std::string& text);

class WindowHost final : public RuntimeSystem {
public:
  // Opens the window and its GL context; null (with the reason logged) when either fails.
  static std::unique_ptr<WindowHost> Create(const WindowOptions& options);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Adds the host and its renderer to `runtime` (systems and the UiRenderTarget service) and
  // reports the window's size to its settings. Once per host.
  void Install(Runtime& runtime);

  void BeginFrame() override;
  void Render() override;

  // Presents the frame drawn since the last call (after the overlay and any screenshot), then
  // waits for the frame-rate cap. A no-op when no frame was drawn since.
  void FinishFrame();
  // FinishFrame, returning the finished picture (empty when no frame was drawn since).
  Image FinishFrameAndCapture();
  // Writes a PNG of the frame being drawn when it is finished.
  void RequestScreenshot(const std::filesystem::path& file);
  // Writes a PNG of the first frame drawn at or after `seconds` of game (or real) time.
  void ScheduleScreenshot(double seconds, const std::filesystem::path& file);
  // Screenshots scheduled but not yet taken.
  std::size_t PendingScreenshots() const { return scheduled_.size() + requested_.size(); }

  // Handles one platform event as the pump does (tests feed made-up events here).
  void HandleEvent(const union SDL_Event& event);

  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const { return fullscreen_; }
  // The window's framebuffer in pixels (frames may be drawn smaller and stretched: see
  // Renderer::RenderSize).
  glm::ivec2 DrawableSize() const;
  Renderer& GetRenderer() { return *renderer_; }
  WindowMode Mode() const { return options_.mode; }

private:
  explicit WindowHost(const WindowOptions& options);
  void ApplySettings();
  // Tells the settings the size frames are drawn at.
  void ReportSize();
  void OpenGamepad(int deviceIndex);
  void CloseGamepad(int instanceId);
  void SetPaused(bool paused);
  // False on a bare X server, where full-screen requests go unanswered.
  bool WindowManaged() const;
  // Lays the window borderless over its display, or puts it back; false when it cannot.
  bool FillDisplay(bool fill);
  void Finish(Image* capture);
  void WriteScreenshot(const std::filesystem::path& file, const Image& image);
  glm::vec2 ToPixels(float windowX, float windowY) const;
  DeviceInput* Input() const;

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  Runtime* runtime_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  FramePacer pacer_;
  TouchSlots touches_;
  std::vector<SDL_GameController*> gamepads_;
  bool fullscreen_ = false;
  bool filledDisplay_ = false;  // full screen by FillDisplay rather than by the window manager
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } windowedBox_;              // where the window was before FillDisplay
  bool dynamicWanted_ = true;  // EngineSettings::dynamicResolution as last applied
  bool fixedSurface_ = false;  // the offscreen driver: its surface keeps its first size
  bool paused_ = false;
  bool frameDrawn_ = false;
  bool firstFramePresented_ = false;
  double drawnGameTime_ = 0.0, drawnRealTime_ = 0.0;
  double workStart_ = 0.0;  // steady-clock seconds when the current frame's work began
  struct Scheduled {
    double seconds;
    std::filesystem::path file;
  };
  std::vector<Scheduled> scheduled_;
  std::vector<std::filesystem::path> requested_;
  int screenshotCounter_ = 0;
};

}  // namespace sky
