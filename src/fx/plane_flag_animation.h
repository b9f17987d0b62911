#pragma once
// A waving flag or banner: moves the vertices of its own mesh up and down in a travelling sine
// wave along x, on game time. Only the picture shows the wave, so the cloth is bent when a frame
// is about to be drawn, never in a run that draws nothing.
#include <vector>

#include "platform/render/draw_preparation.h"
#include "platform/render/mesh_renderer.h"

namespace sky {

class PlaneFlagAnimation : public PreparedForDrawing {
public:
  float waveFrequency = 1.0f;  // radians per unit of x
  float waveAmplitude = 0.1f;  // world units
  float waveSpeed = 1.0f;      // radians per second
  // Metres from the live camera beyond which the wave is too small to see and is not computed
  // (the cloth holds its last shape); 0 or less: always.
  float animateWithin = 0.0f;
  std::vector<glm::vec3> originalVertices;  // the mesh's vertices at start

  // Takes this object's mesh (as a copy of its own, so other objects sharing it stay still); with
  // no mesh it logs the fault and disables itself.
  void OnStart() override;
  // Bends the cloth to the wave at the current game time, unless `camera` is beyond animateWithin.
  void PrepareForDrawing(const Camera* camera) override;

private:
  MeshPtr mesh_;
  std::vector<glm::vec3> originalNormals_;  // the mesh's normals at start
};

}  // namespace sky
