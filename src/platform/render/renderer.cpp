/*
 * Draws each frame and measures what it cost. The 3D scene is drawn once per frame by whichever of
 * Render, DrawUi or FinishFrame asks first; the interface goes over it, and FinishFrame adds the
 * overlay, waits for the GPU and turns the running totals into the published statistics. A picture
 * may pass through two offscreen targets: a 3D view drawn at reduced scale is stretched into the
 * frame's target, and that is stretched over the window when a render size is set. FinishFrame has
 * to close each frame, because it clears the flag that lets the next scene be drawn.
 */
#include "platform/render/renderer.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera.h"
#include "platform/render/draw_canvas.h"
#include "platform/render/draw_preparation.h"
#include "platform/render/gl_resources.h"
#include "platform/render/letterbox_bars.h"
#include "platform/render/light.h"
#include "platform/render/particle_pass.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_pass.h"
#include "platform/render/texture.h"
#include "platform/render/ui_pass.h"

namespace sky {
namespace {

constexpr float kShadowRadius = 150.0f;      // metres around the camera's focus that get shadows
constexpr long long kGarbageInterval = 300;  // frames between sweeps of freed meshes and textures

}  // namespace

Renderer::Renderer(Runtime& runtime, RendererDesc desc)
    : runtime_(runtime), desc_(std::move(desc)), overlayVisible_(desc_.overlayVisible) {
  // PixelSize, FinishFrame and Capture call this without a check, so it must hold a function.
  if (!desc_.drawableSize) desc_.drawableSize = [] { return glm::ivec2(1280, 720); };
  // The scene and particle passes are handed a reference to the resources, so these are made first
  // and, in the destructor, dropped after the passes.
  resources_ = std::make_unique<GpuResources>();
  scene_ = std::make_unique<ScenePass>(*resources_, drawTimer_);
  particles_ = std::make_unique<ParticlePass>(*resources_, drawTimer_);
  ui_ = std::make_unique<UiPass>(drawTimer_);
  // A failed build does not stop construction: DrawScene falls back to its plain backdrop, while
  // DrawUi and the overlay skip their draws.
  ready_ = scene_->Ready() && particles_->Ready() && ui_->Ready();
  if (!ready_) spdlog::error("renderer: shaders failed to build; the screen will only be cleared");
  spdlog::info("renderer: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  runtime_.AddSystem(*this);
  runtime_.SetService<UiRenderTarget>(this);
  // Without this the first frameMs would be measured from the clock's epoch.
  lastFinish_ = Clock::now();
}

// Clears the shared flag first, so that a task still queued by BeginFrame returns without touching
// the renderer. GL objects are deleted here, so the context must still be current.
Renderer::~Renderer() {
  *alive_ = false;
  runtime_.RemoveSystem(*this);
  // Something else may have taken over the service since, and its registration must stay.
  if (runtime_.Service<UiRenderTarget>() == this) runtime_.SetService<UiRenderTarget>(nullptr);
  for (auto& [atlas, texture] : fontTextures_) {
    GLuint id = texture;
    glDeleteTextures(1, &id);
  }
  if (lastFrameDone_) glDeleteSync(lastFrameDone_);
  scaledTarget_.Release();
  sceneTarget_.Release();
  ui_.reset();
  particles_.reset();
  scene_.reset();
  uiTextures_.clear();
  resources_.reset();
}

double Renderer::Since(Clock::time_point start) const {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Renderer::BeginFrame() {
  // Physics is timed from the end of the event pump to the last physics step, which needs this
  // system after every other one. Systems cannot be reordered mid-frame: move at the next start.
  if (!movedLast_) {
    // Set when the move is posted, not when it runs, so a second BeginFrame in between posts
    // nothing more.
    movedLast_ = true;
    // The captured copy of alive_ keeps the flag readable even if the renderer is destroyed before
    // the task runs; `this` is used only after the flag has been checked.
    runtime_.MainThread().Post([this, alive = alive_] {
      if (!*alive) return;
      runtime_.RemoveSystem(*this);
      runtime_.AddSystem(*this);
    });
  }
  // physicsMs counts from here to the last step. A frame without steps leaves physicsRan_ false
  // and reports 0.
  inputDone_ = Clock::now();
  physicsRan_ = false;
}

void Renderer::PhysicsStep(float) {
  lastPhysicsStep_ = Clock::now();
  physicsRan_ = true;
}

void Renderer::Render() { EnsureSceneDrawn(); }

void Renderer::EnsureSceneDrawn() {
  // Once per frame, by whichever comes first: the renderer's Render or the interface's DrawUi.
  if (sceneDrawn_) return;
  sceneDrawn_ = true;
  stats_.physicsMs =
      physicsRan_ ? std::chrono::duration<double, std::milli>(lastPhysicsStep_ - inputDone_).count() : 0.0;
  // The draw preparation counts as render time, together with the scene itself.
  const auto start = Clock::now();
  PrepareForDrawing(runtime_);
  DrawScene();
  renderMsThisFrame_ += Since(start);
}

// Never below 1 by 1, so a window that reports a zero size cannot put a zero into the aspect
// ratio.
glm::ivec2 Renderer::PixelSize() const {
  return glm::max(renderSize_ ? *renderSize_ : desc_.drawableSize(), glm::ivec2(1));
}

// A size with a zero or negative side counts as no size. A new valid size takes effect at the next
// BindTarget, which remakes the target when the sizes differ.
void Renderer::SetRenderSize(std::optional<glm::ivec2> size) {
  if (size && (size->x <= 0 || size->y <= 0)) size.reset();
  renderSize_ = size;
  if (!renderSize_) scaledTarget_.Release();
}

bool Renderer::OffscreenTarget::Make(const glm::ivec2& newSize) {
  Release();
  glGenFramebuffers(1, &framebuffer);
  // Renderbuffers are enough, since both targets are only copied out with glBlitFramebuffer and
  // never sampled as textures.
  glGenRenderbuffers(1, &color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, newSize.x, newSize.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, newSize.x, newSize.y);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Release();
    return false;
  }
  // Written only on success. After a failure the size stays 0 by 0, so a caller comparing it with
  // the size it wants sees a mismatch.
  size = newSize;
  return true;
}

// Can be called repeatedly, as the names are zeroed. The 0 by 0 size matches no requested size,
// those being at least 1 by 1, so the next bind makes the target again.
void Renderer::OffscreenTarget::Release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (color) glDeleteRenderbuffers(1, &color);
  if (depth) glDeleteRenderbuffers(1, &depth);
  framebuffer = color = depth = 0;
  size = {0, 0};
}

// Runs for the scene and again for the interface; the second call normally finds the size
// unchanged and only binds. Call it before PixelSize, because a failure here changes what
// PixelSize returns.
unsigned Renderer::BindTarget() {
  if (!renderSize_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return 0;
  }
  const glm::ivec2 size = PixelSize();
  if (size != scaledTarget_.size && !scaledTarget_.Make(size)) {
    spdlog::error("renderer: cannot draw at {}x{}; drawing at the window's size", size.x, size.y);
    // Dropping the size makes PixelSize fall back to the window's at once and keeps later frames
    // from repeating the failed attempt.
    renderSize_.reset();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, scaledTarget_.framebuffer);
  return scaledTarget_.framebuffer;
}

void Renderer::SetDynamicResolution(bool enabled, DynamicResolutionDesc desc) {
  dynamicEnabled_ = enabled;
  // The controller is replaced whole, so what it gathered from earlier frames is lost even when
  // dynamic resolution was already on.
  dynamic_ = DynamicResolution(desc);
  if (!enabled) sceneTarget_.Release();
}

void Renderer::ReportFrameWork(double seconds) {
  if (dynamicEnabled_) dynamic_.Update(seconds);
}

unsigned Renderer::BindSceneTarget(const glm::ivec2& frameSize) {
  // Made at the frame's size and drawn into a corner of it, so scale changes reallocate nothing.
  if (frameSize != sceneTarget_.size && !sceneTarget_.Make(frameSize)) {
    spdlog::error("renderer: cannot make a {}x{} target for the 3D view; dynamic resolution is off",
                  frameSize.x, frameSize.y);
    // Turning it off makes SceneScale return 1, so the attempt is not repeated each frame. The 0
    // returned tells DrawScene to draw straight into the frame's target.
    SetDynamicResolution(false);
    return 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_.framebuffer);
  return sceneTarget_.framebuffer;
}

// Gathers camera, sun, fog and sky into one RenderView and runs the passes over it: collecting,
// shadows, opaque meshes, sky, transparent meshes, particles. The letterbox bars come last, at the
// frame's full size, so they are not scaled with the 3D view.
void Renderer::DrawScene() {
  const unsigned frameTarget = BindTarget();
  // Asked after BindTarget, which may just have dropped the render size.
  const glm::ivec2 frameSize = PixelSize();
  unsigned target = frameTarget;
  glm::ivec2 size = frameSize;
  glViewport(0, 0, size.x, size.y);
  // glClear obeys the scissor box and the write masks, so anything earlier drawing left in them
  // has to be undone before clearing.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  RenderSettings* settings = RenderSettings::Active(runtime_);
  Camera* camera = Camera::Main(runtime_);
  if (!camera || !ready_) {
    // Menus without a 3D camera: the interface draws over a plain backdrop.
    const glm::vec3 backdrop =
        settings && settings->sky ? settings->sky->horizonColor : glm::vec3(0.08f, 0.09f, 0.12f);
    glClearColor(backdrop.r, backdrop.g, backdrop.b, 1.0f);
    drawTimer_.Time([] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
    DrawLetterbox(size);
    return;
  }
  const float scale = SceneScale();
  // Within a thousandth of full scale the view is drawn directly, sparing the second target and
  // the blit.
  if (scale < 0.999f) {
    if (const unsigned scene = BindSceneTarget(frameSize)) {
      target = scene;
      // For example, a 1920x1080 frame at scale 0.75 gives a 1440x810 view. The lower limit of 1
      // keeps the aspect ratio's divisor from becoming zero.
      size = glm::max(glm::ivec2(glm::round(glm::vec2(frameSize) * scale)), glm::ivec2(1));
    } else {
      // A failed Make deletes the framebuffer it had bound, which leaves the window bound instead
      // of the frame's target.
      glBindFramebuffer(GL_FRAMEBUFFER, frameTarget);
    }
  }

  RenderView view;
  view.size = size;
  view.targetFramebuffer = target;
  const Transform& cameraTransform = camera->GetTransform();
  view.view = camera->ViewMatrix();
  view.projection = camera->ProjectionMatrix(static_cast<float>(size.x) / static_cast<float>(size.y));
  view.viewProjection = view.projection * view.view;
  view.cameraPosition = cameraTransform.Position();
  view.right = cameraTransform.Right();
  view.up = cameraTransform.Up();
  view.forward = cameraTransform.Forward();
  view.frustum = Frustum::FromClip(view.viewProjection);
  view.gameTime = static_cast<float>(runtime_.GetTime().GameTime());
  // Multiplying size over distance by this gives the height in pixels. With 720 rows and a 60
  // degree field it is 720 / (2 * 0.577), about 624. The clamp holds the half angle between 0.5
  // and 89.5 degrees, where the tangent is neither zero nor unbounded.
  view.pixelsPerRadian =
      static_cast<float>(size.y) /
      (2.0f * std::tan(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)) * 0.5f));
  const EngineSettings& engine = runtime_.Settings();
  view.textureLimit = std::clamp(engine.masterTextureLimit, 0, 3);

