/*
 * Renders test scenes offscreen and measures colours in the resulting pictures. The constructor
 * loads the scene first and then opens the window host on the same runtime; RenderFrame advances
 * that runtime by one frame and captures what was drawn. When no host opens, the object still
 * exists with its world, Ok is false and frames come back as empty images, so a test must check Ok
 * before asking for the host or renderer.
 */
#include "support/render/render_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "platform/scene/entity.h"

namespace sky::test {

RenderWorld::RenderWorld(glm::ivec2 size, std::function<void(Scene&)> build) {
  world_ = std::make_unique<TestWorld>(std::move(build));
  world_->SetPreparesDrawing(false);  // the renderer prepares its frames itself
  host_ = WindowHost::Create(WindowOptions{.mode = WindowMode::Offscreen, .width = size.x, .height = size.y});
  if (!host_) {
    ADD_FAILURE() << "no offscreen GL context (see the log above)";
    return;
  }
  GetRuntime().SetService<DeviceInput>(&input_);
  host_->Install(GetRuntime());
}

RenderWorld::~RenderWorld() {
  // The host was installed into the world's runtime, so it goes first, while that runtime still
  // exists.
  host_.reset();
  world_.reset();
}

Image RenderWorld::RenderFrame(double frameSeconds) {
  if (!host_) return {};
  input_.BeginFrame();
  world_->StepFrames(1, frameSeconds);
  return host_->FinishFrameAndCapture();
}

Camera& RenderWorld::AddCamera(Scene& scene, const glm::vec3& position, const glm::vec3& target,
                               const glm::vec4& background, float fieldOfView) {
  Entity& entity = scene.CreateEntity("Camera");
  entity.GetTransform().SetPosition(position);
  // Normalizing a zero vector gives NaN, so a camera placed on its target keeps its default
  // rotation. Within about 8 degrees of vertical (|y| above 0.99) the y axis is nearly parallel to
  // the view and cannot serve as up, so z takes over.
  if (glm::length(target - position) > 1e-6f) {
    const glm::vec3 forward = glm::normalize(target - position);
    const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    entity.GetTransform().SetRotation(Transform::LookRotation(forward, up));
  }
  Camera& camera = entity.AddComponent<Camera>();
  camera.backgroundColor = background;
  camera.fieldOfView = fieldOfView;
  return camera;
}

int ColorDistance(const glm::u8vec4& a, const glm::u8vec4& b) {
  // Alpha is ignored. The channels promote to int before the subtraction, so 10 - 20 gives -10 and
  // a distance of 10 instead of wrapping.
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

glm::u8vec4 ToBytes(const glm::vec3& color) {
  // Adding 0.5 makes the truncating casts round: 0.5 becomes 128, and 1.0 becomes 255.5, which
  // still casts to 255.
  const glm::vec3 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
  return {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b),
          255};
}

std::size_t DistinctColors(const Image& image) {
  std::unordered_set<std::uint32_t> colors;
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    colors.insert(static_cast<std::uint32_t>(image.rgba[i]) | (image.rgba[i + 1] << 8) |
                  (image.rgba[i + 2] << 16));
  }
  return colors.size();
}

}  // namespace sky::test
