#pragma once
// Moving ailerons, elevators, rudders and ruddervators, on the aircraft's root next to its flight
// model: each surface eases towards the angle its stick input asks for.
#include <vector>

#include "flight/aeroplane_controller.h"
#include "platform/scene/component.h"

namespace sky {

class AeroplaneControlSurfaceAnimator : public Component {
public:
  struct ControlSurface {
    enum class Type {
      Aileron = 0,
      Elevator = 1,
      Rudder = 2,
      RuddervatorNegative = 3,
      RuddervatorPositive = 4
    };
    Ref<Entity> transform;  // the moving part
    float amount = 0.0f;    // degrees at full input
    Type type = Type::Aileron;
    glm::quat originalLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};  // taken at start
  };

  float m_Smoothing = 5.0f;  // share of the remaining angle covered per second
  std::vector<ControlSurface> m_ControlSurfaces;

  // The deflection of one surface for the given stick inputs, relative to its rest rotation.
  static glm::quat Deflection(ControlSurface::Type type, float amount, float rollInput, float pitchInput,
                              float yawInput);

  void OnStart() override;
  void OnFrame() override;

private:
  Ref<AeroplaneController> m_Plane;
};

}  // namespace sky