  // The first active light that FindAll returns serves as the sun; further lights have no part in
  // this view.
  Light* sun = nullptr;
  for (Light* light : runtime_.FindAll<Light>()) {
    if (light->IsActiveAndEnabled()) {
      sun = light;
      break;
    }
  }
  if (sun) {
    // The light's forward is the way its rays travel, while the view stores the way back towards
    // it.
    view.toSun = -sun->GetTransform().Forward();
    view.sunColor = sun->color * sun->intensity;
  } else {
    // A scene without a light still gets fixed daylight, but no shadows, since those need `sun`.
    view.toSun = glm::normalize(glm::vec3(0.4f, 0.8f, -0.45f));
    view.sunColor = glm::vec3(0.95f);
  }
  const SkyMaterial* sky = settings && settings->sky ? settings->sky.get() : nullptr;
  view.ambient = settings ? settings->ambientColor : glm::vec3(0.42f, 0.46f, 0.55f);
  // The mode goes into x as 1 for linear or 2 for exponential. With fog off the vector keeps its
  // zeros, which the sky's haze test below reads as no fog.
  if (settings && settings->fog.enabled) {
    const FogSettings& fog = settings->fog;
    view.fog = glm::vec4(fog.mode == FogMode::Linear ? 1.0f : 2.0f, fog.start, fog.end, fog.density);
    view.fogColor = settings->FogColor();
  }
  const glm::vec3 background(camera->backgroundColor);
  view.skyZenith = sky ? sky->zenithColor * sky->exposure : background;
  view.skyHorizon = sky ? sky->horizonColor * sky->exposure : background;
  view.skyGround = sky ? sky->groundColor * sky->exposure : background;

