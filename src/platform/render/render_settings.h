#pragma once
// A scene's look as a whole: its sky, ambient light and distance fog. Scenes carry one on a
// lighting entity; the renderer uses the first active one (none: the camera's background colour,
// default ambient, no fog). Making a material "the scene's sky" is setting `sky` here.

#include <glm/glm.hpp>

#include "platform/render/sky_material.h"
#include "platform/scene/component.h"

namespace sky {

enum class FogMode { Linear, Exponential };

struct FogSettings {
  bool enabled = false;
  FogMode mode = FogMode::Linear;
  glm::vec3 color{0.70f, 0.82f, 0.95f};
  bool matchSkyHorizon = true;  // fog takes the sky's horizon colour when there is a sky
  float start = 150.0f;         // metres from the camera (linear)
  float end = 1500.0f;          // fully fogged from here (linear)
  float density = 0.0015f;      // per metre (exponential)

  // 0 (clear) .. 1 (fully fogged) at `distance` metres.
  float AmountAt(float distance) const;
};

class RenderSettings : public Component {
public:
  SkyMaterialPtr sky;  // null: clear to the camera's background colour
  glm::vec3 ambientColor{0.42f, 0.46f, 0.55f};
  FogSettings fog;

  // The first active one, or null.
  static RenderSettings* Active(Runtime& runtime);
  // The colour fog fades to under these settings.
  glm::vec3 FogColor() const {
    return fog.matchSkyHorizon && sky ? sky->horizonColor * sky->exposure : fog.color;
  }
};

}  // namespace sky
