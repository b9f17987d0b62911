#pragma once
// A TestWorld that really renders: an offscreen window host (GL through EGL, no display needed)
// with its renderer, stepping frames on the virtual clock and handing back each finished picture.

#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "platform/app/window_host.h"
#include "platform/input/device_input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "support/test_world.h"

namespace sky::test {

class RenderWorld {
public:
  // `build` fills the scene before the first frame. Fails the test when no GL context opens.
  explicit RenderWorld(glm::ivec2 size = {160, 90}, std::function<void(Scene&)> build = {});
  ~RenderWorld();

  TestWorld& World() { return *world_; }
  Runtime& GetRuntime() { return world_->GetRuntime(); }
  Scene& GetScene() { return world_->GetScene(); }
  WindowHost& Host() { return *host_; }
  Renderer& GetRenderer() { return host_->GetRenderer(); }
  DeviceInput& Input() { return input_; }
  bool Ok() const { return host_ != nullptr; }

  // Runs one frame and returns what it drew.
  Image RenderFrame(double frameSeconds = TestWorld::kFrameSeconds);

  // A camera entity at `position` looking at `target`.
  static Camera& AddCamera(Scene& scene, const glm::vec3& position, const glm::vec3& target,
                           const glm::vec4& background = {0.0f, 0.0f, 0.0f, 1.0f}, float fieldOfView = 60.0f);

private:
  DeviceInput input_;
  std::unique_ptr<TestWorld> world_;
  std::unique_ptr<WindowHost> host_;
};

// Colour distance helpers for pixel checks (channels 0..255).
int ColorDistance(const glm::u8vec4& a, const glm::u8vec4& b);
glm::u8vec4 ToBytes(const glm::vec3& color);
// Distinct colours in the picture (exact values).
std::size_t DistinctColors(const Image& image);

}  // namespace sky::test