  // Shadows follow the quality tier: the low tiers have no per-pixel lights to cast them.
  const bool shadows = sun && sun->shadows && engine.qualityLevel >= 2 && engine.pixelLightCount > 0;
  // The map matches the view's resolution (the largest power of two within its width, capped by the
  // tier): shadows are soft-edged, and a 3D view drawn smaller by dynamic resolution needs no finer
  // ones than its own pixels. A 1280-wide view takes 1024, a quarter of 2048's memory and fill.
  const int shadowCap = engine.qualityLevel >= 4 ? 2048 : 1024;
  // Doubles while the next size still fits: a 1920-wide view stops at 1024, as 2048 would exceed
  // its width. Views under 1024 pixels wide stay at 512, even those narrower than that.
  int shadowMapSize = 512;
  while (shadowMapSize < shadowCap && shadowMapSize * 2 <= size.x) shadowMapSize *= 2;
  // Otherwise the strength stays 0, which is what Collect and DrawShadows test to leave shadows
  // out.
  if (shadows) {
    view.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    view.lightViewProjection = ScenePass::LightViewProjection(view, kShadowRadius, shadowMapSize);
  }

  // Collect comes first because it fills the batches and the instance buffer that the other scene
  // draws read. DrawShadows then stores its map in the view, so it has to run before the opaque
  // and transparent draws that sample it.
  scene_->Collect(runtime_, view);
  scene_->DrawShadows(view, shadowMapSize);

