#include "platform/app/window_host.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/app/asset_paths.h"
#include "platform/input/device_input.h"
#include "platform/input/input_system.h"
#include "platform/render/renderer.h"

namespace sky {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

void SetWindowIcon(SDL_Window* window) {
  auto bytes = AssetPaths::TryReadBytes("packaging/skyfarer.png");
  if (!bytes) return;
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels =
      stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels, 4);
  if (!pixels) return;
  if (SDL_Surface* icon =
          SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  stbi_image_free(pixels);
}

void LoadGamepadMappings() {
  // SDL knows common pads; players with others can point SDL_GAMECONTROLLERCONFIG_FILE at a
  // mappings file, and the game ships its own list when it has one.
  if (const char* file = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); file && *file) {
    const int added = SDL_GameControllerAddMappingsFromFile(file);
    if (added < 0)
      spdlog::error("gamepad mappings unreadable: {} ({})", file, SDL_GetError());
    else
      spdlog::info("gamepad mappings: {} from {}", added, file);
  }
  const auto bundled = AssetPaths::Resolve("input/gamecontrollerdb.txt");
  std::error_code error;
  if (std::filesystem::is_regular_file(bundled, error)) {
    const int added = SDL_GameControllerAddMappingsFromFile(bundled.string().c_str());
    if (added < 0) spdlog::error("gamepad mappings unreadable: {} ({})", bundled.string(), SDL_GetError());
  }
}

void SleepFor(double seconds) {
  if (seconds <= 0.0) return;
  using Clock = std::chrono::steady_clock;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // Sleep most of the way, then yield: sleeps overshoot by up to a millisecond or so.
  if (seconds > 0.002) std::this_thread::sleep_until(deadline - std::chrono::milliseconds(1));
  while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options) : options_(options) {}

std::unique_ptr<WindowHost> WindowHost::Create(const WindowOptions& options) {
  if (options.mode == WindowMode::Offscreen) {
    // Must be chosen before the video subsystem starts; EGL then gives a real GL context.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    spdlog::error("cannot start the video system: {}{}", SDL_GetError(),
                  options.mode == WindowMode::Windowed ? " (no display? try --offscreen or --headless)" : "");
    return nullptr;
  }
  std::unique_ptr<WindowHost> host(new WindowHost(options));
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // Full screen is switched on once the window is up (see SetFullscreen): how depends on whether
  // a window manager is there to answer.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  host->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(options.width, 1), std::max(options.height, 1), flags);
  if (!host->window_) {
    spdlog::error("cannot open the window: {}", SDL_GetError());
    return nullptr;
  }
  host->context_ = SDL_GL_CreateContext(host->window_);
  if (!host->context_) {
    spdlog::error("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(host->window_, host->context_);
  if (epoxy_gl_version() < 33) {
    spdlog::error("OpenGL 3.3 is needed; the driver offers {}.{}", epoxy_gl_version() / 10,
                  epoxy_gl_version() % 10);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);  // the game's own cap paces frames
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "unknown";
  spdlog::info("window: {} video, {}x{}{}", driver, options.width, options.height,
               options.fullscreen ? ", full screen" : "");
  host->fixedSurface_ = driver == "offscreen";
  if (options.mode == WindowMode::Windowed && host->fixedSurface_) {
    spdlog::warn(
        "no display found: the game runs without a visible window (--offscreen says so, --headless skips "
        "drawing)");
  }
  host->fullscreen_ = false;
  if (options.fullscreen && options.mode == WindowMode::Windowed) host->SetFullscreen(true);
  host->fullscreen_ = options.fullscreen;
  if (options.mode == WindowMode::Windowed) {
    SetWindowIcon(host->window_);
    SDL_StartTextInput();
  }
  LoadGamepadMappings();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) host->OpenGamepad(i);
  }
  return host;
}

WindowHost::~WindowHost() {
  if (runtime_) {
    runtime_->RemoveSystem(*this);
  }
  renderer_.reset();  // GL objects go while the context still exists
  for (SDL_GameController* pad : gamepads_) SDL_GameControllerClose(pad);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(kSubsystems);
}

void WindowHost::Install(Runtime& runtime) {
  runtime_ = &runtime;
  runtime.AddSystem(*this);  // before the renderer, so input is pumped before it starts timing
  renderer_ =
      std::make_unique<Renderer>(runtime, RendererDesc{.drawableSize = [this] { return DrawableSize(); },
                                                       .overlayVisible = options_.overlayVisible});
  // A window holds its frame rate by drawing the 3D view smaller when the machine is slow; offscreen
  // pictures stay at their full, repeatable resolution.
  renderer_->SetDynamicResolution(options_.mode == WindowMode::Windowed);
  runtime.Settings().fullScreen = fullscreen_;
  ReportSize();
}

glm::ivec2 WindowHost::DrawableSize() const {
  // The offscreen surface keeps the size it was made with, whatever the window is told.
  if (fixedSurface_) return {std::max(options_.width, 1), std::max(options_.height, 1)};
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {std::max(w, 1), std::max(h, 1)};
}

