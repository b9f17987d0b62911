#include "fx/plane_flag_animation.h"

#include <cmath>
#include <spdlog/spdlog.h>

#include "platform/scene/entity.h"
#include "platform/time/time.h"

namespace sky {

void PlaneFlagAnimation::OnStart() {
  auto* renderer = GetEntity().GetComponent<MeshRenderer>();
  if (!renderer || !renderer->mesh) {
    spdlog::error("PlaneFlagAnimation on '{}': no MeshRenderer with a mesh to wave; disabled", GetEntity().Name());
    SetEnabled(false);
    return;
  }
  mesh_ = std::make_shared<Mesh>(*renderer->mesh);
  renderer->mesh = mesh_;
  originalVertices = mesh_->positions;
}

void PlaneFlagAnimation::OnFrame() {
  if (!mesh_) return;
  const float t = static_cast<float>(GetTime().GameTime());
  for (std::size_t i = 0; i < originalVertices.size() && i < mesh_->positions.size(); ++i) {
    glm::vec3 v = originalVertices[i];
    v.y += waveAmplitude * std::sin(t * waveSpeed + originalVertices[i].x * waveFrequency);
    mesh_->positions[i] = v;
  }
  mesh_->RecalculateNormals();
  mesh_->MarkChanged();
}

}  // namespace sky