  drawTimer_.Time([&] { glBindFramebuffer(GL_FRAMEBUFFER, target); });
  glViewport(0, 0, size.x, size.y);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glDepthMask(GL_TRUE);
  drawTimer_.Time([] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
  scene_->DrawOpaque(view);
  // After the opaque meshes, so the sky fills only the pixels they left free, and before the
  // transparent ones, which blend over it.
  if (sky) scene_->DrawSky(view, *sky, view.fog.x > 0.0f ? 0.6f : 0.0f);
  scene_->DrawTransparent(view);
  // Particle draws are not in ScenePass's counts, so they are added to a separate total that
  // FinishFrame sums with those.
  drawCallsThisFrame_ += particles_->Draw(runtime_, view);
  if (target != frameTarget) {
    // Stretch the smaller 3D view over the frame; the interface then draws at full size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameTarget);
    drawTimer_.Time([&] {
      glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, frameSize.x, frameSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    });
    glBindFramebuffer(GL_FRAMEBUFFER, frameTarget);
    glViewport(0, 0, frameSize.x, frameSize.y);
  }
  DrawLetterbox(frameSize);
}

// Paints the bars by clearing two scissored strips. That needs no shader, so it also works when
// the shaders failed to build.
void Renderer::DrawLetterbox(const glm::ivec2& size) {
  const LetterboxBars* bars = nullptr;
  for (LetterboxBars* candidate : runtime_.FindAll<LetterboxBars>()) {
    if (candidate->IsActiveAndEnabled()) {
      bars = candidate;
      break;
    }
  }
  if (!bars) return;
  // At the limit of 0.5 the two bars meet and cover the frame. Adding 0.5 rounds to the nearest
  // row: coverage 0.12 of 720 rows is 86.4 and gives 86.
  const int height =
      static_cast<int>(std::clamp(bars->coverage, 0.0f, 0.5f) * static_cast<float>(size.y) + 0.5f);
  if (height <= 0) return;
  glEnable(GL_SCISSOR_TEST);
  glClearColor(bars->color.r, bars->color.g, bars->color.b, 1.0f);
  drawTimer_.Time([&] {
    // GL counts rows from the bottom, so this strip is the lower bar and the next one the upper.
    glScissor(0, 0, size.x, height);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, size.y - height, size.x, height);
    glClear(GL_COLOR_BUFFER_BIT);
  });
  // Left on, the scissor box would confine later clears and draws to the upper bar.
  glDisable(GL_SCISSOR_TEST);
}