glm::vec2 WindowHost::ToPixels(float windowX, float windowY) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // Pointers are reported in the pixels frames are drawn at, which the interface lays out in.
  const glm::vec2 drawable(renderer_ ? renderer_->PixelSize() : DrawableSize());
  return {w > 0 ? windowX * drawable.x / static_cast<float>(w) : windowX,
          h > 0 ? windowY * drawable.y / static_cast<float>(h) : windowY};
}

DeviceInput* WindowHost::Input() const { return runtime_ ? runtime_->Service<DeviceInput>() : nullptr; }

void WindowHost::BeginFrame() {
  FinishFrame();
  ApplySettings();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void WindowHost::Render() {
  frameDrawn_ = true;
  drawnGameTime_ = runtime_->GetTime().GameTime();
  drawnRealTime_ = runtime_->GetTime().RealTime();
}

void WindowHost::FinishFrame() { Finish(nullptr); }

Image WindowHost::FinishFrameAndCapture() {
  Image image;
  Finish(&image);
  return image;
}

void WindowHost::Finish(Image* capture) {
  if (!frameDrawn_ || !renderer_) return;
  frameDrawn_ = false;
  renderer_->FinishFrame();
  // Game time is the clock asked for; real time also counts, so a paused game still gets it.
  auto due = [&](const Scheduled& shot) {
    return drawnGameTime_ >= shot.seconds - 1e-9 || drawnRealTime_ >= shot.seconds - 1e-9;
  };
  const bool anyDue = !requested_.empty() || std::any_of(scheduled_.begin(), scheduled_.end(), due);
  if (capture || anyDue) {
    Image image = renderer_->Capture();
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
      if (due(*it)) {
        WriteScreenshot(it->file, image);
        it = scheduled_.erase(it);
      } else {
        ++it;
      }
    }
    for (const auto& file : requested_) WriteScreenshot(file, image);
    requested_.clear();
    if (capture) *capture = std::move(image);
  }
  SDL_GL_SwapWindow(window_);
  if (!firstFramePresented_) {
    firstFramePresented_ = true;
    spdlog::info("first frame presented");  // start-up benchmarks time the launch to this line
  }
  const double now =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  // The frame's work: from the end of the last wait to the picture presented.
  if (workStart_ > 0.0) renderer_->ReportFrameWork(now - workStart_);
  const EngineSettings& engine = runtime_->Settings();
  SleepFor(pacer_.WaitBeforeNextFrame(
      now, engine.frameRateCap != 0 ? engine.frameRateCap : engine.targetFrameRate));
  workStart_ = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void WindowHost::RequestScreenshot(const std::filesystem::path& file) { requested_.push_back(file); }

void WindowHost::ScheduleScreenshot(double seconds, const std::filesystem::path& file) {
  scheduled_.push_back({seconds, file});
}

void WindowHost::WriteScreenshot(const std::filesystem::path& file, const Image& image) {
  std::string error;
  if (WritePng(file, image, error)) {
    spdlog::info("screenshot written: {}", file.string());
  } else {
    spdlog::error("{}", error);
  }
}

void WindowHost::ApplySettings() {
  if (!runtime_) return;
  EngineSettings& settings = runtime_->Settings();
  if (settings.resolutionChanged) {
    settings.resolutionChanged = false;
    const glm::ivec2 requested(std::max(settings.screenWidth, 1), std::max(settings.screenHeight, 1));
    if (settings.fullScreen != fullscreen_) SetFullscreen(settings.fullScreen);
    const glm::ivec2 screen = DrawableSize();
    if (fixedSurface_) {
      // A fixed surface: other resolutions are drawn at their size and stretched onto it.
      renderer_->SetRenderSize(requested != screen ? std::optional<glm::ivec2>(requested) : std::nullopt);
    } else if (fullscreen_) {
      // Full screen keeps the display's own mode; a smaller resolution is drawn small and stretched.
      const bool smaller = requested.x < screen.x || requested.y < screen.y;
      renderer_->SetRenderSize(smaller ? std::optional<glm::ivec2>(glm::min(requested, screen))
                                       : std::nullopt);
    } else {
      renderer_->SetRenderSize(std::nullopt);
      SDL_SetWindowSize(window_, requested.x, requested.y);
    }
    ReportSize();
  } else if (settings.fullScreen != fullscreen_) {
    SetFullscreen(settings.fullScreen);
  }
  // The player's switch, when it moves (offscreen pictures stay at full resolution whatever it says).
  if (settings.dynamicResolution != dynamicWanted_) {
    dynamicWanted_ = settings.dynamicResolution;
    renderer_->SetDynamicResolution(dynamicWanted_ && options_.mode == WindowMode::Windowed);
  }
}

void WindowHost::ReportSize() {
  if (!runtime_ || !renderer_) return;
  const glm::ivec2 size = renderer_->PixelSize();
  runtime_->Settings().screenWidth = size.x;
  runtime_->Settings().screenHeight = size.y;
}

bool WindowHost::WindowManaged() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return true;
  // A window manager frames the window; a bare X server leaves it as made.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return true;
  return top != 0 || left != 0 || bottom != 0 || right != 0;
}

