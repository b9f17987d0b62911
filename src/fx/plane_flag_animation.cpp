/*
 * Keeps the mesh's starting positions and normals and computes each drawn shape from them and the
 * game time. Nothing builds up from frame to frame, so skipped frames leave no error behind.
 * OnStart must have made the private mesh copy first; until then drawing preparation does nothing.
 */
#include "fx/plane_flag_animation.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/time/time.h"

namespace sky {

void PlaneFlagAnimation::OnStart() {
  auto* renderer = GetEntity().GetComponent<MeshRenderer>();
  if (!renderer || !renderer->mesh) {
    spdlog::error("PlaneFlagAnimation on '{}': no MeshRenderer with a mesh to wave; disabled",
                  GetEntity().Name());
    SetEnabled(false);
    return;
  }
  mesh_ = std::make_shared<Mesh>(*renderer->mesh);
  renderer->mesh = mesh_;
  // The rest normals are read by vertex index below, so there must be one for each position.
  if (mesh_->normals.size() != mesh_->positions.size()) mesh_->RecalculateNormals();
  originalVertices = mesh_->positions;
  originalNormals_ = mesh_->normals;
}

void PlaneFlagAnimation::PrepareForDrawing(const Camera* camera) {
  if (!mesh_) return;
  // Without a camera there is no distance to test, so the wave is computed.
  if (animateWithin > 0.0f && camera &&
      glm::distance(camera->GetTransform().Position(), GetTransform().Position()) > animateWithin)
    return;
  const float t = static_cast<float>(GetTime().GameTime());
  // The smallest size bounds the loop, so it stays inside all three arrays if the mesh's vertex
  // count changes later.
  const std::size_t count =
      std::min({originalVertices.size(), mesh_->positions.size(), originalNormals_.size()});
  for (std::size_t i = 0; i < count; ++i) {
    const glm::vec3& rest = originalVertices[i];
    const float phase = t * waveSpeed + rest.x * waveFrequency;
    mesh_->positions[i] = {rest.x, rest.y + waveAmplitude * std::sin(phase), rest.z};
    // The wave moves y by f(x); normals follow the inverse transpose of that shear, which is exact
    // and far cheaper than rebuilding them from the triangles every frame.
    const float slope = waveAmplitude * waveFrequency * std::cos(phase);
    // With a slope of 0.1, an upright normal (0, 1, 0) becomes (-0.1, 1, 0) before normalizing.
    const glm::vec3& n = originalNormals_[i];
    mesh_->normals[i] = glm::normalize(glm::vec3(n.x - slope * n.y, n.y, n.z));
  }
  mesh_->MarkChanged();
}

}  // namespace sky