UiTexture Renderer::LoadTexture(const std::string& assetPath) {
  // A new path inserts an empty entry, which the reference then fills, so each path is loaded once
  // and held until the renderer is destroyed.
  auto& texture = uiTextures_[assetPath];
  if (!texture) {
    texture = Texture::Load(assetPath);
    texture->wrap = TextureWrap::Clamp;  // interface images are drawn once, edge to edge
  }
  const GLuint id = resources_->Texture(texture);
  return UiTexture{reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id)), texture->Width(),
                   texture->Height(), texture->IsPlaceholder()};
}

void Renderer::UploadFontAtlas(ImFontAtlas& atlas) {
  // One byte a texel: the glyphs' coverage, read as white with that alpha (a quarter of RGBA's
  // memory, and ImGui keeps no RGBA copy).
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  if (!pixels || width <= 0 || height <= 0) {
    spdlog::error("renderer: the font atlas has no pixels (was it built?)");
    return;
  }
  // Uploading the same atlas again refills its existing texture, so the id ImGui already has stays
  // valid.
  GLuint id = fontTextures_.count(&atlas) ? fontTextures_[&atlas] : 0;
  if (!id) glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  // Rows are packed one byte a texel. The default alignment of 4 would skew an atlas whose width
  // is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  fontTextures_[&atlas] = id;
  atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id)));
}

void Renderer::DrawUi(ImDrawData& data) {
  EnsureSceneDrawn();
  // Started after EnsureSceneDrawn, which adds its own time, so the scene is not counted twice.
  const auto start = Clock::now();
  BindTarget();
  if (ready_) drawCallsThisFrame_ += ui_->Draw(data, PixelSize(), resources_->White());
  renderMsThisFrame_ += Since(start);
}

std::string Renderer::OverlayText() const {
  const std::string scale =
      dynamicEnabled_ ? fmt::format("\n3D view at {:.0f}%", dynamic_.Scale() * 100.0f) : std::string();
  // The rate is 1000 over the frame time, so 20 ms reads as 50 fps; before the first finished
  // frame it shows 0 instead of dividing by zero.
  return fmt::format(
             "frame {:.2f} ms ({:.0f} fps)\nphysics {:.2f} ms\nrender {:.2f} ms ({:.2f} in draw calls)\ndraw "
             "calls "
             "{}\nmeshes {}/{}",
             stats_.frameMs, stats_.frameMs > 0.0 ? 1000.0 / stats_.frameMs : 0.0, stats_.physicsMs,
             stats_.renderMs, stats_.drawCallMs, stats_.drawCalls, stats_.visible, stats_.renderers) +
         scale;
}