bool WindowHost::FillDisplay(bool fill) {
  if (fill) {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return false;
    SDL_GetWindowPosition(window_, &windowedBox_.x, &windowedBox_.y);
    SDL_GetWindowSize(window_, &windowedBox_.w, &windowedBox_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowedBox_.w, windowedBox_.h);
    SDL_SetWindowPosition(window_, windowedBox_.x, windowedBox_.y);
  }
  filledDisplay_ = fill;
  return true;
}

void WindowHost::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_ && !fixedSurface_) return;
  // Offscreen there is no screen to fill: only the setting changes. Without a window manager
  // nobody acts on a full-screen request (SDL would report the display's size for a window that
  // kept its own, cropping every frame), so the window is laid over the display by hand.
  bool switched = fixedSurface_;
  if (!switched && (fullscreen ? !WindowManaged() : filledDisplay_)) switched = FillDisplay(fullscreen);
  if (!switched && SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    spdlog::warn("cannot switch full screen {}: {}", fullscreen ? "on" : "off", SDL_GetError());
    return;
  }
  fullscreen_ = fullscreen;
  if (!fullscreen && renderer_) renderer_->SetRenderSize(std::nullopt);
  if (runtime_) runtime_->Settings().fullScreen = fullscreen;
  ReportSize();
}

void WindowHost::SetPaused(bool paused) {
  if (paused == paused_ || !runtime_) return;
  paused_ = paused;
  runtime_->SendAppPause(paused);
}

void WindowHost::OpenGamepad(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    spdlog::warn("cannot open gamepad {}: {}", deviceIndex, SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  for (SDL_GameController* open : gamepads_) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id) {
      SDL_GameControllerClose(pad);  // the add event for a pad opened at start
      return;
    }
  }
  gamepads_.push_back(pad);
  spdlog::info("gamepad connected: {}",
               SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unknown");
  if (DeviceInput* input = Input()) input->SetGamepadConnected(true);
}

void WindowHost::CloseGamepad(int instanceId) {
  for (auto it = gamepads_.begin(); it != gamepads_.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instanceId) {
      SDL_GameControllerClose(*it);
      gamepads_.erase(it);
      spdlog::info("gamepad disconnected");
      // Clears held buttons and sticks; stays connected if another pad remains.
      if (DeviceInput* input = Input()) {
        input->SetGamepadConnected(false);
        if (!gamepads_.empty()) input->SetGamepadConnected(true);
      }
      return;
    }
  }
}

void WindowHost::HandleEvent(const SDL_Event& event) {
  DeviceInput* input = Input();
  switch (event.type) {
    case SDL_QUIT:
      if (runtime_) runtime_->RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          ReportSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          SetPaused(false);
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      const auto key = KeyFromScancode(event.key.keysym.scancode);
      if (key && input) input->SetKey(*key, down);
      // The window's own keys, as the controls bind them (none while a rebinding listens).
      const InputSystem* controls = runtime_ ? runtime_->Service<InputSystem>() : nullptr;
      const ControlBindings fallback = controls ? ControlBindings{} : ControlBindings::Defaults();
      const ControlBindings& bound = controls ? controls->Controls() : fallback;
      auto is = [&](const char* action) { return key && bound.HasKey(action, *key); };
      if (down && !event.key.repeat && !(controls && controls->CaptureBusy())) {
        if (is("overlay") && renderer_) renderer_->SetOverlayVisible(!renderer_->OverlayVisible());
        if (is("fullscreen")) SetFullscreen(!fullscreen_);
        if (is("screenshot")) {
          char stamp[32];
          const std::time_t now = std::time(nullptr);
          std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
          RequestScreenshot(fmt::format("skyfarer-{}-{}.png", stamp, ++screenshotCounter_));
        }
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (input) input->AppendText(event.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; the mouse copies SDL makes of them would double them.
      if (input && event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        input->PushPointer(
            {event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0,
             ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
      }
      break;
    case SDL_MOUSEMOTION:
      if (input && event.motion.which != SDL_TOUCH_MOUSEID) {
        input->PushPointer(
            {PointerEvent::Kind::Move, 0,
             ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!input) break;
      const int id = event.type == SDL_FINGERDOWN ? touches_.Press(event.tfinger.fingerId)
                     : event.type == SDL_FINGERUP ? touches_.Release(event.tfinger.fingerId)
                                                  : touches_.Find(event.tfinger.fingerId);
      if (!id) break;
      const glm::vec2 size(renderer_ ? renderer_->PixelSize() : DrawableSize());
      const PointerEvent::Kind kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                      : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                   : PointerEvent::Kind::Move;
      input->PushPointer({kind, id, glm::vec2(event.tfinger.x * size.x, event.tfinger.y * size.y)});
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (input) {
        if (const auto axis = GamepadAxisFromSdl(event.caxis.axis))
          input->SetGamepadAxis(*axis, GamepadAxisValue(*axis, event.caxis.value));
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (input) {
        if (const auto button = GamepadButtonFromSdl(event.cbutton.button)) {
          input->SetGamepadButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
        }
      }
      break;
    default:
      break;
  }
}

bool ShowDesktopMessage(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace sky