void Renderer::FinishFrame() {
  // Covers a frame in which neither Render nor DrawUi ran.
  EnsureSceneDrawn();
  const auto start = Clock::now();
  const glm::ivec2 windowSize = glm::max(desc_.drawableSize(), glm::ivec2(1));
  // When a render size was set after the frame had been drawn, there may be no scaled target yet
  // and the picture is already in the window.
  if (renderSize_ && scaledTarget_.framebuffer) {
    // Stretch the smaller frame over the window.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledTarget_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    drawTimer_.Time([&] {
      glBlitFramebuffer(0, 0, scaledTarget_.size.x, scaledTarget_.size.y, 0, 0, windowSize.x, windowSize.y,
                        GL_COLOR_BUFFER_BIT, GL_LINEAR);
    });
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Drawn after the stretch and at the window's size, so the text stays sharp at low render sizes.
  // It shows the previous frame's numbers, as this frame's are stored further down.
  if (overlayVisible_ && ready_) {
    if (!overlayCanvas_) {
      // Its font is baked the first time the overlay is shown, not on every start.
      overlayCanvas_ = std::make_unique<DrawCanvas>(CanvasFontDesc{.fontFile = {}, .sizes = {15.0f}});
      UploadFontAtlas(overlayCanvas_->Atlas());
    }
    const glm::ivec2 size = windowSize;
    DrawCanvas& canvas = *overlayCanvas_;
    canvas.Begin(glm::vec2(size));
    ImDrawList& list = canvas.Layer(0);
    const std::string text = OverlayText();
    ImFont* font = canvas.Font();
    // The huge maximum width and the wrap width of 0 measure the lines without cutting or wrapping
    // them.
    const ImVec2 textSize = font->CalcTextSizeA(font->FontSize, 1e9f, 0.0f, text.c_str());
    // The box starts at 8 and the text at 14, so ending at 20 plus the text's size leaves a margin
    // of 6 on each side.
    list.AddRectFilled(ImVec2(8, 8), ImVec2(20 + textSize.x, 20 + textSize.y), IM_COL32(0, 0, 0, 170), 4.0f);
    list.AddText(font, font->FontSize, ImVec2(14, 14), IM_COL32(255, 255, 255, 255), text.c_str());
    drawCallsThisFrame_ += ui_->Draw(canvas.Finish(), size, resources_->White());
  }
  // A software rasterizer queues whatever the main thread submits: with no wait, frames pile up in
  // its queue, each holding its binned triangles (tens of megabytes). Waiting for the frame before
  // this one keeps one frame in flight while the next is prepared.
  if (lastFrameDone_) {
    // The limit is one second in nanoseconds, so a stalled GPU delays the frame but cannot hang it
    // here. The flush bit makes sure the fence has been submitted, without which it might never
    // signal.
    drawTimer_.Time([&] { glClientWaitSync(lastFrameDone_, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000); });
    glDeleteSync(lastFrameDone_);
  }
  lastFrameDone_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  renderMsThisFrame_ += Since(start);

  const SceneCounts& counts = scene_->Counts();
  const auto now = Clock::now();
  // Measured from finish to finish, so unlike renderMs it includes the other systems and the
  // host's presenting.
  stats_.frameMs = std::chrono::duration<double, std::milli>(now - lastFinish_).count();
  lastFinish_ = now;
  stats_.renderMs = renderMsThisFrame_;
  stats_.drawCallMs = drawTimer_.TakeMs();
  stats_.drawCalls = drawCallsThisFrame_ + counts.drawCalls;
  stats_.renderers = counts.renderers;
  stats_.visible = counts.visible;
  stats_.triangles = counts.triangles;
  // Collect and the draws only add to these counts, so they must restart for each frame.
  scene_->ResetCounts();
  sceneDrawn_ = false;
  renderMsThisFrame_ = 0.0;
  drawCallsThisFrame_ = 0;
  // Incremented before the test, so the first sweep comes at frame 300 and not at the first one.
  if (++finishedFrames_ % kGarbageInterval == 0) resources_->CollectGarbage();
}

// Reads the window's framebuffer, whose contents are no longer defined once a buffer swap has
// presented them, so capture before presenting. Leaves the window bound.
Image Renderer::Capture() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ReadFramebuffer(glm::max(desc_.drawableSize(), glm::ivec2(1)));
}

}  // namespace sky
